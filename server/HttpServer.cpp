#include "server/HttpServer.h"

#include "server/WorkQueue.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http.hpp>

#include <netdb.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace mg::server {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = net::ip::tcp;

namespace {

Reply Plain(int status, const char* body)
{
    Reply r;
    r.status = status;
    r.body = body;
    return r;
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
    const int fd = socket(found->ai_family, found->ai_socktype | SOCK_CLOEXEC, found->ai_protocol);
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

// No script takes a body; one is read and dropped.
constexpr std::size_t kBodyBytes = 4096;

using RequestParser = http::request_parser<http::string_body>;

void LimitParser(RequestParser& parser, const HttpSettings& settings)
{
    parser.header_limit(static_cast<std::uint32_t>(settings.connectionMemory));
    parser.body_limit(kBodyBytes);
}

// What a connection answers to a request it could not read; status 0 when it just closes (the
// client left, or took too long).
Reply Refusal(beast::error_code ec)
{
    if (ec == http::error::header_limit || ec == http::error::buffer_overflow)
        return Plain(431, "request header fields too large");
    if (ec == http::error::body_limit)
        return Plain(413, "payload too large");
    if (ec == http::error::end_of_stream || ec == beast::error::timeout || ec == net::error::operation_aborted)
        return Plain(0, "");
    return Plain(400, "bad request");
}

HttpRequest RequestOf(const http::request<http::string_body>& message)
{
    HttpRequest request;
    request.method = std::string(message.method_string());
    request.target = std::string(message.target());
    const auto query = request.target.find('?');
    request.path = PercentDecode(std::string_view(request.target).substr(0, query), false);
    if (query != std::string::npos)
        request.params = QueryParams::FromQuery(std::string_view(request.target).substr(query + 1));
    return request;
}

// Connections take one descriptor each; leave room for the store and the log.
std::size_t ConnectionLimit(int wanted)
{
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    const rlim_t room = files.rlim_cur > 128 ? files.rlim_cur - 128 : 16;
    return static_cast<std::size_t>(std::min<rlim_t>(static_cast<rlim_t>(std::max(1, wanted)), room));
}

}  // namespace

// The event loop: one thread runs every connection's reads and writes; requests for the store go
// to the request threads and their replies come back to the loop.
struct HttpServer::Impl {
    class Session;

    HttpServer& owner;
    net::io_context io{1};
    tcp::acceptor acceptor{io};
    net::steady_timer acceptPause{io};
    std::unique_ptr<WorkQueue> workers;
    std::size_t connectionLimit = 1;
    std::size_t connections = 0;  // loop thread only
    int withWorkers = 0;          // loop thread only: requests a request thread is running
    bool stopping = false;        // loop thread only
    std::mutex mutex;
    std::condition_variable changed;
    bool running = false;
    bool stopRequested = false;

    explicit Impl(HttpServer& o) : owner(o) {}

    void Accept();
    void BeginStop();
    void RequestDone();
};

class HttpServer::Impl::Session : public std::enable_shared_from_this<Session> {
public:
    Session(Impl& impl, tcp::socket socket)
        : m_Impl(impl), m_Stream(std::move(socket)), m_Buffer(impl.owner.m_Settings.connectionMemory + kBodyBytes)
    {
        ++m_Impl.connections;
    }
    ~Session() { --m_Impl.connections; }

    void Read()
    {
        const HttpSettings& s = m_Impl.owner.m_Settings;
        m_Parser.emplace();
        LimitParser(*m_Parser, s);
        // One deadline for the whole request, so a client sending a byte a second is cut off too.
        m_Stream.expires_after(std::chrono::seconds(s.timeoutSeconds));
        http::async_read(m_Stream, m_Buffer, *m_Parser,
                         [self = shared_from_this()](beast::error_code ec, std::size_t) { self->OnRead(ec); });
    }

private:
    void OnRead(beast::error_code ec)
    {
        if (ec) {
            Reply refusal = Refusal(ec);
            return refusal.status == 0 ? Close() : Refuse(std::move(refusal));
        }
        const auto& message = m_Parser->get();
        m_KeepAlive = message.keep_alive();
        m_Head = message.method() == http::verb::head;
        HttpRequest request = RequestOf(message);
        request.address = RemoteAddress();
        m_Stream.expires_never();
        if (!m_Impl.owner.NeedsStore(request))
            return m_Impl.owner.Handle(std::move(request), [this](Reply reply) { Write(std::move(reply)); });
        if (m_Impl.stopping)
            return Write(Plain(503, "server stopping"));
        ++m_Impl.withWorkers;
        m_FromWorker = true;
        // A request thread runs the script; a write leaves it as soon as it is queued, and its reply
        // comes from the store's thread once durable. Either way the reply is posted to the loop, and
        // the session moves back whole: its last owner must never be another thread.
        m_Impl.workers->Post([self = shared_from_this(), request = std::move(request)]() mutable {
            HttpServer& owner = self->m_Impl.owner;
            owner.Handle(std::move(request), [self = std::move(self)](Reply reply) mutable {
                auto& io = self->m_Impl.io;
                net::post(io, [self = std::move(self), reply = std::move(reply)]() mutable {
                    self->Write(std::move(reply));
                });
            });
        });
    }

    // A request that never became one (too large, malformed) still leaves its log line.
    void Refuse(Reply reply)
    {
        m_KeepAlive = false;
        m_Head = false;
        HttpRequest request;
        request.method = "-";
        request.target = "-";
        request.address = RemoteAddress();
        m_Impl.owner.LogRequest(request, reply, 0);
        Write(std::move(reply));
    }

    std::string RemoteAddress()
    {
        beast::error_code ec;
        const auto endpoint = m_Stream.socket().remote_endpoint(ec);
        return ec ? "-" : endpoint.address().to_string();
    }

    void Write(Reply reply)
    {
        auto response =
            std::make_shared<http::response<http::string_body>>(static_cast<http::status>(reply.status), 11);
        response->set(http::field::content_type, reply.contentType);
        if (reply.status == 429)
            response->set(http::field::retry_after, "1");
        if (reply.status == 301)
            response->set(http::field::location, m_Impl.owner.m_Settings.base);
        const std::size_t length = reply.body.size();
        if (!m_Head)
            response->body() = std::move(reply.body);
        response->content_length(length);
        response->keep_alive(m_KeepAlive && !m_Impl.stopping);
        m_Stream.expires_after(std::chrono::seconds(m_Impl.owner.m_Settings.timeoutSeconds));
        http::async_write(m_Stream, *response,
                          [self = shared_from_this(), response](beast::error_code ec, std::size_t) {
                              if (self->m_FromWorker) {
                                  self->m_FromWorker = false;
                                  self->m_Impl.RequestDone();  // answered: stopping may go on
                              }
                              if (!ec && response->keep_alive())
                                  return self->Read();
                              self->Close();
                          });
    }

    void Close()
    {
        beast::error_code ignored;
        m_Stream.socket().shutdown(tcp::socket::shutdown_send, ignored);
        m_Stream.close();
    }

    Impl& m_Impl;
    beast::tcp_stream m_Stream;
    beast::flat_buffer m_Buffer;
    std::optional<http::request_parser<http::string_body>> m_Parser;
    bool m_KeepAlive = false;
    bool m_Head = false;
    bool m_FromWorker = false;  // the reply being written came from a request thread
};

void HttpServer::Impl::Accept()
{
    acceptor.async_accept([this](beast::error_code ec, tcp::socket socket) {
        if (stopping)
            return;
        if (ec) {
            // Out of descriptors or a transient error: try again shortly rather than spin.
            acceptPause.expires_after(std::chrono::milliseconds(50));
            acceptPause.async_wait([this](beast::error_code) {
                if (!stopping)
                    Accept();
            });
            return;
        }
        if (connections < connectionLimit) {
            socket.set_option(tcp::no_delay(true), ec);
            std::make_shared<Session>(*this, std::move(socket))->Read();
        }
        Accept();  // a connection over the limit is closed as its socket goes out of scope
    });
}

void HttpServer::Impl::BeginStop()
{
    stopping = true;
    beast::error_code ignored;
    acceptor.close(ignored);
    acceptPause.cancel();
    if (withWorkers == 0)
        io.stop();  // the other connections close as the loop's objects go
}

void HttpServer::Impl::RequestDone()
{
    if (--withWorkers == 0 && stopping)
        io.stop();
}

HttpServer::HttpServer(GameService& service, const ServerClock& clock, ServerLog& log, HttpSettings settings)
    : m_Impl(std::make_unique<Impl>(*this)),
      m_Service(service),
      m_Clock(clock),
      m_Log(log),
      m_Settings(std::move(settings)),
      m_Limiter(m_Settings.rateLimit)
{
}

HttpServer::~HttpServer() { Stop(); }

int HttpServer::Bind()
{
    std::string error;
    const int fd = Listen(m_Settings.bind, m_Settings.port, m_Settings.backlog, error);
    beast::error_code ec;
    if (fd >= 0) {
        sockaddr_storage addr{};
        socklen_t size = sizeof addr;
        getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &size);
        m_Impl->acceptor.assign(addr.ss_family == AF_INET6 ? tcp::v6() : tcp::v4(), fd, ec);
        if (ec) {
            close(fd);
            error = ec.message();
        }
    }
    if (fd < 0 || ec) {
        m_Log.Error("http",
                    "cannot listen on " + m_Settings.bind + ":" + std::to_string(m_Settings.port) + ": " + error);
        return -1;
    }
    return m_Impl->acceptor.local_endpoint(ec).port();
}

bool HttpServer::Run()
{
    Impl& impl = *m_Impl;
    {
        std::lock_guard lock(impl.mutex);
        if (impl.stopRequested || !impl.acceptor.is_open())
            return false;
        impl.running = true;
    }
    impl.workers = std::make_unique<WorkQueue>(m_Settings.threads);
    impl.connectionLimit = ConnectionLimit(m_Settings.maxConnections);
    impl.Accept();
    impl.io.run();
    // Every request with a request thread has been answered; drop the connections left.
    impl.workers.reset();
    impl.io.restart();
    impl.io.poll();
    {
        std::lock_guard lock(impl.mutex);
        impl.running = false;
    }
    impl.changed.notify_all();
    return true;
}

void HttpServer::Stop()
{
    Impl& impl = *m_Impl;
    std::unique_lock lock(impl.mutex);
    if (!impl.stopRequested) {
        impl.stopRequested = true;
        net::post(impl.io, [&impl] { impl.BeginStop(); });
    }
    impl.changed.wait(lock, [&] { return !impl.running; });
}

HttpServer::ReadResult HttpServer::ReadRequest(std::string_view bytes, const HttpSettings& settings)
{
    RequestParser parser;
    LimitParser(parser, settings);
    beast::error_code ec;
    while (!ec && !parser.is_done() && !bytes.empty()) {
        const std::size_t used = parser.put(net::buffer(bytes.data(), bytes.size()), ec);
        bytes.remove_prefix(used);
        if (ec == http::error::need_more) {
            ec = {};
            if (used == 0)
                break;  // a header that never ends: the connection's buffer would fill
        }
    }
    if (!ec && !parser.is_done()) {  // the client stopped sending
        if (parser.got_some())
            parser.put_eof(ec);
        else
            ec = http::error::end_of_stream;
    }
    ReadResult result;
    if (ec)
        result.refusal = Refusal(ec);
    else
        result.request = RequestOf(parser.get());
    return result;
}

bool HttpServer::NeedsStore(const HttpRequest& request) const
{
    if (request.target.size() > m_Settings.maxTargetBytes || (request.method != "GET" && request.method != "HEAD"))
        return false;
    return request.path == "/healthz" || request.path.starts_with(m_Settings.base);
}

void HttpServer::Handle(HttpRequest request, Then<Reply> respond)
{
    auto logged = std::make_shared<HttpRequest>(std::move(request));
    Then<Reply> done = [this, logged, start = m_Clock.SteadyMicros(), respond = std::move(respond)](Reply reply) {
        LogRequest(*logged, reply, m_Clock.SteadyMicros() - start);
        respond(std::move(reply));
    };
    Route(*logged, done);
}

Reply HttpServer::Handle(const HttpRequest& request)
{
    return Await<Reply>([&](Then<Reply> respond) { Handle(request, std::move(respond)); });
}

void HttpServer::Route(const HttpRequest& request, Then<Reply>& respond)
{
    if (request.target.size() > m_Settings.maxTargetBytes)
        return respond(Plain(414, "request too long"));
    if (request.method != "GET" && request.method != "HEAD")
        return respond(Plain(405, "method not allowed"));
    if (request.path == "/healthz")
        return respond(m_Service.Health());
    if (!m_Limiter.Allow(request.address, m_Clock.SteadyMicros()))
        return respond(Plain(429, "too many requests"));
    const std::string& base = m_Settings.base;
    if (request.path == base)
        return respond(m_Service.LeaderboardPage());
    if (request.path + "/" == base)
        return respond(Plain(301, "moved"));
    if (request.path.starts_with(base)) {
        const std::string_view script = std::string_view(request.path).substr(base.size());
        if (m_Service.Run(script, request.params, respond))
            return;
    }
    respond(Plain(404, "not found"));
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
