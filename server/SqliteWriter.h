#pragma once
// All writes to the SQLite file go through one thread that commits them in groups: the jobs that
// queued while the previous commit was syncing share the next transaction and its one fsync, each
// inside its own savepoint so a failing job leaves the others intact. A caller returns only after
// the commit that holds its work is on disk, so an acknowledged write survives a crash.
#include "server/SqliteConnection.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace mg::server {

class SqliteWriter {
public:
    // Returns false to undo its own changes (a storage failure); a refusal it reports through its
    // captures (a taken name) still returns true.
    using Job = std::function<bool(SqliteConnection&)>;
    // Runs on the writer thread once the job's transaction has committed, in commit order.
    using AfterCommit = std::function<void()>;

    SqliteWriter(std::unique_ptr<SqliteConnection> connection, ServerLog& log);
    ~SqliteWriter();  // finishes the queued jobs first
    SqliteWriter(const SqliteWriter&) = delete;
    SqliteWriter& operator=(const SqliteWriter&) = delete;

    // True when the job succeeded and its transaction committed.
    bool Run(Job job, AfterCommit after = {});

private:
    struct Pending {
        Job job;
        AfterCommit after;
        bool done = false;
        bool ok = false;
    };
    void Loop();
    void CommitBatch(std::deque<Pending*>& batch);

    std::unique_ptr<SqliteConnection> m_Connection;
    ServerLog& m_Log;
    std::mutex m_Mutex;
    std::condition_variable m_Queued;
    std::condition_variable m_Finished;
    std::deque<Pending*> m_Queue;
    bool m_Stopping = false;
    std::thread m_Thread;
};

}  // namespace mg::server
