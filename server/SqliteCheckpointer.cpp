#include "server/SqliteCheckpointer.h"

namespace mg::server {

SqliteCheckpointer::SqliteCheckpointer(std::unique_ptr<SqliteConnection> connection)
    : m_Connection(std::move(connection)), m_Thread([this] { Loop(); })
{
}

SqliteCheckpointer::~SqliteCheckpointer()
{
    {
        std::lock_guard lock(m_Mutex);
        m_Stopping = true;
    }
    m_Wanted.notify_one();
    m_Thread.join();
}

void SqliteCheckpointer::Watch(SqliteConnection& writer) { sqlite3_wal_hook(writer.Handle(), &OnCommit, this); }

int SqliteCheckpointer::Checkpoint(sqlite3* db, const char* schema)
{
    std::lock_guard running(m_Running);
    // Passive: never waits for the writer or readers; what it cannot copy now waits for the next.
    return sqlite3_wal_checkpoint_v2(db, schema, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

int SqliteCheckpointer::OnCommit(void* self, sqlite3* db, const char* schema, int frames)
{
    auto& c = *static_cast<SqliteCheckpointer*>(self);
    if (frames >= BEHIND) {
        // A failure here only leaves the WAL long; the commit itself has succeeded.
        c.Checkpoint(db, schema);
    } else if (frames >= FRAMES) {
        {
            std::lock_guard lock(c.m_Mutex);
            c.m_Due = true;
        }
        c.m_Wanted.notify_one();
    }
    return SQLITE_OK;
}

void SqliteCheckpointer::Loop()
{
    std::unique_lock lock(m_Mutex);
    for (;;) {
        m_Wanted.wait(lock, [&] { return m_Stopping || m_Due; });
        if (m_Stopping)
            return;
        m_Due = false;
        lock.unlock();
        const int rc = Checkpoint(m_Connection->Handle(), nullptr);
        if (rc != SQLITE_OK && rc != SQLITE_BUSY)
            m_Connection->Fail("checkpoint");
        lock.lock();
    }
}

}  // namespace mg::server
