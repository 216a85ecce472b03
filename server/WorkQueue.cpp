/*
 * Workers share one deque under m_Mutex and take tasks from its front, releasing the lock while a
 * task runs so others can post or start.
 */
#include "server/WorkQueue.h"

namespace mg::server {

WorkQueue::WorkQueue(int threads)
{
    // A count of zero or less still gives one thread.
    for (int i = 0; i < (threads > 0 ? threads : 1); ++i)
        m_Threads.emplace_back([this] { Loop(); });
}

WorkQueue::~WorkQueue()
{
    {
        std::lock_guard lock(m_Mutex);
        m_Stopping = true;
    }
    m_Posted.notify_all();
    for (auto& t : m_Threads)
        t.join();
}

void WorkQueue::Post(std::function<void()> task)
{
    {
        std::lock_guard lock(m_Mutex);
        m_Tasks.push_back(std::move(task));
    }
    m_Posted.notify_one();
}

void WorkQueue::Loop()
{
    std::unique_lock lock(m_Mutex);
    for (;;) {
        m_Posted.wait(lock, [&] { return m_Stopping || !m_Tasks.empty(); });
        // Empty after the wait means stopping, so queued tasks still run first.
        if (m_Tasks.empty())
            return;
        auto task = std::move(m_Tasks.front());
        m_Tasks.pop_front();
        lock.unlock();
        task();
        lock.lock();
    }
}

}  // namespace mg::server
