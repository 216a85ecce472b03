/*
 * Checks percent encoding and decoding, lookup of a query value, and the splitting of absolute
 * http and https URLs into parts. The encoding table is run in both directions, so each pair must
 * also survive the way back.
 */
#include "platform/http/HttpUrl.h"

#include <gtest/gtest.h>

using namespace mg;

TEST(HttpUrl, PercentEncodingLeavesOnlyUnreservedBytes)
{
    // Encoding goes byte by byte with upper-case hex, so a three-byte UTF-8 character becomes
    // three escapes. The explicit length 3 keeps the zero byte inside the string.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"AZaz09-._~", "AZaz09-._~"},
        {"A&B", "A%26B"},
        {"a=b c+d", "a%3Db%20c%2Bd"},
        {"/?#%|!", "%2F%3F%23%25%7C%21"},
        {"\xed\x83\xb1\xed\x81\xac", "%ED%83%B1%ED%81%AC"},
        {std::string("a\0b", 3), "a%00b"},
        {"", ""},
    };
    for (const auto& [text, encoded] : cases) {
        EXPECT_EQ(PercentEncode(text), encoded);
        EXPECT_EQ(PercentDecode(encoded), text);
    }
}

TEST(HttpUrl, QueryValueDecodesTheFirstMatch)
{
    const std::string query = "id=x&name=A%26B%3Dc&flag&name=second";
    EXPECT_EQ(QueryValue(query, "name"), "A&B=c");
    // A key without "=" is present with an empty value, unlike a missing key, which gives nullopt.
    EXPECT_EQ(QueryValue(query, "flag"), "");
    EXPECT_EQ(QueryValue(query, "id"), "x");
    // Keys must match whole; "nam" is just a prefix of "name".
    EXPECT_EQ(QueryValue(query, "nam"), std::nullopt);
    EXPECT_EQ(QueryValue("", "id"), std::nullopt);
}

TEST(HttpUrl, ParsesAbsoluteHttpUrlsOnly)
{
    const auto url = ParseHttpUrl("http://127.0.0.1:8080/mossgrove/readRankList.php?id=a&option=2");
    ASSERT_TRUE(url);
    EXPECT_EQ(url->scheme, "http");
    EXPECT_EQ(url->host, "127.0.0.1");
    EXPECT_EQ(url->port, 8080);
    EXPECT_EQ(url->path, "/mossgrove/readRankList.php");
    EXPECT_EQ(url->query, "id=a&option=2");
    const auto secure = ParseHttpUrl("https://u:p@example.org/a#top");
    ASSERT_TRUE(secure);
    // No port is given, so the https default applies.
    EXPECT_EQ(secure->port, 443);
    EXPECT_TRUE(secure->hasUserInfo);
    EXPECT_EQ(secure->fragment, "top");
    for (const char* bad : {"", "mossgrove/", "/mossgrove/", "ftp://host/mossgrove/", "file:///etc/passwd", "http://"})
        EXPECT_FALSE(ParseHttpUrl(bad)) << bad;
    EXPECT_FALSE(ParseHttpUrl(std::string("http://a/\0b", 11)));
}
