/*
 * Serves canned replies from one background thread that waits on a listening socket and a wake
 * pipe. A connection is read to the end of its request, recorded, passed to the handler and then
 * answered and closed, or kept open unanswered. Because connections are handled one at a time, a
 * client that opens a second one early leaves it waiting in the queue, where it can be noticed.
 * The mutex guards the recorded requests and the overlap count, which tests read from their own
 * thread.
 */
#include "tests/platform/http/support/CannedServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>

namespace mgtest {
namespace {

// Loops because send may take just part of the data. MSG_NOSIGNAL turns a connection closed by the
// client into an error return, where SIGPIPE would end the test process.
bool WriteAll(int fd, std::string_view data)
{
    while (!data.empty()) {
        const ssize_t n = send(fd, data.data(), data.size(), MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// The name must be given in lower case: the search runs on a lowered copy, and the value is cut
// from the original at the same offsets. The leading line break in the key stops a match in the
// middle of a line.
std::string HeaderValue(const std::string& head, const char* name)
{
    std::string lower = head;
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::string key = std::string("\r\n") + name + ":";
    const size_t at = lower.find(key);
    if (at == std::string::npos)
        return {};
    const size_t start = at + key.size();
    const size_t end = head.find("\r\n", start);
    // For the last header end is npos, and substr then simply takes the rest.
    std::string value = head.substr(start, end - start);
    while (!value.empty() && value.front() == ' ')
        value.erase(value.begin());
    return value;
}

}  // namespace

CannedServer::CannedServer(Handler handler) : m_Handler(std::move(handler))
{
    m_Listen = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    if (m_Listen < 0 || bind(m_Listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        listen(m_Listen, 16) != 0 || getsockname(m_Listen, reinterpret_cast<sockaddr*>(&addr), &len) != 0 ||
        pipe(m_Wake) != 0)
        std::abort();
    m_Port = ntohs(addr.sin_port);
    // Started last, once the sockets, pipe and port are in place.
    m_Thread = std::thread([this] { Serve(); });
}

CannedServer::~CannedServer()
{
    const char stop = 1;
    (void)!write(m_Wake[1], &stop, 1);
    // Joining first ensures the thread no longer uses the descriptors closed below, nor m_Hanging,
    // which has no lock.
    m_Thread.join();
    for (int fd : m_Hanging)
        close(fd);
    close(m_Listen);
    close(m_Wake[0]);
    close(m_Wake[1]);
}

std::string CannedServer::Url(std::string_view target) const
{
    return "http://127.0.0.1:" + std::to_string(m_Port) + std::string(target);
}

std::vector<CannedRequest> CannedServer::Requests() const
{
    std::lock_guard lock(m_Mutex);
    return m_Requests;
}

int CannedServer::Overlaps() const
{
    std::lock_guard lock(m_Mutex);
    return m_Overlaps;
}

void CannedServer::Serve()
{
    for (;;) {
        pollfd fds[2] = {{m_Listen, POLLIN, 0}, {m_Wake[0], POLLIN, 0}};
        // Retry, for example after a signal interrupted the wait.
        if (poll(fds, 2, -1) < 0)
            continue;
        if (fds[1].revents)
            return;
        if (fds[0].revents & POLLIN) {
            const int fd = accept(m_Listen, nullptr, nullptr);
            if (fd >= 0)
                Answer(fd);
        }
    }
}

void CannedServer::Answer(int fd)
{
    // A client that goes silent cannot block the thread, and with it the destructor's join, for
    // good.
    timeval timeout{5, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    std::string data;
    char buf[4096];
    size_t headEnd = std::string::npos;
    while ((headEnd = data.find("\r\n\r\n")) == std::string::npos) {
        const ssize_t n = recv(fd, buf, sizeof buf, 0);
        if (n <= 0) {
            close(fd);
            return;
        }
        data.append(buf, static_cast<size_t>(n));
    }
    const std::string head = data.substr(0, headEnd);
    // A missing header gives an empty string, which atol reads as 0, so a GET does not wait for a
    // body.
    const size_t bodyLength = static_cast<size_t>(std::atol(HeaderValue(head, "content-length").c_str()));
    // The reads above may already have brought in part of the body; 4 skips the blank line.
    std::string body = data.substr(headEnd + 4);
    while (body.size() < bodyLength) {
        const ssize_t n = recv(fd, buf, sizeof buf, 0);
        if (n <= 0)
            break;
        body.append(buf, static_cast<size_t>(n));
    }
    CannedRequest request;
    // For "POST /form HTTP/1.1" the spaces are at 4 and 10, so the target is the 5 characters from
    // position 5.
    const size_t sp1 = head.find(' ');
    const size_t sp2 = head.find(' ', sp1 + 1);
    request.method = head.substr(0, sp1);
    request.target = head.substr(sp1 + 1, sp2 - sp1 - 1);
    request.body = body;
    {
        std::lock_guard lock(m_Mutex);
        // Recorded before the handler runs, so requests that are left hanging count as well.
        m_Requests.push_back(request);
    }
    const CannedResponse response = m_Handler(request);
    if (response.delayMs > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(response.delayMs));
        // A zero timeout just asks whether another connection is queued while this one is still
        // unanswered.
        pollfd waiting{m_Listen, POLLIN, 0};
        if (poll(&waiting, 1, 0) > 0) {
            std::lock_guard lock(m_Mutex);
            ++m_Overlaps;
        }
    }
    if (response.hang) {
        // Left open without a byte sent; the destructor closes it.
        m_Hanging.push_back(fd);
        return;
    }
    std::string out = "HTTP/1.1 " + std::to_string(response.status) + " Canned\r\nConnection: close\r\n";
    if (response.withLength)
        out += "Content-Length: " + std::to_string(response.body.size()) + "\r\n";
    out += "\r\n";
    out += response.body;
    WriteAll(fd, out);
    close(fd);
}

}  // namespace mgtest
