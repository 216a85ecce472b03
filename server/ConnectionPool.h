#pragma once
// A small pool of database connections shared by the request threads. A connection is made on
// first need, up to a limit; a lease returns it when it ends, or drops it when marked broken so the
// next request reconnects.
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace mg::server {

template <class Connection>
class ConnectionPool {
public:
    using Factory = std::function<std::unique_ptr<Connection>()>;

    ConnectionPool(Factory factory, std::size_t limit) : m_Factory(std::move(factory)), m_Limit(limit ? limit : 1) {}

    class Lease {
    public:
        Lease() = default;
        Lease(ConnectionPool* pool, std::unique_ptr<Connection> connection)
            : m_Pool(pool), m_Connection(std::move(connection))
        {
        }
        Lease(Lease&& other) noexcept = default;
        Lease& operator=(Lease&&) = delete;
        ~Lease()
        {
            if (m_Pool)
                m_Pool->Return(std::move(m_Connection), m_Broken);
        }
        explicit operator bool() const { return m_Connection != nullptr; }
        Connection* operator->() const { return m_Connection.get(); }
        Connection& operator*() const { return *m_Connection; }
        void MarkBroken() { m_Broken = true; }

    private:
        ConnectionPool* m_Pool = nullptr;
        std::unique_ptr<Connection> m_Connection;
        bool m_Broken = false;
    };

    // An empty lease when a new connection could not be made.
    Lease Acquire()
    {
        std::unique_lock lock(m_Mutex);
        m_Available.wait(lock, [&] { return !m_Idle.empty() || m_Open < m_Limit; });
        if (!m_Idle.empty()) {
            auto connection = std::move(m_Idle.back());
            m_Idle.pop_back();
            return Lease(this, std::move(connection));
        }
        ++m_Open;
        lock.unlock();
        auto connection = m_Factory();
        if (!connection) {
            Release();
            return Lease(nullptr, nullptr);
        }
        return Lease(this, std::move(connection));
    }

private:
    void Return(std::unique_ptr<Connection> connection, bool broken)
    {
        if (!connection)
            return;
        if (broken) {
            connection.reset();
            Release();
            return;
        }
        {
            std::lock_guard lock(m_Mutex);
            m_Idle.push_back(std::move(connection));
        }
        m_Available.notify_one();
    }

    void Release()
    {
        {
            std::lock_guard lock(m_Mutex);
            --m_Open;
        }
        m_Available.notify_one();
    }

    Factory m_Factory;
    std::size_t m_Limit;
    std::size_t m_Open = 0;
    std::vector<std::unique_ptr<Connection>> m_Idle;
    std::mutex m_Mutex;
    std::condition_variable m_Available;
};

}  // namespace mg::server
