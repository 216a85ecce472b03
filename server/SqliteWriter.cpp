#include "server/SqliteWriter.h"

namespace mg::server {

namespace {
constexpr std::size_t kMaxBatch = 512;
}

SqliteWriter::SqliteWriter(std::unique_ptr<SqliteConnection> connection, ServerLog& log)
    : m_Connection(std::move(connection)), m_Log(log), m_Thread([this] { Loop(); })
{
}

SqliteWriter::~SqliteWriter()
{
    {
        std::lock_guard lock(m_Mutex);
        m_Stopping = true;
    }
    m_Queued.notify_one();
    m_Thread.join();
}

bool SqliteWriter::Run(Job job, AfterCommit after)
{
    Pending pending{std::move(job), std::move(after)};
    std::unique_lock lock(m_Mutex);
    if (m_Stopping)
        return false;
    m_Queue.push_back(&pending);
    m_Queued.notify_one();
    m_Finished.wait(lock, [&] { return pending.done; });
    return pending.ok;
}

void SqliteWriter::Loop()
{
    std::unique_lock lock(m_Mutex);
    for (;;) {
        m_Queued.wait(lock, [&] { return m_Stopping || !m_Queue.empty(); });
        if (m_Queue.empty())
            return;  // stopping, nothing left
        std::deque<Pending*> batch;
        while (!m_Queue.empty() && batch.size() < kMaxBatch) {
            batch.push_back(m_Queue.front());
            m_Queue.pop_front();
        }
        lock.unlock();
        CommitBatch(batch);
        lock.lock();
        for (Pending* p : batch)
            p->done = true;
        m_Finished.notify_all();
    }
}

void SqliteWriter::CommitBatch(std::deque<Pending*>& batch)
{
    SqliteConnection& c = *m_Connection;
    if (!SqliteQuery(c, "BEGIN IMMEDIATE").Run())
        return;  // every job stays failed
    for (Pending* p : batch) {
        if (!SqliteQuery(c, "SAVEPOINT job").Run())
            continue;
        p->ok = p->job(c);
        if (!p->ok)
            SqliteQuery(c, "ROLLBACK TO job").Run();
        SqliteQuery(c, "RELEASE job").Run();
    }
    if (SqliteQuery(c, "COMMIT").Run()) {
        for (Pending* p : batch)
            if (p->ok && p->after)
                p->after();
        return;
    }
    SqliteQuery(c, "ROLLBACK").Run();
    for (Pending* p : batch)
        p->ok = false;
}

}  // namespace mg::server
