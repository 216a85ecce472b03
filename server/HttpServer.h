#pragma once
// The HTTP face of the server: the game's scripts under the base path, the leaderboard page at the
// base path itself, and GET /healthz. Every request is rate limited per address (except the health
// check) and leaves one line in the request log. The HTTP library stays inside HttpServer.cpp.
#include "server/GameService.h"
#include "server/Protocol.h"
#include "server/RateLimiter.h"
#include "server/ServerClock.h"
#include "server/ServerLog.h"

#include <atomic>
#include <memory>
#include <string>

namespace mg::server {

struct HttpSettings {
    std::string bind = "127.0.0.1";
    int port = 8080;  // 0: any free port
    std::string base = "/mossgrove/";
    int rateLimit = 100;  // requests per second per address; 0: off
    int threads = 32;     // each open connection holds one while it is kept alive
    std::size_t maxTargetBytes = Limits::TARGET_BYTES;
    int timeoutSeconds = 5;    // reading a request, writing a reply
    int keepAliveSeconds = 2;  // idle time of a kept-alive connection; also bounds the drain at stop
    int keepAliveRequests = 1000;
};

// What the router needs of one request, whatever carried it.
struct HttpRequest {
    std::string method = "GET";
    std::string path;    // decoded
    std::string target;  // raw path and query, as received
    std::string address;
    QueryParams params;
};

class HttpServer {
public:
    HttpServer(GameService& service, const ServerClock& clock, ServerLog& log, HttpSettings settings);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // The bound port, or -1 after logging why not.
    int Bind();
    // Serves until Stop; returns false if serving could not start.
    bool Run();
    // From any thread; in-flight requests finish first.
    void Stop();

    // Routing, rate limit and the log line for one request.
    Reply Handle(const HttpRequest& request);

private:
    Reply Route(const HttpRequest& request);
    void LogRequest(const HttpRequest& request, const Reply& reply, int64_t micros);

    struct Impl;
    std::unique_ptr<Impl> m_Impl;
    GameService& m_Service;
    const ServerClock& m_Clock;
    ServerLog& m_Log;
    HttpSettings m_Settings;
    RateLimiter m_Limiter;
    std::atomic<bool> m_StopRequested{false};
    std::atomic<bool> m_Entered{false};
    std::atomic<bool> m_Finished{false};
};

}  // namespace mg::server
