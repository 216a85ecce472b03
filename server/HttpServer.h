#pragma once
// The HTTP face of the server: the game's scripts under the base path, the leaderboard page at the
// base path itself, and GET /healthz. Every request is rate limited per address (except the health
// check) and leaves one line in the request log. The HTTP library stays inside HttpServer.cpp.
//
// Connections live on one event loop with bounded memory each (request line and headers together)
// and a deadline for each request and each idle wait, so idle or slow clients hold neither a thread
// nor much memory; the request threads only run scripts.
#include "server/GameService.h"
#include "server/Protocol.h"
#include "server/RateLimiter.h"
#include "server/ServerClock.h"
#include "server/ServerLog.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace mg::server {

struct HttpSettings {
    std::string bind = "127.0.0.1";
    int port = 8080;  // 0: any free port
    std::string base = "/mossgrove/";
    int rateLimit = 100;         // requests per second per address; 0: off
    int threads = 32;            // request threads, running scripts against the store
    int maxConnections = 10000;  // also bounded by the open-file limit
    int backlog = 1024;
    std::size_t maxTargetBytes = Limits::TARGET_BYTES;
    std::size_t connectionMemory = 8192;  // request line and headers; past it HTTP 431
    int timeoutSeconds = 5;               // to send a whole request, or to stay idle between two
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

    // The bound port, or -1 after logging why not (one line, naming the address).
    int Bind();
    // Serves until Stop; returns false if serving could not start.
    bool Run();
    // From any thread; in-flight requests finish first.
    void Stop();

    // Routing, rate limit and the log line for one request; `respond` gets the reply, now or later
    // on the thread that finished it (a store write: the one that made it durable).
    void Handle(HttpRequest request, Then<Reply> respond);
    // The same, waiting for the reply.
    Reply Handle(const HttpRequest& request);

    // One request read from `bytes` as a connection reads it: the same parser limits, refusals and
    // decoding, without the socket (the request-parsing fuzz target). No address is filled in.
    struct ReadResult {
        std::optional<HttpRequest> request;
        Reply refusal;  // without a request: what the connection answers (status 0: it just closes)
    };
    static ReadResult ReadRequest(std::string_view bytes, const HttpSettings& settings);

private:
    struct Impl;

    // False for answers that need nothing of the store (refusals, 404), given on the event loop.
    bool NeedsStore(const HttpRequest& request) const;
    void Route(const HttpRequest& request, Then<Reply>& respond);
    void LogRequest(const HttpRequest& request, const Reply& reply, int64_t micros);

    std::unique_ptr<Impl> m_Impl;
    GameService& m_Service;
    const ServerClock& m_Clock;
    ServerLog& m_Log;
    HttpSettings m_Settings;
    RateLimiter m_Limiter;
};

}  // namespace mg::server
