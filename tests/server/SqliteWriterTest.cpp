// The writer's durable acknowledgement: no job is answered before the sync that covers its commit,
// and then from the sync thread, never holding the caller's; the next batch commits while the
// previous one syncs, and a failed sync fails its callers.
#include "tests/server/ServerTestSupport.h"

#include "server/SqliteWriter.h"

#include <chrono>
#include <condition_variable>
#include <future>

using namespace mg::server;
using namespace mg::test;

namespace {

// Holds every sync until opened.
class Gate {
public:
    bool Pass()
    {
        std::unique_lock lock(m_Mutex);
        ++m_Waiting;
        m_Changed.notify_all();
        m_Changed.wait(lock, [&] { return m_Open; });
        return m_Result;
    }
    void Open(bool result)
    {
        std::lock_guard lock(m_Mutex);
        m_Open = true;
        m_Result = result;
        m_Changed.notify_all();
    }
    bool AwaitWaiting(int count)
    {
        std::unique_lock lock(m_Mutex);
        return m_Changed.wait_for(lock, std::chrono::seconds(10), [&] { return m_Waiting >= count; });
    }

private:
    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    int m_Waiting = 0;
    bool m_Open = false;
    bool m_Result = true;
};

class SqliteWriterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(RawExec(m_Target, "PRAGMA journal_mode = WAL; CREATE TABLE t (x INTEGER)"));
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(m_Path.c_str(), &db), SQLITE_OK);
        auto connection = std::make_unique<SqliteConnection>(db, m_Log.Log());
        ASSERT_TRUE(connection->Exec("PRAGMA synchronous = NORMAL"));
        m_Writer = std::make_unique<SqliteWriter>(
            std::move(connection), [this] { return m_Gate.Pass(); }, m_Log.Log());
    }

    std::future<bool> Insert(int x)
    {
        return std::async(std::launch::async, [this, x] {
            return m_Writer->Run([x](SqliteConnection& c) {
                return SqliteQuery(c, "INSERT INTO t VALUES (?1)").Bind(int64_t{x}).Run();
            });
        });
    }
    // Committed rows, as another connection sees them.
    int64_t Rows() { return RawCount(m_Target, "SELECT COUNT(*) FROM t").value_or(-1); }
    bool AwaitRows(int64_t count)
    {
        for (int i = 0; i < 1000 && Rows() < count; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return Rows() >= count;
    }

    TempDir m_Dir;
    std::string m_Path = (m_Dir.Path() / "w.db").string();
    std::string m_Target = "sqlite:" + m_Path;
    CapturedLog m_Log;
    Gate m_Gate;
    std::unique_ptr<SqliteWriter> m_Writer;
};

TEST_F(SqliteWriterTest, CallersReturnOnlyAfterTheSyncWhileTheNextBatchCommits)
{
    auto first = Insert(1);
    ASSERT_TRUE(m_Gate.AwaitWaiting(1));
    ASSERT_TRUE(AwaitRows(1));  // committed, not yet synced
    auto second = Insert(2);
    ASSERT_TRUE(AwaitRows(2));  // the writer went on while the first batch waits for the disk
    EXPECT_EQ(first.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
    EXPECT_EQ(second.wait_for(std::chrono::milliseconds(0)), std::future_status::timeout);
    m_Gate.Open(true);
    EXPECT_TRUE(first.get());
    EXPECT_TRUE(second.get());
}

TEST_F(SqliteWriterTest, AFailedSyncFailsItsCallersAndEveryLaterWrite)
{
    auto first = Insert(1);
    ASSERT_TRUE(m_Gate.AwaitWaiting(1));
    m_Gate.Open(false);
    EXPECT_FALSE(first.get());
    EXPECT_FALSE(Insert(2).get());
    EXPECT_EQ(Rows(), 1);  // the later write was never committed
    const auto lines = m_Log.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("could not be synced"), std::string::npos) << lines[0];
}

TEST_F(SqliteWriterTest, SubmittedJobsAreAnsweredOnceFromTheSyncThreadAfterTheirSync)
{
    std::mutex mutex;
    std::condition_variable answered;
    std::vector<std::pair<int, bool>> answers;
    bool fromCaller = false;
    const auto caller = std::this_thread::get_id();
    for (int x = 1; x <= 3; ++x)
        m_Writer->Submit(
            [x](SqliteConnection& c) { return SqliteQuery(c, "INSERT INTO t VALUES (?1)").Bind(int64_t{x}).Run(); }, {},
            [&, x](bool ok) {
                std::lock_guard lock(mutex);
                fromCaller = fromCaller || std::this_thread::get_id() == caller;
                answers.emplace_back(x, ok);
                answered.notify_all();
            });
    ASSERT_TRUE(m_Gate.AwaitWaiting(1));  // Submit came back while the first batch waits for the disk
    ASSERT_TRUE(AwaitRows(3));
    {
        std::lock_guard lock(mutex);
        EXPECT_TRUE(answers.empty());
    }
    m_Gate.Open(false);
    std::unique_lock lock(mutex);
    ASSERT_TRUE(answered.wait_for(lock, std::chrono::seconds(10), [&] { return answers.size() == 3; }));
    std::sort(answers.begin(), answers.end());
    EXPECT_EQ(answers, (std::vector<std::pair<int, bool>>{{1, false}, {2, false}, {3, false}}));
    EXPECT_FALSE(fromCaller);
}

}  // namespace
