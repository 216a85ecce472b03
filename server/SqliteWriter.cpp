/*
 * Jobs pass through two hand-offs: Submit queues them, WriteLoop runs a batch in one transaction,
 * and SyncLoop syncs and answers. The queues and stop flags share m_Mutex, which neither loop
 * holds while it runs SQL, syncs or calls back. Shutdown follows the same path: the writer drains
 * its queue first, then lets the sync thread leave.
 */
#include "server/SqliteWriter.h"

namespace mg::server {

namespace {
// Bounds one transaction: 1300 waiting jobs commit as 512, 512 and 276.
constexpr std::size_t kMaxBatch = 512;
}

// Both threads start here; the class declares them last so that the mutex, queues and flags exist
// before either loop touches them.
SqliteWriter::SqliteWriter(std::unique_ptr<SqliteConnection> connection, Sync sync, ServerLog& log)
    : m_Connection(std::move(connection)),
      m_Sync(std::move(sync)),
      m_Log(log),
      m_Writer([this] { WriteLoop(); }),
      m_Syncer([this] { SyncLoop(); })
{
}

SqliteWriter::~SqliteWriter()
{
    {
        std::lock_guard lock(m_Mutex);
        m_Stopping = true;
    }
    m_Queued.notify_one();
    m_Writer.join();
    m_Syncer.join();
}

void SqliteWriter::Submit(Job job, AfterCommit after, Then<bool> done)
{
    auto pending = std::make_unique<Pending>();
    pending->job = std::move(job);
    pending->after = std::move(after);
    pending->done = std::move(done);
    {
        std::lock_guard lock(m_Mutex);
        if (!m_Stopping) {
            m_Queue.push_back(std::move(pending));
            m_Queued.notify_one();
            return;
        }
    }
    // Reached only when stopping: `pending` was not moved, and the lock is released before the
    // callback runs on this thread.
    pending->done(false);
}

bool SqliteWriter::Run(Job job, AfterCommit after)
{
    // Must not be called from a job or a callback: the thread it waits for would be the one
    // waiting.
    return Await<bool>([&](Then<bool> done) { Submit(std::move(job), std::move(after), std::move(done)); });
}

void SqliteWriter::WriteLoop()
{
    std::unique_lock lock(m_Mutex);
    for (;;) {
        m_Queued.wait(lock, [&] { return m_Stopping || !m_Queue.empty(); });
        if (m_Queue.empty())
            break;  // stopping, nothing left
        Batch batch;
        while (!m_Queue.empty() && batch.size() < kMaxBatch) {
            batch.push_back(std::move(m_Queue.front()));
            m_Queue.pop_front();
        }
        lock.unlock();
        CommitBatch(batch);
        lock.lock();
        // Failed batches go on too, since SyncLoop is what answers their callers.
        m_Unsynced.push_back(std::move(batch));
        m_Committed.notify_one();
    }
    m_WriterDone = true;
    m_Committed.notify_one();
}

void SqliteWriter::SyncLoop()
{
    std::unique_lock lock(m_Mutex);
    for (;;) {
        m_Committed.wait(lock, [&] { return m_WriterDone || !m_Unsynced.empty(); });
        if (m_Unsynced.empty())
            return;  // the writer has stopped and everything is answered
        std::deque<Batch> batches;
        batches.swap(m_Unsynced);
        lock.unlock();
        bool any = false;
        for (const Batch& batch : batches)
            for (const auto& p : batch)
                any = any || p->ok;
        if (any && !m_SyncFailed && !m_Sync()) {
            m_SyncFailed = true;
            m_Log.Error("sqlite", "the write-ahead log could not be synced to disk; writes are refused until restart");
        }
        // The replies go out from here, while the writer already commits the next batch.
        for (Batch& batch : batches)
            for (auto& p : batch)
                p->done(p->ok && !m_SyncFailed);
        lock.lock();
    }
}

void SqliteWriter::CommitBatch(Batch& batch)
{
    SqliteConnection& c = *m_Connection;
    if (m_SyncFailed || !SqliteQuery(c, "BEGIN IMMEDIATE").Run())
        return;  // every job stays failed
    for (auto& p : batch) {
        if (!SqliteQuery(c, "SAVEPOINT job").Run())
            continue;
        p->ok = p->job(c);
        if (!p->ok)
            SqliteQuery(c, "ROLLBACK TO job").Run();
        // ROLLBACK TO undoes the job but leaves its savepoint open, so RELEASE is needed either
        // way.
        SqliteQuery(c, "RELEASE job").Run();
    }
    // The callbacks wait for COMMIT because it can still fail and undo jobs whose `ok` is already
    // true.
    if (SqliteQuery(c, "COMMIT").Run()) {
        for (auto& p : batch)
            if (p->ok && p->after)
                p->after();
        return;
    }
    SqliteQuery(c, "ROLLBACK").Run();
    for (auto& p : batch)
        p->ok = false;
}

}  // namespace mg::server
