#include "bench/server/HostileClients.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string_view>

namespace mgbench {

namespace {

// The start of a request whose last header never ends.
constexpr std::string_view kSlowStart = "GET /mossgrove/readRankList.php?id=slow&option=0 HTTP/1.1\r\nX-Slow: ";

}  // namespace

HostileClients::HostileClients(int port, int idle, int slow) : m_Port(port)
{
    m_Clients.resize(static_cast<std::size_t>(idle + slow));
    for (std::size_t i = 0; i < m_Clients.size(); ++i) {
        m_Clients[i].slow = i >= static_cast<std::size_t>(idle);
        Connect(m_Clients[i]);
    }
    m_Thread = std::thread([this] { Loop(); });
}

HostileClients::~HostileClients()
{
    m_Stop = true;
    m_Thread.join();
    for (auto& c : m_Clients)
        if (c.fd >= 0)
            close(c.fd);
}

void HostileClients::Connect(Client& client)
{
    if (client.fd >= 0)
        close(client.fd);
    client.sent = 0;
    client.fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(m_Port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (client.fd >= 0 && connect(client.fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        close(client.fd);
        client.fd = -1;
    }
}

void HostileClients::Loop()
{
    using Clock = std::chrono::steady_clock;
    auto nextByte = Clock::now();
    std::vector<pollfd> polled(m_Clients.size());
    while (!m_Stop) {
        for (std::size_t i = 0; i < m_Clients.size(); ++i)
            polled[i] = {m_Clients[i].fd, POLLIN, 0};
        poll(polled.data(), polled.size(), 50);
        // Anything readable is the server closing (or answering, which these never let it do).
        for (std::size_t i = 0; i < m_Clients.size(); ++i) {
            Client& client = m_Clients[i];
            char c;
            if (client.fd >= 0 && polled[i].revents && recv(client.fd, &c, 1, MSG_PEEK | MSG_DONTWAIT) == 0) {
                ++m_Closed;
                Connect(client);
            } else if (client.fd < 0 || (polled[i].revents & (POLLERR | POLLHUP))) {
                Connect(client);
            }
        }
        if (Clock::now() < nextByte)
            continue;
        nextByte += std::chrono::seconds(1);
        for (auto& client : m_Clients) {
            if (!client.slow || client.fd < 0)
                continue;
            const char byte = client.sent < kSlowStart.size() ? kSlowStart[client.sent] : 'a';
            if (send(client.fd, &byte, 1, MSG_NOSIGNAL | MSG_DONTWAIT) == 1)
                ++client.sent;
        }
    }
}

}  // namespace mgbench
