#pragma once
// A fixed set of threads that run posted tasks in order of posting. The HTTP front end hands each
// request to it, so a request waiting on the store never stalls the connections' event loop.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace mg::server {

class WorkQueue {
public:
    explicit WorkQueue(int threads);
    ~WorkQueue();  // runs what is queued, then joins
    WorkQueue(const WorkQueue&) = delete;
    WorkQueue& operator=(const WorkQueue&) = delete;

    void Post(std::function<void()> task);

private:
    void Loop();

    std::mutex m_Mutex;
    std::condition_variable m_Posted;
    std::deque<std::function<void()>> m_Tasks;
    bool m_Stopping = false;
    std::vector<std::thread> m_Threads;
};

}  // namespace mg::server
