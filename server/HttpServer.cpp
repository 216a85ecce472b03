#include "server/HttpServer.h"

#include "server/WorkQueue.h"

#include <microhttpd.h>

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <optional>

namespace mg::server {

namespace {

Reply Plain(int status, const char* body)
{
    Reply r;
    r.status = status;
    r.body = body;
    return r;
}

// One request on one connection, from its request line until MHD is done with it. A request for
// the store is suspended while a request thread runs it; `reply` is filled before it resumes.
struct Exchange {
    std::string target;
    bool started = false;
    std::optional<Reply> reply;
};

std::string AddressText(MHD_Connection* connection)
{
    const auto* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
    if (!info || !info->client_addr)
        return "-";
    char text[INET6_ADDRSTRLEN] = "-";
    const sockaddr* addr = info->client_addr;
    if (addr->sa_family == AF_INET)
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(addr)->sin_addr, text, sizeof text);
    else if (addr->sa_family == AF_INET6)
        inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(addr)->sin6_addr, text, sizeof text);
    return text;
}

MHD_Result AddParam(void* cls, MHD_ValueKind, const char* key, size_t keySize, const char* value, size_t valueSize)
{
    static_cast<QueryParams*>(cls)->Add(std::string(key, keySize),
                                        value ? std::string(value, valueSize) : std::string());
    return MHD_YES;
}

MHD_Result Send(MHD_Connection* connection, const Reply& reply, const std::string& base)
{
    MHD_Response* response =
        MHD_create_response_from_buffer(reply.body.size(), const_cast<char*>(reply.body.data()), MHD_RESPMEM_MUST_COPY);
    if (!response)
        return MHD_NO;
    MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, reply.contentType.c_str());
    if (reply.status == 429)
        MHD_add_response_header(response, MHD_HTTP_HEADER_RETRY_AFTER, "1");
    if (reply.status == 301)
        MHD_add_response_header(response, MHD_HTTP_HEADER_LOCATION, base.c_str());
    const MHD_Result queued = MHD_queue_response(connection, static_cast<unsigned>(reply.status), response);
    MHD_destroy_response(response);
    return queued;
}

// A listening socket without SO_REUSEPORT, so a second server on a port in use fails instead of
// sharing the players with the first.
int Listen(const std::string& address, int port, int backlog, std::string& error)
{
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICHOST | AI_PASSIVE;
    addrinfo* found = nullptr;
    if (const int rc = getaddrinfo(address.c_str(), std::to_string(port).c_str(), &hints, &found); rc != 0) {
        error = gai_strerror(rc);
        return -1;
    }
    const int fd = socket(found->ai_family, found->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, found->ai_protocol);
    const int yes = 1;
    // SO_REUSEADDR on Linux only allows binding over connections in TIME_WAIT, never a second listener.
    const bool ok = fd >= 0 && setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes) == 0 &&
                    bind(fd, found->ai_addr, found->ai_addrlen) == 0 && listen(fd, backlog) == 0;
    freeaddrinfo(found);
    if (!ok) {
        error = std::strerror(errno);
        if (errno == EADDRINUSE)
            error += " (is another server running on this port?)";
        if (fd >= 0)
            close(fd);
        return -1;
    }
    return fd;
}

int BoundPort(int fd)
{
    sockaddr_storage addr{};
    socklen_t size = sizeof addr;
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &size) != 0)
        return -1;
    if (addr.ss_family == AF_INET6)
        return ntohs(reinterpret_cast<sockaddr_in6*>(&addr)->sin6_port);
    return ntohs(reinterpret_cast<sockaddr_in*>(&addr)->sin_port);
}

// Connections take one descriptor each; leave room for the store and the log.
unsigned ConnectionLimit(int wanted)
{
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    const auto room = files.rlim_cur > 128 ? files.rlim_cur - 128 : 16;
    return static_cast<unsigned>(std::min<rlim_t>(static_cast<rlim_t>(std::max(1, wanted)), room));
}

}  // namespace

struct HttpServer::Impl {
    HttpServer& owner;
    int listenFd = -1;
    MHD_Daemon* daemon = nullptr;
    std::unique_ptr<WorkQueue> workers;
    std::mutex mutex;
    std::condition_variable changed;
    bool stopping = false;
    bool running = false;
    int suspended = 0;  // requests with a request thread; MHD must not stop while any is out

    explicit Impl(HttpServer& o) : owner(o) {}

    static void* Begin(void*, const char* uri, MHD_Connection*)
    {
        auto* exchange = new Exchange;
        exchange->target = uri ? uri : "";
        return exchange;
    }

    static void End(void*, MHD_Connection*, void** context, MHD_RequestTerminationCode)
    {
        delete static_cast<Exchange*>(*context);
        *context = nullptr;
    }

    static void Log(void* cls, const char* format, va_list args)
    {
        char text[512];
        std::vsnprintf(text, sizeof text, format, args);
        std::string line = text;
        while (!line.empty() && (line.back() == '\n' || line.back() == ' '))
            line.pop_back();
        static_cast<Impl*>(cls)->owner.m_Log.Error("http", EscapeLogText(line));
    }

    static MHD_Result Access(void* cls, MHD_Connection* connection, const char* url, const char* method,
                             const char*, const char*, size_t* uploadSize, void** context)
    {
        auto& impl = *static_cast<Impl*>(cls);
        auto* exchange = static_cast<Exchange*>(*context);
        if (!exchange)
            return MHD_NO;
        const std::string& base = impl.owner.m_Settings.base;
        if (exchange->reply) {
            const MHD_Result sent = Send(connection, *exchange->reply, base);
            {
                std::lock_guard lock(impl.mutex);
                --impl.suspended;
            }
            impl.changed.notify_all();
            return sent;
        }
        if (exchange->started) {
            *uploadSize = 0;  // a body nobody asked for
            return MHD_YES;
        }
        exchange->started = true;
        HttpRequest request;
        request.method = method;
        request.path = url;
        request.target = exchange->target;
        request.address = AddressText(connection);
        MHD_get_connection_values_n(connection, MHD_GET_ARGUMENT_KIND, &AddParam, &request.params);
        // Answers that need no store are given at once, on the loop.
        if (!impl.owner.NeedsStore(request))
            return Send(connection, impl.owner.Handle(request), base);
        {
            std::lock_guard lock(impl.mutex);
            if (impl.stopping)
                return Send(connection, Plain(503, "server stopping"), base);
            ++impl.suspended;
        }
        MHD_suspend_connection(connection);
        impl.workers->Post([&impl, connection, exchange, request = std::move(request)] {
            exchange->reply = impl.owner.Handle(request);
            MHD_resume_connection(connection);
        });
        return MHD_YES;
    }
};

HttpServer::HttpServer(GameService& service, const ServerClock& clock, ServerLog& log, HttpSettings settings)
    : m_Impl(std::make_unique<Impl>(*this)), m_Service(service), m_Clock(clock), m_Log(log),
      m_Settings(std::move(settings)), m_Limiter(m_Settings.rateLimit)
{
}

HttpServer::~HttpServer()
{
    Stop();
    if (m_Impl->listenFd >= 0)
        close(m_Impl->listenFd);
}

int HttpServer::Bind()
{
    std::string error;
    m_Impl->listenFd = Listen(m_Settings.bind, m_Settings.port, m_Settings.backlog, error);
    const int port = m_Impl->listenFd >= 0 ? BoundPort(m_Impl->listenFd) : -1;
    if (port <= 0) {
        m_Log.Error("http", "cannot listen on " + m_Settings.bind + ":" + std::to_string(m_Settings.port) + ": " +
                                error);
        return -1;
    }
    return port;
}

bool HttpServer::Run()
{
    Impl& impl = *m_Impl;
    {
        std::lock_guard lock(impl.mutex);
        if (impl.stopping || impl.listenFd < 0)
            return false;
        impl.running = true;
    }
    impl.workers = std::make_unique<WorkQueue>(m_Settings.threads);
    impl.daemon = MHD_start_daemon(
        MHD_USE_EPOLL_INTERNAL_THREAD | MHD_ALLOW_SUSPEND_RESUME | MHD_USE_TURBO | MHD_USE_ERROR_LOG, 0, nullptr,
        nullptr, &Impl::Access, &impl, MHD_OPTION_LISTEN_SOCKET, impl.listenFd, MHD_OPTION_URI_LOG_CALLBACK,
        &Impl::Begin, &impl, MHD_OPTION_NOTIFY_COMPLETED, &Impl::End, &impl, MHD_OPTION_EXTERNAL_LOGGER, &Impl::Log,
        &impl, MHD_OPTION_CONNECTION_LIMIT, ConnectionLimit(m_Settings.maxConnections),
        MHD_OPTION_CONNECTION_MEMORY_LIMIT, m_Settings.connectionMemory, MHD_OPTION_CONNECTION_TIMEOUT,
        static_cast<unsigned>(m_Settings.timeoutSeconds), MHD_OPTION_END);
    const bool started = impl.daemon != nullptr;
    if (!started)
        m_Log.Error("http", "cannot start serving");
    std::unique_lock lock(impl.mutex);
    if (started) {
        impl.changed.wait(lock, [&] { return impl.stopping; });
        lock.unlock();
        // No new connections; requests already with a request thread finish and are answered.
        const int quiesced = MHD_quiesce_daemon(impl.daemon);
        lock.lock();
        impl.changed.wait(lock, [&] { return impl.suspended == 0; });
        lock.unlock();
        MHD_stop_daemon(impl.daemon);  // closes the listening socket unless it was quiesced
        impl.daemon = nullptr;
        if (quiesced >= 0)
            close(quiesced);
        impl.listenFd = -1;
        lock.lock();
    }
    impl.workers.reset();
    impl.running = false;
    impl.changed.notify_all();
    return started;
}

void HttpServer::Stop()
{
    Impl& impl = *m_Impl;
    std::unique_lock lock(impl.mutex);
    impl.stopping = true;
    impl.changed.notify_all();
    impl.changed.wait(lock, [&] { return !impl.running; });
}

bool HttpServer::NeedsStore(const HttpRequest& request) const
{
    if (request.target.size() > m_Settings.maxTargetBytes || (request.method != "GET" && request.method != "HEAD"))
        return false;
    return request.path == "/healthz" || request.path.starts_with(m_Settings.base);
}

Reply HttpServer::Handle(const HttpRequest& request)
{
    const int64_t start = m_Clock.SteadyMicros();
    Reply reply = Route(request);
    LogRequest(request, reply, m_Clock.SteadyMicros() - start);
    return reply;
}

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
    std::snprintf(duration, sizeof duration, "%.3fms", static_cast<double>(micros) / 1000.0);
    std::string line = TimestampText(m_Clock.Now());
    line += ' ';
    line += EscapeLogField(request.address);
    line += ' ';
    line += EscapeLogField(request.method);
    line += ' ';
    const std::string_view target = request.target;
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
