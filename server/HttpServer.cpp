/*
 * Connects the HTTP library to GameService. A library thread copies its request into an
 * HttpRequest, Handle routes and logs it, and the Reply is copied back; Handle itself needs no
 * socket. Bind has to succeed before Run, and Stop may come from another thread, with three atomic
 * flags coordinating it with Run.
 */
#include "server/HttpServer.h"

#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <thread>

namespace mg::server {

// The type is complete only here, so the destructor must be defined in this file too: unique_ptr
// needs the full type to delete it.
struct HttpServer::Impl {
    httplib::Server server;
};

namespace {

Reply Plain(int status, const char* body)
{
    Reply r;
    r.status = status;
    r.body = body;
    return r;
}

HttpRequest FromLibrary(const httplib::Request& req)
{
    HttpRequest r;
    r.method = req.method;
    r.path = req.path;
    r.target = req.target;
    r.address = req.remote_addr;
    // The library holds parameters in a multimap, so a key sent twice is added twice and
    // QueryParams sees both.
    for (const auto& [key, value] : req.params)
        r.params.Add(key, value);
    return r;
}

}  // namespace

// m_Limiter reads m_Settings, not the moved-from argument. This works because m_Settings is
// declared before m_Limiter in the class.
HttpServer::HttpServer(GameService& service, const ServerClock& clock, ServerLog& log, HttpSettings settings)
    : m_Impl(std::make_unique<Impl>()), m_Service(service), m_Clock(clock), m_Log(log),
      m_Settings(std::move(settings)), m_Limiter(m_Settings.rateLimit)
{
    auto& s = m_Impl->server;
    const auto threads = static_cast<std::size_t>(m_Settings.threads > 0 ? m_Settings.threads : 1);
    // threads is captured by value because the library calls this lambda after the constructor has
    // returned.
    s.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    // Without it keep-alive replies wait on delayed ACKs and a connection manages a few hundred a second.
    s.set_tcp_nodelay(true);
    s.set_payload_max_length(4096);
    s.set_read_timeout(m_Settings.timeoutSeconds, 0);
    s.set_write_timeout(m_Settings.timeoutSeconds, 0);
    s.set_keep_alive_timeout(m_Settings.keepAliveSeconds);
    s.set_keep_alive_max_count(static_cast<std::size_t>(m_Settings.keepAliveRequests));

    const auto handler = [this](const httplib::Request& req, httplib::Response& res) {
        const Reply reply = Handle(FromLibrary(req));
        res.status = reply.status;
        // Reply carries no headers, so the ones that go with a status are derived from it here.
        if (reply.status == 429)
            res.set_header("Retry-After", "1");
        if (reply.status == 301)
            res.set_header("Location", m_Settings.base);
        res.set_content(reply.body, reply.contentType.c_str());
    };
    // Get also serves HEAD. The other methods are registered so that they reach Route, which
    // answers 405, and leave a log line.
    s.Get(".*", handler);
    s.Post(".*", handler);
    s.Put(".*", handler);
    s.Delete(".*", handler);
    s.Patch(".*", handler);
    s.Options(".*", handler);
}

HttpServer::~HttpServer() { Stop(); }

int HttpServer::Bind()
{
    auto& s = m_Impl->server;
    int port = m_Settings.port;
    if (port == 0) {
        port = s.bind_to_any_port(m_Settings.bind);
    } else if (!s.bind_to_port(m_Settings.bind, port)) {
        port = -1;
    }
    if (port <= 0) {
        m_Log.Error("http", "cannot listen on " + m_Settings.bind + ":" + std::to_string(m_Settings.port));
        return -1;
    }
    return port;
}

bool HttpServer::Run()
{
    // Run sets m_Entered and then reads m_StopRequested; Stop writes and reads them in the
    // opposite order. At least one side therefore sees the other: Run skips listening, or Stop
    // waits for it. Swapping either pair could let Stop return while Run begins to serve.
    m_Entered = true;
    bool ok = true;
    if (!m_StopRequested)
        ok = m_Impl->server.listen_after_bind();
    m_Finished = true;
    return ok;
}

void HttpServer::Stop()
{
    m_StopRequested = true;
    // Covers a server that was never run, for example after a failed Bind, where waiting for
    // m_Finished would hang the destructor.
    if (!m_Entered)
        return;
    // stop() only reaches a server that is already listening; repeat until Run has returned.
    while (!m_Finished) {
        m_Impl->server.stop();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

Reply HttpServer::Handle(const HttpRequest& request)
{
    const int64_t start = m_Clock.SteadyMicros();
    Reply reply = Route(request);
    LogRequest(request, reply, m_Clock.SteadyMicros() - start);
    return reply;
}

// The order counts. Overlong targets, wrong methods and health checks are answered before the
// limiter, so they use up no allowance. With base "/mossgrove/", the path "/mossgrove" is
// redirected and "/mossgrove/updatePlay.php" hands "updatePlay.php" to Run; a nullopt from Run
// falls through to the 404.
Reply HttpServer::Route(const HttpRequest& request)
{
    if (request.target.size() > m_Settings.maxTargetBytes)
        return Plain(414, "request too long");
    if (request.method != "GET" && request.method != "HEAD")
        return Plain(405, "method not allowed");
    if (request.path == "/healthz")
        return m_Service.Health();
    if (!m_Limiter.Allow(request.address, m_Clock.SteadyMicros()))
        return Plain(429, "too many requests");
    const std::string& base = m_Settings.base;
    if (request.path == base)
        return m_Service.LeaderboardPage();
    if (request.path + "/" == base)
        return Plain(301, "moved");
    if (request.path.starts_with(base)) {
        const std::string_view script = std::string_view(request.path).substr(base.size());
        if (auto reply = m_Service.Run(script, request.params))
            return std::move(*reply);
    }
    return Plain(404, "not found");
}

void HttpServer::LogRequest(const HttpRequest& request, const Reply& reply, int64_t micros)
{
    char duration[32];
    // 1534 microseconds become "1.534ms".
    std::snprintf(duration, sizeof duration, "%.3fms", static_cast<double>(micros) / 1000.0);
    std::string line = TimestampText(m_Clock.Now());
    line += ' ';
    line += EscapeLogField(request.address);
    line += ' ';
    line += EscapeLogField(request.method);
    line += ' ';
    const std::string_view target = request.target;
    // Requests refused for their length are logged too, so the target is cut here. The limit
    // applies to the raw bytes, before escaping.
    line += EscapeLogField(target.substr(0, m_Settings.maxTargetBytes));
    if (target.size() > m_Settings.maxTargetBytes)
        line += "...";
    line += ' ';
    line += std::to_string(reply.status);
    line += ' ';
    line += reply.id ? std::to_string(*reply.id) : "-";
    line += ' ';
    line += duration;
    m_Log.Line(line);
}

}  // namespace mg::server
