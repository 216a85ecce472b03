#pragma once
// A tiny HTTP/1.1 server on 127.0.0.1 for tests: one connection at a time, each answered by a
// handler with a canned response and closed. It can leave out the length, or never answer.
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace mgtest {

struct CannedRequest {
    std::string method;
    std::string target;  // path and query as sent
    std::string body;
};

struct CannedResponse {
    int status = 200;
    std::string body;
    bool withLength = true;  // false: the body ends when the connection closes
    bool hang = false;       // never answer; the connection stays open until the server stops
    int delayMs = 0;         // wait before answering
};

class CannedServer {
public:
    using Handler = std::function<CannedResponse(const CannedRequest&)>;

    explicit CannedServer(Handler handler);
    ~CannedServer();
    CannedServer(const CannedServer&) = delete;
    CannedServer& operator=(const CannedServer&) = delete;

    int Port() const { return m_Port; }
    // "http://127.0.0.1:<port>" + target
    std::string Url(std::string_view target) const;
    std::vector<CannedRequest> Requests() const;
    // Answers given while another connection was already waiting: the client did not wait for one
    // request to end before the next.
    int Overlaps() const;

private:
    void Serve();
    void Answer(int fd);

    Handler m_Handler;
    int m_Listen = -1;
    int m_Wake[2] = {-1, -1};
    int m_Port = 0;
    std::vector<int> m_Hanging;
    mutable std::mutex m_Mutex;
    std::vector<CannedRequest> m_Requests;
    int m_Overlaps = 0;
    std::thread m_Thread;
};

}  // namespace mgtest
