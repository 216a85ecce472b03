/*
 * Runs GameService on storage doubles instead of a database, to pin down what a client sees when
 * the store fails, recovers or answers late. DownStorage fails whatever it is asked and
 * FullStorage fails its writes until told otherwise, both before the call returns; HeldStorage
 * parks the rank callbacks until the test releases them from another thread. Most tests call
 * GameService or HttpServer directly with a hand-built request, while the held-write test uses
 * real sockets because it is about request threads. ManualClock moves when a test moves it, so
 * results that depend on time are repeatable.
 */
#include "tests/server/ServerTestSupport.h"

#include "server/GameService.h"
#include "server/HttpServer.h"

#include <condition_variable>
#include <mutex>
#include <thread>

using namespace mg::server;
using namespace mg::test;

namespace {

// A store that is down.
class DownStorage final : public Storage {
public:
    // Writes report through the callback, here before the call returns, so the failure is already
    // known when the service gets control back.
    void RecordLogin(const LoginReport&, const ServerTime&, Then<bool> done) override { done(false); }
    void AppendLedger(std::string_view, const LedgerEntry&, const ServerTime&, Then<bool> done) override
    {
        done(false);
    }
    void RegisterName(std::string_view, std::string_view, std::string_view, const ServerTime&,
                      Then<NameResult> done) override
    {
        done(NameResult::Failed);
    }
    void PostRank(std::string_view, int32_t, const RankRecord&, const ServerTime&, Then<RankPostResult> done) override
    {
        done(RankPostResult::Failed);
    }
    // Reads report failure as nullopt. That is not the same as finding nothing: FullStorage below
    // returns an empty row and an empty list, and its read gets a 200.
    std::optional<RankRow> ReadOwnRow(std::string_view, int32_t, RankOrder) override { return std::nullopt; }
    std::optional<std::vector<RankRow>> ReadTop(int32_t, RankOrder, int32_t) override { return std::nullopt; }
    bool PruneRanksBefore(int32_t) override { return false; }
    bool Ping() override { return false; }
    bool ProbeWrite() override { return false; }
    std::optional<AccountInfo> ReadAccount(std::string_view) override { return std::nullopt; }
    std::optional<std::vector<LedgerEntry>> ReadLedger(std::string_view) override { return std::nullopt; }
    std::optional<int32_t> SchemaVersion() override { return std::nullopt; }
};

// Builds a request without a socket or HTTP parsing. The path is the part before the '?' and the
// rest is decoded into params; for "/healthz" find gives npos, so substr takes the whole target
// and params stay empty.
HttpRequest Get(const std::string& target)
{
    HttpRequest r;
    r.target = target;
    r.address = "10.0.0.1";
    const auto q = target.find('?');
    r.path = target.substr(0, q);
    if (q != std::string::npos)
        r.params = QueryParams::FromQuery(target.substr(q + 1));
    return r;
}

TEST(GameService, AStoreFailureIsServiceUnavailableNeverAnAnswer)
{
    DownStorage store;
    ManualClock clock;
    CapturedLog log;
    GameService service(store, clock);
    HttpServer http(service, clock, log.Log(), {});
    // The parameters are well formed, so that each script gets past its own checks and fails at
    // the store.
    for (const char* target : {"/mossgrove/loginAccount.php?id=a&ver=1.0.0&count=1&device=android",
                               "/mossgrove/updateMoney.php?id=a&type=0&money=1", "/mossgrove/updateADS.php?id=a&type=1",
                               "/mossgrove/updateinterADS.php?id=a", "/mossgrove/updateAttendance.php?id=a",
                               "/mossgrove/updatePlay.php?id=a", "/mossgrove/updateName.php?id=a&name=Bob",
                               "/mossgrove/UpdateRank.php?id=a&name=Bob&tank=1&tier=1&score=1&wave=1&kill=1&time=1",
                               "/mossgrove/readRankList.php?id=a&option=0", "/mossgrove/", "/healthz"}) {
        const Reply reply = http.Handle(Get(target));
        EXPECT_EQ(reply.status, 503) << target;
        EXPECT_FALSE(reply.id) << target;
        ASSERT_FALSE(reply.body.empty());
        // Normal script replies open with a numeric id such as "1|", so an error body starting
        // with a digit could pass for an answer. The assertion above keeps reply.body[0] in range,
        // and the cast is needed because isdigit is undefined for negative char values.
        EXPECT_FALSE(std::isdigit(static_cast<unsigned char>(reply.body[0]))) << target;
    }
    // Requests that are refused before the store is asked still get their ids.
    EXPECT_EQ(http.Handle(Get("/mossgrove/updatePlay.php")).body, "0|bad id");
    // '|' ends the id in a reply, and a name containing it is refused on form alone, before the
    // store could fail.
    EXPECT_EQ(http.Handle(Get("/mossgrove/updateName.php?id=a&name=a|b")).body, "1003|invalid");
}

// Reads answer, writes fail: a full disk.
class FullStorage : public Storage {
public:
    // Switches the writes and the write probe together; reads and Ping work either way.
    bool writable = false;
    void RecordLogin(const LoginReport&, const ServerTime&, Then<bool> done) override { done(writable); }
    void AppendLedger(std::string_view, const LedgerEntry&, const ServerTime&, Then<bool> done) override
    {
        done(writable);
    }
    void RegisterName(std::string_view, std::string_view, std::string_view, const ServerTime&,
                      Then<NameResult> done) override
    {
        done(writable ? NameResult::Accepted : NameResult::Failed);
    }
    void PostRank(std::string_view, int32_t, const RankRecord&, const ServerTime&, Then<RankPostResult> done) override
    {
        done(writable ? RankPostResult::Stored : RankPostResult::Failed);
    }
    // An empty row rather than nullopt: the read worked and found nothing.
    std::optional<RankRow> ReadOwnRow(std::string_view, int32_t, RankOrder) override { return RankRow{}; }
    std::optional<std::vector<RankRow>> ReadTop(int32_t, RankOrder, int32_t) override { return std::vector<RankRow>{}; }
    bool PruneRanksBefore(int32_t) override { return writable; }
    bool Ping() override { return true; }
    // Follows writable while Ping stays true, so a health check resting on Ping alone would not
    // notice the full disk.
    bool ProbeWrite() override { return writable; }
    std::optional<AccountInfo> ReadAccount(std::string_view) override { return std::nullopt; }
    std::optional<std::vector<LedgerEntry>> ReadLedger(std::string_view) override { return std::nullopt; }
    std::optional<int32_t> SchemaVersion() override { return 2; }
};

TEST(GameService, HealthFailsWhileWritesFailEvenIfReadsWork)
{
    FullStorage store;
    ManualClock clock;
    GameService service(store, clock);
    // Healthy although writable is false: no write has been tried yet, so none has failed.
    EXPECT_EQ(service.Health().status, 200);
    EXPECT_EQ(service.Run("updatePlay.php", QueryParams({{"id", "a"}, {"x", "1"}}))->status, 503);
    EXPECT_EQ(service.Run("readRankList.php", QueryParams({{"id", "a"}, {"option", "0"}}))->status, 200);
    // The successful read in between does not clear the failed write.
    EXPECT_EQ(service.Health().status, 503);
    store.writable = true;                    // space freed
    EXPECT_EQ(service.Health().status, 503);  // the failed write is trusted for a while,
    // Five seconds in microseconds, enough for the remembered failure to lapse without the test
    // sleeping.
    clock.AdvanceMicros(5'000'000);
    EXPECT_EQ(service.Health().status, 200);  // then a probe write decides
    store.writable = false;
    EXPECT_EQ(service.Health().status, 200);  // no write has failed since
}

// Rank posts wait until the test lets them through, as a write waits for its sync.
class HeldStorage final : public FullStorage {
public:
    // Keeps the callback and returns without answering, so the request stays open until Release.
    // This runs on a server thread while the test thread waits, hence the lock.
    void PostRank(std::string_view, int32_t, const RankRecord&, const ServerTime&, Then<RankPostResult> done) override
    {
        std::lock_guard lock(m_Mutex);
        m_Held.push_back(std::move(done));
        m_Changed.notify_all();
    }
    // True once at least count posts are parked, false after ten seconds, so a post that never
    // arrives fails the test instead of hanging it. The condition is checked before waiting, so an
    // earlier post is not missed.
    bool AwaitHeld(std::size_t count)
    {
        std::unique_lock lock(m_Mutex);
        return m_Changed.wait_for(lock, std::chrono::seconds(10), [&] { return m_Held.size() >= count; });
    }
    // Answers the held posts from a thread of its own, as the sync thread does.
    void Release()
    {
        // The callbacks are swapped out under the lock but run without it, so one that led to
        // another PostRank would not deadlock. The swap also leaves m_Held empty, so no callback
        // runs twice.
        std::vector<Then<RankPostResult>> held;
        {
            std::lock_guard lock(m_Mutex);
            held.swap(m_Held);
        }
        // The join means the callbacks have finished when Release returns, and it keeps the
        // captured reference to held valid.
        std::thread([&] {
            for (auto& done : held)
                done(RankPostResult::Stored);
        }).join();
    }

private:
    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    std::vector<Then<RankPostResult>> m_Held;
};

TEST(GameService, AWriteWaitingForTheDiskHoldsNoRequestThread)
{
    HeldStorage store;
    store.writable = true;
    ManualClock clock;
    CapturedLog log;
    HttpSettings settings;
    // Port 0 lets the system pick a free port, which server.Port() then reports.
    settings.port = 0;
    settings.rateLimit = 0;
    // With a single thread, a post that kept hold of it would leave the read below without an
    // answer in its five seconds.
    settings.threads = 1;
    TestServer server(store, clock, log.Log(), settings);
    ASSERT_GT(server.Port(), 0);
    RawConnection post(server.Port());
    EXPECT_TRUE(
        post.Send("GET /mossgrove/UpdateRank.php?id=a&name=A&tank=1&tier=1&score=9&wave=1&kill=1&time=1"
                  " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"));
    // The read must come after the post has reached the store; sent earlier, it could be served
    // first and prove nothing.
    EXPECT_TRUE(store.AwaitHeld(1));
    // The one request thread is free while the post waits.
    EXPECT_EQ(HttpGet(server.Port(), "/mossgrove/readRankList.php?id=b&option=0", 5).status, 200);
    store.Release();  // before the server stops: it waits for every answer
    const HttpResult reply = post.ReadReply(5);
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.body, "1004|");
}

TEST(GameService, LogLinesCannotBeForgedThroughTheTarget)
{
    DownStorage store;
    ManualClock clock;
    CapturedLog log;
    GameService service(store, clock);
    HttpServer http(service, clock, log.Log(), {});
    // "/x" lies outside the base path, so the reply is a 404 without an id and the store plays no
    // part.
    http.Handle(Get("/x?a=1\n2024-01-01T00:00:00.000+00:00 1.2.3.4 GET /fake 200 1 0ms\r\\ \x7f\xc3\xa9"));
    const auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].find('\n'), std::string::npos);
    // Spaces, backslashes, control characters and non-ASCII bytes appear as \x and two hex digits:
    // a line feed becomes \x0a. Escaping the backslash too keeps a literally typed "\x0a" apart
    // from a real line feed, and escaping spaces keeps the target a single field.
    EXPECT_NE(lines[0].find(R"(/x?a=1\x0a2024-01-01T00:00:00.000+00:00\x201.2.3.4\x20GET\x20/fake\x20200\x201\x200ms)"
                            R"(\x0d\x5c\x20\x7f\xc3\xa9 404 - )"),
              std::string::npos)
        << lines[0];
}

}  // namespace
