#pragma once
// All writes to the SQLite file go through one thread that commits them in groups: the jobs that
// queued while the previous commit was running share the next transaction, each inside its own
// savepoint so a failing job leaves the others intact. Commits do not wait for the disk
// (synchronous=NORMAL); a second thread makes them durable with one fdatasync of the WAL for every
// batch committed since its last one, and only then wakes that batch's callers, while the writer
// already commits the next. A caller returns only once its work is on disk, so an acknowledged
// write survives a crash; a failed sync fails every caller it covered, and every later write,
// since what the disk holds is no longer known.
#include "server/SqliteConnection.h"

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

    // True when the job succeeded and its transaction committed and is on disk.
    bool Run(Job job, AfterCommit after = {});

private:
    struct Pending {
        Job job;
        AfterCommit after;
        bool ok = false;
        bool done = false;
        std::condition_variable wake;  // only this caller's, notified with the mutex held
    };
    using Batch = std::vector<Pending*>;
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
    std::deque<Pending*> m_Queue;  // waiting for a transaction
    std::deque<Batch> m_Unsynced;  // committed, waiting for the disk
    bool m_Stopping = false;
    bool m_WriterDone = false;
    std::thread m_Writer;
    std::thread m_Syncer;
};

}  // namespace mg::server
