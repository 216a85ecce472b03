#pragma once
// Clients that hold a server's connections without being served, kept up beside a load run:
// idle sockets that never send, and slow clients that send a request a byte a second and never
// end it. A server may close them after its timeout; they connect again at once, so their number
// holds while the load runs.
#include <atomic>
#include <thread>
#include <vector>

namespace mgbench {

class HostileClients {
public:
    HostileClients(int port, int idle, int slow);
    ~HostileClients();  // closes them all
    HostileClients(const HostileClients&) = delete;
    HostileClients& operator=(const HostileClients&) = delete;

    // Times the server closed one of them.
    int Closed() const { return m_Closed; }

private:
    struct Client {
        int fd = -1;
        bool slow = false;
        std::size_t sent = 0;  // bytes of the slow request so far
    };
    void Connect(Client& client);
    void Loop();

    int m_Port;
    std::vector<Client> m_Clients;
    std::atomic<bool> m_Stop{false};
    std::atomic<int> m_Closed{0};
    std::thread m_Thread;
};

}  // namespace mgbench
