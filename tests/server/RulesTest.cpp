// The small rules the scripts rely on: names, numbers, options and the rate limit.
#include "server/NameRules.h"
#include "server/QueryParams.h"
#include "server/RateLimiter.h"
#include "server/ServerOptions.h"

#include <gtest/gtest.h>

using namespace mg::server;

namespace {

// Covers both halves of the name rule: which names are accepted, and the lower-case key that lets
// two spellings of a name count as the same.
TEST(NameRules, ValidNamesAndTheirKeys)
{
    struct Case {
        std::string name;
        bool valid;
        // Compared for valid names alone; the empty strings beside invalid ones are placeholders.
        std::string key;
    };
    // Length counts characters, not bytes: 16 Hangul syllables of 3 bytes each pass at 48 bytes,
    // while 17 times 'x' fails. Lowering the case goes beyond ASCII but works letter by letter, so
    // a final Σ becomes σ rather than ς, and full-width letters stay full-width. A combining mark
    // is fine after a letter but not on its own, since such a name would show nothing to read.
    const Case cases[] = {
        {"Tanker", true, "tanker"},
        {"탱크왕", true, "탱크왕"},
        {"ÉCOLE Ÿ", true, "école ÿ"},
        {"ΣΊΣΥΦΟΣ", true, "σίσυφοσ"},
        {"Ёлка", true, "ёлка"},
        {"ＡＢＣ", true, "ａｂｃ"},
        {"A&B <x>", true, "a&b <x>"},
        {std::string(16, 'x'), true, std::string(16, 'x')},
        {"가나다라마바사아자차카타파하가나", true, "가나다라마바사아자차카타파하가나"},  // 16 characters, 48 bytes
        {std::string(17, 'x'), false, ""},
        {"", false, ""},
        {"   ", false, ""},
        {"\xe3\x80\x80", false, ""},  // ideographic space only
        {"a|b", false, ""},
        {"a!b", false, ""},
        {"a\nb", false, ""},
        {"a\rb", false, ""},
        {std::string("a\0b", 3), false, ""},
        {"a\x7f", false, ""},
        {"a\xe2\x80\xa8", false, ""},                    // line separator
        {"\xc0\xaf", false, ""},                         // overlong "/"
        {"\xed\xa0\x80", false, ""},                     // surrogate
        {"abc\xe2\x82", false, ""},                      // cut short
        {"e\xcc\x81", true, "e\xcc\x81"},                // e with a combining acute
        {"\xf0\x9f\x91\x8d", true, "\xf0\x9f\x91\x8d"},  // an emoji
        {"\xe2\x80\x8d", false, ""},                     // zero-width joiner only
        {"\xe2\x80\x8e\xe2\x80\x8d", false, ""},         // direction mark and joiner only
        {"\xcc\x81\xcc\x81", false, ""},                 // lone combining marks
        {"\xef\xb8\x8f", false, ""},                     // variation selector only
        {"ab\xe2\x80\xae"
         "cd",
         false, ""},                       // right-to-left override
        {"ab\xe2\x81\xa6", false, ""},     // left-to-right isolate
        {"a\xef\xbf\xbf", false, ""},      // U+FFFF
        {"a\xef\xb7\x90", false, ""},      // U+FDD0
        {"a\xee\x80\x80", false, ""},      // private use
        {"a\xf3\xb0\x80\x80", false, ""},  // supplementary private use
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsValidName(c.name), c.valid) << c.name;
        if (c.valid) {
            EXPECT_EQ(NameKey(c.name), c.key) << c.name;
        }
    }
}

// Int accepts an optional '-' and digits that fit in int32_t. Leading zeros are allowed, so "007"
// is 7, while a value one past either limit gives nullopt instead of being clamped or wrapped.
TEST(QueryParams, NumbersAreStrictDecimalsInRange)
{
    struct Case {
        const char* text;
        std::optional<int32_t> value;
    };
    const Case cases[] = {{"0", 0},
                          {"-12", -12},
                          {"007", 7},
                          {"2147483647", INT32_MAX},
                          {"-2147483648", INT32_MIN},
                          {"2147483648", {}},
                          {"-2147483649", {}},
                          {"99999999999", {}},
                          {"", {}},
                          {"-", {}},
                          {"+1", {}},
                          {" 1", {}},
                          {"1 ", {}},
                          {"1e3", {}},
                          {"0x10", {}}};
    for (const auto& c : cases) {
        QueryParams p;
        p.Add("n", c.text);
        EXPECT_EQ(p.Int("n"), c.value) << '"' << c.text << '"';
    }
    QueryParams p({{"n", "5"}, {"m", "1"}, {"m", "2"}});
    // Both bounds are inclusive: 5 is outside 0 to 4 but inside 5 to 5.
    EXPECT_EQ(p.Int("n", 0, 4), std::nullopt);
    EXPECT_EQ(p.Int("n", 5, 5), 5);
    EXPECT_EQ(p.Int("m"), std::nullopt);  // given twice
    EXPECT_EQ(p.Int("missing"), std::nullopt);
}

TEST(QueryParams, QueriesAreSplitAndDecoded)
{
    // The "&&" holds an empty pair, which must not disturb the pairs around it.
    const auto p = QueryParams::FromQuery("id=a%20b+c&name=%C3%89cole&flag&bad=%G1%4&x=1&x=2&&empty=");
    EXPECT_EQ(p.Single("id"), "a b c");
    // The literal is split because a hex escape takes in all hex digits that follow, and the 'c'
    // of "cole" is one.
    EXPECT_EQ(p.Single("name"),
              "\xc3\x89"
              "cole");
    // A key without '=' counts as present with an empty value, unlike the repeated x below, which
    // gives nullopt because neither value is preferred.
    EXPECT_EQ(p.Single("flag"), "");
    EXPECT_EQ(p.Single("bad"), "%G1%4");  // malformed escapes stay as sent
    EXPECT_EQ(p.Single("x"), std::nullopt);
    EXPECT_EQ(p.Single("empty"), "");
    // With false a '+' stays a plus, as it should in a path; percent escapes are decoded either
    // way.
    EXPECT_EQ(PercentDecode("/a%2Fb+c", false), "/a/b+c");
}

TEST(ServerOptions, CommandLines)
{
    auto parsed =
        ParseServerOptions({"--port", "9000", "--bind", "0.0.0.0", "--db", "postgresql://h/db", "--rate-limit", "0",
                            "--base", "/game/mossgrove/", "--threads", "4", "--keep-days", "30"});
    // An empty error string means the command line was accepted.
    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.http.port, 9000);
    EXPECT_EQ(parsed.options.http.bind, "0.0.0.0");
    EXPECT_EQ(parsed.options.database, "postgresql://h/db");
    EXPECT_EQ(parsed.options.http.rateLimit, 0);
    EXPECT_EQ(parsed.options.http.base, "/game/mossgrove/");
    EXPECT_EQ(parsed.options.http.threads, 4);
    EXPECT_EQ(parsed.options.keepDays, 30);

    // With no arguments the server listens on the loopback address, so reaching it from another
    // machine takes an explicit --bind.
    const auto defaults = ParseServerOptions({}).options;
    EXPECT_EQ(defaults.http.port, 8080);
    EXPECT_EQ(defaults.http.bind, "127.0.0.1");
    EXPECT_EQ(defaults.http.base, "/mossgrove/");
    EXPECT_EQ(defaults.http.rateLimit, 100);
    EXPECT_EQ(defaults.database, "sqlite:mossgrove-server.db");
    EXPECT_EQ(defaults.keepDays, 7);
    // --help stands alone, while --port without a value is an error.
    EXPECT_TRUE(ParseServerOptions({"--help"}).options.help);

    // The edges differ by option: 0 is refused for threads and days to keep but accepted above as
    // a rate limit, where it means no limit. Port 70000 is past the largest port, 65535. The
    // message names the offending option, and the value where there is one to show.
    const std::pair<std::vector<std::string>, std::string> bad[] = {
        {{"--port"}, "--port needs a value"},
        {{"--port", "70000"}, "bad value for --port: 70000"},
        {{"--rate-limit", "-1"}, "bad value for --rate-limit: -1"},
        {{"--base", "mossgrove"}, "bad value for --base: mossgrove"},
        {{"--threads", "0"}, "bad value for --threads: 0"},
        {{"--keep-days", "0"}, "bad value for --keep-days: 0"},
        {{"--db", ""}, "bad value for --db"},
        {{"--verbose", "1"}, "unknown option --verbose"},
        {{"stray"}, "unknown argument stray"},
    };
    for (const auto& [args, error] : bad)
        EXPECT_EQ(ParseServerOptions(args).error, error) << args[0];
}

TEST(RateLimiter, BurstThenSteadyRatePerAddress)
{
    // Ten requests a second, with a bucket that starts full at ten. Time is passed in as
    // microseconds, so the test decides how much has gone by.
    RateLimiter limiter(10);
    int64_t now = 1'000'000;
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(limiter.Allow("a", now)) << i;
    EXPECT_FALSE(limiter.Allow("a", now));
    EXPECT_TRUE(limiter.Allow("b", now));  // another address has its own budget
    // 100,000 microseconds at ten a second is exactly one request, so the second try is refused.
    now += 100'000;                        // a tenth of a second earns one request
    EXPECT_TRUE(limiter.Allow("a", now));
    EXPECT_FALSE(limiter.Allow("a", now));
    // Ten seconds would earn 100 requests, but the bucket holds ten, so the eleventh is refused.
    now += 10'000'000;  // a long pause refills only up to the burst
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(limiter.Allow("a", now)) << i;
    EXPECT_FALSE(limiter.Allow("a", now));

    // A rate of 0 turns the limit off; time stays at 0 here, so no refill could explain a thousand
    // passes.
    RateLimiter off(0);
    for (int i = 0; i < 1000; ++i)
        ASSERT_TRUE(off.Allow("a", 0));

    // A full table makes room with the address heard from least recently, never by refusing newcomers.
    RateLimiter small(1, 2);
    // One request a second and room for two addresses. Time stays at 0, so nothing refills and a
    // second pass for the same address can only mean that its bucket was dropped and made anew.
    EXPECT_TRUE(small.Allow("a", 0));
    EXPECT_FALSE(small.Allow("a", 0));
    EXPECT_TRUE(small.Allow("b", 0));
    // Even a refused request counts as hearing from an address, and that decides who is dropped
    // next: b, not a.
    EXPECT_FALSE(small.Allow("a", 0));  // a is now the most recent
    EXPECT_TRUE(small.Allow("c", 0));   // b makes room
    EXPECT_FALSE(small.Allow("a", 0));  // a kept its spent bucket
    // By now c is the one heard from least recently, so it gives way to b.
    EXPECT_TRUE(small.Allow("b", 0));   // b starts afresh
}

}  // namespace
