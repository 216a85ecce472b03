// The game's scripts over HTTP, against both stores.
#include "tests/server/PostgresCluster.h"
#include "tests/server/ServerTestSupport.h"

#include "server/GameService.h"
#include "server/HttpServer.h"
#include "server/ServerClock.h"

#include <gmock/gmock.h>

#include <thread>

using namespace mg::server;
using namespace mg::test;

namespace {

// Each test gets a store for the backend under test and a server on a real socket. m_Server is
// declared after m_Store and so is destroyed first; the server works on the store by reference and
// must not outlive it.
class ScriptsTest : public BackendTest {
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        // A skip or fatal failure inside BackendTest::SetUp returns from that function alone, so
        // it has to be checked here before a store is opened.
        if (IsSkipped() || HasFatalFailure())
            return;
        m_Store = OpenStore();
        ASSERT_TRUE(m_Store);
        // Without a rate limit, since the clock stands still and a spent budget would not refill.
        StartServer(0);
    }

    // Tests call this again to get a server with another limit. Store, clock and log are kept, so
    // data written earlier is still there.
    void StartServer(int rateLimit)
    {
        // The old server is gone before its successor starts, so two servers do not share the
        // store and the log.
        m_Server.reset();
        HttpSettings settings;
        settings.port = 0;
        settings.rateLimit = rateLimit;
        settings.threads = 4;
        m_Server = std::make_unique<TestServer>(*m_Store, m_Clock, m_Log.Log(), settings);
        m_Port = m_Server->Port();
        ASSERT_GT(m_Port, 0);
    }

    // Fetches a script under the base path and returns its body. Refusals such as "0|bad id" also
    // arrive with status 200, so callers must compare the body to know whether a script succeeded.
    // The check is an EXPECT because ASSERT macros cannot be used in a function that returns a
    // value.
    std::string Body(const std::string& target)
    {
        const auto r = HttpGet(m_Port, "/mossgrove/" + target);
        EXPECT_EQ(r.status, 200) << target;
        return r.body;
    }

    // The name goes into the query as given, so callers escape it themselves, as in "B%26B".
    void Register(const std::string& id, const std::string& name)
    {
        ASSERT_EQ(Body("updateName.php?id=" + id + "&name=" + name), "1002|");
    }
    // record is the rest of the query from tank on. The name sent here is a constant x, yet boards
    // show the registered name, so a post cannot rename a player.
    void Post(const std::string& id, const std::string& record)
    {
        ASSERT_EQ(Body("UpdateRank.php?id=" + id + "&name=x&" + record), "1004|");
    }

    // The day as yyyymmdd; the clock starts at midnight UTC, as the log line test shows.
    ManualClock m_Clock{20240301};
    std::unique_ptr<Storage> m_Store;
    std::unique_ptr<TestServer> m_Server;
    int m_Port = 0;
};

TEST_P(ScriptsTest, RegistrationPostAndBoardRoundTrip)
{
    EXPECT_EQ(Body("loginAccount.php?id=dev-a&ver=1.0.0&count=999&device=android"), "1|");
    Register("dev-a", "AAA");
    Post("dev-a", "tank=1003&tier=2&score=5000&wave=7&kill=20&time=300");
    // After "1001|" comes one row per line: rank and name, then tank, tier, score, wave, kill and
    // time. The asking player's own row is first and the board follows from the top, so a lone
    // player appears twice.
    EXPECT_EQ(Body("readRankList.php?id=dev-a&option=0"),
              "1001|1!AAA!1003!2!5000!7!20!300\n1!AAA!1003!2!5000!7!20!300\n");

    // A later, equal score ranks below the older account; a better wave puts the newcomer first there.
    Register("dev-b", "B%26B");  // "B&B" arrives as one value
    Post("dev-b", "tank=1001&tier=0&score=5000&wave=9&kill=1&time=75");
    EXPECT_EQ(Body("readRankList.php?id=dev-b&option=0"),
              "1001|2!B&B!1001!0!5000!9!1!75\n1!AAA!1003!2!5000!7!20!300\n2!B&B!1001!0!5000!9!1!75\n");
    // Option 1 orders by wave, where 9 beats 7, although the scores are equal.
    EXPECT_EQ(Body("readRankList.php?id=dev-a&option=1"),
              "1001|2!AAA!1003!2!5000!7!20!300\n1!B&B!1001!0!5000!9!1!75\n2!AAA!1003!2!5000!7!20!300\n");
    // An order the board does not have: only the asking player's row, unranked.
    EXPECT_EQ(Body("readRankList.php?id=dev-a&option=3"), "1001|0!AAA!1003!2!5000!7!20!300\n");
    // A player who has not posted today is unranked; a stranger gets an empty row.
    Register("dev-c", "Cee");
    EXPECT_EQ(Body("readRankList.php?id=dev-c&option=2"),
              "1001|0!Cee!0!0!0!0!0!0\n1!AAA!1003!2!5000!7!20!300\n2!B&B!1001!0!5000!9!1!75\n");
    // The 22 characters are the empty row with its line end and the start of the first board row,
    // enough to show that a stranger still sees the board.
    EXPECT_EQ(Body("readRankList.php?id=nobody&option=2").substr(0, 22), "1001|0!!0!0!0!0!0!0\n1!");
}

TEST_P(ScriptsTest, BoardShowsTheTopFortyNineAfterTheOwnRow)
{
    // Scores run from 0 to 590 in steps of ten, all different, so each rank follows from the index
    // alone.
    for (int i = 0; i < 60; ++i) {
        const std::string id = "p" + std::to_string(i);
        ASSERT_EQ(m_Store->RegisterName(id, "n" + std::to_string(i), "n" + std::to_string(i), m_Clock.Now()),
                  NameResult::Accepted);
        ASSERT_EQ(m_Store->PostRank(id, 20240301, {1001, 1, i * 10, 0, 0, 0}, m_Clock.Now()), RankPostResult::Stored);
    }
    const std::string body = Body("readRankList.php?id=p3&option=0");
    std::vector<std::string> rows;
    // Starts at 5 to step over "1001|". A row counts once its line end is found, so a last row
    // without one would be missing from the total.
    for (size_t start = 5, end; (end = body.find('\n', start)) != std::string::npos; start = end + 1)
        rows.push_back(body.substr(start, end - start));
    ASSERT_EQ(rows.size(), 50u);
    // Players 4 to 59 are ahead of p3, which makes 56, so it ranks 57th and its own row is the one
    // place it appears.
    EXPECT_EQ(rows[0], "57!n3!1001!1!30!0!0!0");
    EXPECT_EQ(rows[1], "1!n59!1001!1!590!0!0!0");
    // Rank 1 is player 59, so rank 49 is player 11 with 110 points.
    EXPECT_EQ(rows[49], "49!n11!1001!1!110!0!0!0");
}

TEST_P(ScriptsTest, NamesAreCheckedForFormAndTakenIgnoringCase)
{
    struct Case {
        const char* id;
        const char* name;  // as it goes into the query
        const char* reply;
    };
    // The order matters, because the cases share one store: b is refused "tANKER" since a holds
    // "Tanker", and d is refused "éCOLE" since c has just taken "École".
    const Case cases[] = {
        {"a", "Tanker", "1002|"},
        {"b", "tANKER", "1003|taken"},
        {"a", "TANKER", "1002|"},              // one's own name, in any case
        {"b", "%ED%83%B1%ED%81%AC", "1002|"},  // Korean
        {"c", "%C3%89cole", "1002|"},
        {"d", "%C3%A9COLE", "1003|taken"},
        {"c", "", "1003|invalid"},
        {"c", "%20%20", "1003|invalid"},
        {"c", "abcdefghijklmnopq", "1003|invalid"},  // 17 characters
        {"c", "abcdefghijklmnop", "1002|"},
        {"d", "a%7Cb", "1003|invalid"},
        {"d", "a!b", "1003|invalid"},
        {"d", "a%0Ab", "1003|invalid"},
        {"d", "a%09b", "1003|invalid"},
        {"d", "a%C2%85b", "1003|invalid"},
        {"d", "%FF%FE", "1003|invalid"},
        {"d", "%E2%80%8D", "1003|invalid"},      // zero-width joiner only
        {"d", "%CC%81%CC%81", "1003|invalid"},   // lone combining marks
        {"d", "ab%E2%80%AEcd", "1003|invalid"},  // right-to-left override
        {"d", "a%EF%BF%BF", "1003|invalid"},     // U+FFFF
        {"d", "a%EE%80%80", "1003|invalid"},     // private use
        {"d", "a&name=b", "1003|invalid"},       // two names
    };
    for (const auto& c : cases)
        EXPECT_EQ(Body(std::string("updateName.php?id=") + c.id + "&name=" + c.name), c.reply) << c.id << " " << c.name;
    // Registering again replaces the spelling, so the capitals sent last are what is stored.
    EXPECT_EQ(m_Store->ReadAccount("a")->name, "TANKER");
    EXPECT_EQ(m_Store->ReadAccount("c")->name, "abcdefghijklmnop");
    // Each name d tried was refused, so it still has none, and a rank post needs a registered one;
    // the name in the post itself does not help.
    EXPECT_EQ(Body("UpdateRank.php?id=d&name=x&tank=1&tier=1&score=1&wave=1&kill=1&time=1"), "1003|no name");
}

// Refusals come in two kinds. A known script with bad parameters replies with status 200 and "0|"
// plus a reason, while an unknown path or an overlong target gets an HTTP error status.
TEST_P(ScriptsTest, BadRequestsGetAnErrorIdOrStatusNeverAnAnswer)
{
    struct Case {
        std::string target;
        int status;
        std::string body;
    };
    // Has no score, so used bare it tests the missing parameter, and the other cases append a bad
    // one.
    const std::string rank = "UpdateRank.php?id=r&name=x&tank=1&tier=1&wave=1&kill=1&time=1";
    // Some cases are less plain than they look. "score=+5" is decoded to " 5", and the strict
    // number rule refuses the space. "updateplay.php" fails on case alone, since script names must
    // match exactly. A repeated id is refused rather than one of the two being picked.
    const Case cases[] = {
        {"/mossgrove/updatePlay.php", 200, "0|bad id"},
        {"/mossgrove/updatePlay.php?id=", 200, "0|bad id"},
        {"/mossgrove/updatePlay.php?id=a&id=b", 200, "0|bad id"},
        {"/mossgrove/updatePlay.php?id=%01x", 200, "0|bad id"},
        {"/mossgrove/updatePlay.php?id=" + std::string(129, 'x'), 200, "0|bad id"},
        {"/mossgrove/updateMoney.php?id=a&type=0&money=12x", 200, "0|bad type or money"},
        {"/mossgrove/updateMoney.php?id=a&type=3&money=1", 200, "0|bad type or money"},
        {"/mossgrove/updateMoney.php?id=a&type=0&money=2147483648", 200, "0|bad type or money"},
        {"/mossgrove/updateMoney.php?id=a&type=0", 200, "0|bad type or money"},
        {"/mossgrove/updateADS.php?id=a&type=-1", 200, "0|bad type"},
        {"/mossgrove/loginAccount.php?id=a&ver=1.0.0&count=x&device=android", 200, "0|bad ver, count or device"},
        {"/mossgrove/" + rank, 200, "0|bad score"},
        {"/mossgrove/" + rank + "&score=-5", 200, "0|bad score"},
        {"/mossgrove/" + rank + "&score=+5", 200, "0|bad score"},
        {"/mossgrove/readRankList.php?id=a&option=", 200, "0|bad option"},
        {"/mossgrove/updateplay.php?id=a", 404, "not found"},
        {"/mossgrove/sub/updatePlay.php?id=a", 404, "not found"},
        {"/updatePlay.php?id=a", 404, "not found"},
        {"/mossgrove/updatePlay.php?id=a&pad=" + std::string(3000, 'x'), 414, "request too long"},
    };
    for (const auto& c : cases) {
        const auto r = HttpGet(m_Port, c.target);
        EXPECT_EQ(r.status, c.status) << c.target;
        EXPECT_EQ(r.body, c.body) << c.target;
    }
    EXPECT_FALSE(m_Store->ReadAccount("a"));  // nothing was recorded for the bad ones
}

TEST_P(ScriptsTest, ReportsAreStoredAsSent)
{
    EXPECT_EQ(Body("loginAccount.php?id=dev&ver=1.0.0&count=999&device=android"), "1|");
    m_Clock.AdvanceMicros(5'000'000);
    EXPECT_EQ(Body("loginAccount.php?id=dev&ver=1.0.1&count=7&device=android"), "1|");
    const auto account = m_Store->ReadAccount("dev");
    ASSERT_TRUE(account);
    // The first login keeps its time while the last one moves, so the gap equals the clock's
    // advance.
    EXPECT_EQ(*account->lastLoginMicros - *account->firstLoginMicros, 5'000'000);
    EXPECT_EQ(account->version, "1.0.1");
    // The count of the latest login replaces the stored one, even when it is lower: 7 after 999.
    EXPECT_EQ(account->count, 7);
    EXPECT_EQ(account->device, "android");

    // Seven reports from dev and one from another device. They are sent one after another, each
    // waiting for its reply, so the ledger order checked below is fixed.
    for (const char* target :
         {"updateMoney.php?id=dev&type=2&money=-100", "updateMoney.php?id=dev&type=1&money=-200",
          "updateMoney.php?id=dev&type=0&money=500", "updateADS.php?id=dev&type=9", "updateinterADS.php?id=dev",
          "updateAttendance.php?id=dev", "updatePlay.php?id=dev", "updatePlay.php?id=new-device"})
        EXPECT_EQ(Body(target), "1|") << target;
    const auto ledger = m_Store->ReadLedger("dev");
    ASSERT_TRUE(ledger);
    ASSERT_EQ(ledger->size(), 7u);
    // Entries come back oldest first: money at 0 to 2, the ad at 3 and the play at 6. Negative
    // amounts keep their sign.
    EXPECT_EQ((*ledger)[0].amount, -100);
    EXPECT_EQ((*ledger)[1].type, 1);
    EXPECT_EQ((*ledger)[1].amount, -200);
    EXPECT_EQ((*ledger)[3].kind, LedgerKind::Ad);
    EXPECT_EQ((*ledger)[3].type, 9);
    EXPECT_EQ((*ledger)[6].kind, LedgerKind::Play);
    EXPECT_EQ(m_Store->ReadLedger("new-device")->size(), 1u);  // a device that never logged in
}

TEST_P(ScriptsTest, TheBoardBelongsToTheServersDay)
{
    Register("dev", "Day");
    Post("dev", "tank=1001&tier=1&score=10&wave=1&kill=1&time=9");
    m_Clock.SetDay(20240302);
    // A new day starts an empty board; the name carries over but the record does not.
    EXPECT_EQ(Body("readRankList.php?id=dev&option=0"), "1001|0!Day!0!0!0!0!0!0\n");
    Post("dev", "tank=1001&tier=1&score=3&wave=1&kill=1&time=9");
    EXPECT_EQ(Body("readRankList.php?id=dev&option=0"), "1001|1!Day!1001!1!3!1!1!9\n1!Day!1001!1!3!1!1!9\n");
    // Going back a day finds the old score of 10 untouched: the 3 was stored under its own day and
    // did not overwrite it.
    m_Clock.SetDay(20240301);
    EXPECT_EQ(Body("readRankList.php?id=dev&option=0"), "1001|1!Day!1001!1!10!1!1!9\n1!Day!1001!1!10!1!1!9\n");
}

TEST_P(ScriptsTest, OldDaysArePrunedAndEmptyCountersDeleted)
{
    Register("a", "Ann");
    Register("b", "Bea");
    Post("a", "tank=1001&tier=1&score=10&wave=1&kill=1&time=9");
    m_Clock.SetDay(20240302);
    Post("a", "tank=1001&tier=1&score=10&wave=1&kill=1&time=9");
    Post("b", "tank=1001&tier=1&score=99&wave=9&kill=9&time=9");
    // The latest post replaces the day's record even when it is worse, so b drops from 99 to 5
    // points.
    Post("b", "tank=1001&tier=1&score=5&wave=0&kill=0&time=9");  // moves every counter of b down
    const bool counters = GetParam() == Backend::Postgres;       // SQLite ranks in memory
    if (counters) {
        // A counter that falls to zero must be deleted, or rows with n = 0 would pile up as
        // players' scores change.
        EXPECT_EQ(RawCount(m_Target, "SELECT COUNT(*) FROM rank_buckets WHERE n = 0"), 0);
    }
    // Seven days are kept, today included: on the 8th the 1st goes, the 2nd stays.
    m_Clock.SetDay(20240308);
    // Ann posted on the 1st and 2nd but not on the 8th, so she is unranked. The row counts come
    // after this request, once the server has been asked something on the new day.
    EXPECT_EQ(Body("readRankList.php?id=a&option=0"), "1001|0!Ann!0!0!0!0!0!0\n");
    EXPECT_EQ(RawCount(m_Target, "SELECT COUNT(*) FROM rank_entries WHERE day < 20240302"), 0);
    if (counters) {
        EXPECT_EQ(RawCount(m_Target, "SELECT COUNT(*) FROM rank_buckets WHERE day < 20240302"), 0);
    }
    // One row for each player: b posted twice that day but has a single entry.
    EXPECT_EQ(RawCount(m_Target, "SELECT COUNT(*) FROM rank_entries WHERE day = 20240302"), 2);
    m_Clock.SetDay(20240302);
    // Bea stands second with 5 points behind Ann's 10, so neither her replaced 99 nor the pruning
    // has upset the ranks of a day that was kept.
    EXPECT_EQ(Body("readRankList.php?id=b&option=0"),
              "1001|2!Bea!1001!1!5!0!0!9\n1!Ann!1001!1!10!1!1!9\n2!Bea!1001!1!5!0!0!9\n");
}

TEST_P(ScriptsTest, PageAndHealthCheck)
{
    Register("dev", "%3Cb%3E%26%22x");  // <b>&"x
    Post("dev", "tank=1001&tier=1&score=12345&wave=1&kill=1&time=75");
    const auto page = HttpGet(m_Port, "/mossgrove/");
    EXPECT_EQ(page.status, 200);
    // The name must reach the page as entities. The raw tag is looked for as well, because one
    // escaped copy would not rule out an unescaped one elsewhere on the page.
    EXPECT_NE(page.body.find("&lt;b&gt;&amp;&quot;x"), std::string::npos);
    EXPECT_EQ(page.body.find("<b>"), std::string::npos);
    // The page formats its numbers: 12345 gets a thousands separator, 75 seconds become 01:15, and
    // the date is the clock's day.
    EXPECT_NE(page.body.find("12,345"), std::string::npos);
    EXPECT_NE(page.body.find("01:15"), std::string::npos);
    EXPECT_NE(page.body.find("2024-03-01"), std::string::npos);
    EXPECT_EQ(HttpGet(m_Port, "/healthz").status, 200);
}

TEST_P(ScriptsTest, RateLimitRefusesFloodsPerAddressAndRecovers)
{
    // Three requests a second. The clock stands still, so the budget does not refill however long
    // the requests really take.
    StartServer(3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(HttpGet(m_Port, "/mossgrove/updatePlay.php?id=x").status, 200) << i;
    const auto refused = HttpGet(m_Port, "/mossgrove/updatePlay.php?id=x");
    EXPECT_EQ(refused.status, 429);
    EXPECT_EQ(refused.body, "too many requests");
    EXPECT_EQ(HttpGet(m_Port, "/healthz").status, 200);  // probes are never limited
    // One second on the manual clock earns a full budget again.
    m_Clock.AdvanceMicros(1'000'000);
    EXPECT_EQ(HttpGet(m_Port, "/mossgrove/updatePlay.php?id=x").status, 200);
    // Three requests before the refusal and one after it; the refused one left nothing in the
    // ledger.
    EXPECT_EQ(m_Store->ReadLedger("x")->size(), 4u);
}

TEST_P(ScriptsTest, EveryRequestLeavesOneLogLine)
{
    Body("updateMoney.php?id=dev&type=0&money=5");
    HttpGet(m_Port, "/mossgrove/missing.php?id=dev");
    std::vector<std::string> requests;
    // The log is shared with other parts of the setup, so request lines are picked out by their
    // method before being counted.
    for (const auto& line : m_Log.Lines())
        if (line.find(" GET ") != std::string::npos)
            requests.push_back(line);
    ASSERT_EQ(requests.size(), 2u);
    // time address method target status id duration
    EXPECT_THAT(requests[0],
                ::testing::MatchesRegex(R"(2024-03-01T00:00:00\.000\+00:00 127\.0\.0\.1 GET )"
                                        R"(/mossgrove/updateMoney\.php\?id=dev&type=0&money=5 200 1 [0-9.]+ms)"));
    // A reply without a script id has '-' in that field, so the number of fields in a line stays
    // the same.
    EXPECT_THAT(requests[1], ::testing::EndsWith(" 404 - 0.000ms"));
}

// Needs a database server that can go away.
class OutageTest : public ScriptsTest {};

TEST_P(OutageTest, AnOutageAnswersUnavailableAndTheServerRecovers)
{
    // Registered while the database is up, so that the post after the outage finds a name.
    Register("dev", "Outage");
    auto& pg = PostgresCluster::Shared();
    // The cluster is shared by the whole process. The checks up to Resume are EXPECTs, so a wrong
    // reply does not end the test with the database still down for the tests after it.
    ASSERT_TRUE(pg.Pause());
    for (const char* target :
         {"/mossgrove/UpdateRank.php?id=dev&name=x&tank=1&tier=1&score=1&wave=1&kill=1&time=1",
          "/mossgrove/readRankList.php?id=dev&option=0", "/mossgrove/updatePlay.php?id=dev", "/healthz"}) {
        const auto r = HttpGet(m_Port, target);
        EXPECT_EQ(r.status, 503) << target;
        EXPECT_EQ(r.body, "storage unavailable") << target;
    }
    // The cluster returns on the same port, so the store's address is still right and the running
    // server can recover without a restart.
    ASSERT_TRUE(pg.Resume());
    // Broken connections are dropped and new ones made.
    EXPECT_EQ(Body("UpdateRank.php?id=dev&name=x&tank=1&tier=1&score=1&wave=1&kill=1&time=1"), "1004|");
    EXPECT_EQ(Body("readRankList.php?id=dev&option=0"), "1001|1!Outage!1!1!1!1!1!1\n1!Outage!1!1!1!1!1!1\n");
}

INSTANTIATE_TEST_SUITE_P(Backends, ScriptsTest, ::testing::Values(Backend::Sqlite, Backend::Postgres), BackendName);
// Postgres alone, as SQLite has no server to stop. OutageTest takes over the fixture of
// ScriptsTest but not its tests, so those do not run a second time here.
INSTANTIATE_TEST_SUITE_P(Backends, OutageTest, ::testing::Values(Backend::Postgres), BackendName);

}  // namespace
