#pragma once
// All writes to the SQLite file go through one thread that commits them in groups: the jobs that
// queued while the previous commit was running share the next transaction, each inside its own
// savepoint so a failing job leaves the others intact. Commits do not wait for the disk
// (synchronous=NORMAL); a second thread makes them durable with one fdatasync of the WAL for every
// batch committed since its last one, and only then wakes that batch's callers, while the writer
// already commits the next. A job's `done` runs on the sync thread only once its work is on disk,
// so an acknowledged write survives a crash and no caller's thread waits for the disk; a failed
// sync fails every job it covered, and every later write, since what the disk holds is no longer
// known.
#include "server/SqliteConnection.h"
#include "server/Then.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace mg::server {

class SqliteWriter {
public:
    // Returns false to undo its own changes (a storage failure); a refusal it reports through its
    // captures (a taken name) still returns true.
    using Job = std::function<bool(SqliteConnection&)>;
    // Runs on the writer thread once the job's transaction has committed, in commit order.
    using AfterCommit = std::function<void()>;
    // Makes every commit so far durable; false when the disk refused.
    using Sync = std::function<bool()>;

    SqliteWriter(std::unique_ptr<SqliteConnection> connection, Sync sync, ServerLog& log);
    ~SqliteWriter();  // finishes the queued jobs first
    SqliteWriter(const SqliteWriter&) = delete;
    SqliteWriter& operator=(const SqliteWriter&) = delete;

    // Queues the job and returns at once; `done` gets true when the job succeeded and its
    // transaction committed and is on disk. It runs on the sync thread (or the caller's, when
    // the writer is stopping), so it must be quick: hand the reply on, never wait.
    void Submit(Job job, AfterCommit after, Then<bool> done);
    // The same, waiting for the result.
    bool Run(Job job, AfterCommit after = {});

private:
    struct Pending {
        Job job;
        AfterCommit after;
        Then<bool> done;
        bool ok = false;
    };
    using Batch = std::vector<std::unique_ptr<Pending>>;
    void WriteLoop();
    void SyncLoop();
    void CommitBatch(Batch& batch);

    std::unique_ptr<SqliteConnection> m_Connection;
    Sync m_Sync;
    ServerLog& m_Log;
    std::atomic<bool> m_SyncFailed{false};
    std::mutex m_Mutex;
    std::condition_variable m_Queued;
    std::condition_variable m_Committed;
    std::deque<std::unique_ptr<Pending>> m_Queue;  // waiting for a transaction
    std::deque<Batch> m_Unsynced;                  // committed, waiting for the disk
    bool m_Stopping = false;
    bool m_WriterDone = false;
    std::thread m_Writer;
    std::thread m_Syncer;
};

}  // namespace mg::server
