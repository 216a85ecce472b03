#pragma once
// Checkpoints of the SQLite WAL on a connection and thread of their own, so the writer never stops
// to copy pages into the database file and sync it. The writer's connection reports the WAL size
// after each commit (a WAL hook, which also turns SQLite's own checkpoints off there); past
// FRAMES frames a passive checkpoint runs, and the WAL starts over once readers have moved on. When
// this thread falls behind (a busy machine starves it) and the WAL reaches BEHIND frames, the writer
// checkpoints itself, so the WAL stays bounded however the threads are scheduled.
#include "server/SqliteConnection.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace mg::server {

class SqliteCheckpointer {
public:
    static constexpr int FRAMES = 1000;
    static constexpr int BEHIND = 2 * FRAMES;

    explicit SqliteCheckpointer(std::unique_ptr<SqliteConnection> connection);
    ~SqliteCheckpointer();
    SqliteCheckpointer(const SqliteCheckpointer&) = delete;
    SqliteCheckpointer& operator=(const SqliteCheckpointer&) = delete;

    // Reports the writer's commits to this checkpointer; it must outlive that connection.
    void Watch(SqliteConnection& writer);

private:
    static int OnCommit(void* self, sqlite3*, const char*, int frames);
    void Loop();
    int Checkpoint(sqlite3* db, const char* schema);

    std::unique_ptr<SqliteConnection> m_Connection;
    std::mutex m_Mutex;
    std::mutex m_Running;  // one checkpoint at a time, the thread's or the writer's
    std::condition_variable m_Wanted;
    bool m_Due = false;
    bool m_Stopping = false;
    std::thread m_Thread;
};

}  // namespace mg::server
