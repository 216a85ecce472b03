/*
 * Gives the server tests disposable stores, direct SQL access that bypasses the server's own
 * storage code, and a small HTTP client on plain sockets. A target string ties the store helpers
 * together: it is made once per test, and its "sqlite:" prefix decides which database library the
 * raw helpers use. HttpGet sends one request through a RawConnection and reads one reply, where
 * status 0 stands for no usable answer. TestServer binds its port before its thread starts, and it
 * must be stopped before that thread is joined.
 */
#include "tests/server/ServerTestSupport.h"

#include "tests/server/PostgresCluster.h"

#include <libpq-fe.h>
#include <sqlite3.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

#include <atomic>

namespace mg::test {

// Becomes part of the test's name, where GoogleTest accepts only letters, digits and underscores.
std::string BackendName(const ::testing::TestParamInfo<Backend>& info)
{
    return info.param == Backend::Sqlite ? "Sqlite" : "Postgres";
}

void PrintTo(Backend backend, std::ostream* out) { *out << (backend == Backend::Sqlite ? "SQLite" : "PostgreSQL"); }

TempDir::TempDir()
{
    // The pid keeps test programs running side by side apart, and the counter separates
    // directories within one program, as in "mg-server-test-4711-2".
    static std::atomic<int> counter{0};
    m_Path = std::filesystem::temp_directory_path() /
             ("mg-server-test-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
    std::filesystem::create_directories(m_Path);
}

TempDir::~TempDir()
{
    std::error_code ec;
    // The overload with an error code reports failure without throwing, which a destructor must
    // not do.
    std::filesystem::remove_all(m_Path, ec);
}

std::string MakeStoreTarget(Backend backend, const TempDir& dir)
{
    if (backend == Backend::Sqlite)
        return "sqlite:" + (dir.Path() / "server.db").string();
    // Each call makes another database, so a test has to keep the returned target to reach the
    // same data again.
    return PostgresCluster::Shared().CreateDatabase();
}

bool RawExec(const std::string& target, const std::string& sql)
{
    if (target.starts_with("sqlite:")) {
        sqlite3* db = nullptr;
        sqlite3_open(target.substr(7).c_str(), &db);
        const bool ok = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
        sqlite3_close(db);
        return ok;
    }
    PGconn* conn = PQconnectdb(target.c_str());
    PGresult* r = PQexec(conn, sql.c_str());
    // This status is for statements that return no rows; a SELECT gives false here, though the
    // SQLite branch would accept it.
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
    PQclear(r);
    PQfinish(conn);
    return ok;
}

std::optional<int64_t> RawCount(const std::string& target, const std::string& sql)
{
    std::optional<int64_t> count;
    if (target.starts_with("sqlite:")) {
        sqlite3* db = nullptr;
        sqlite3_open(target.substr(7).c_str(), &db);
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
            count = sqlite3_column_int64(stmt, 0);
        // The statement goes first, because SQLite refuses to close a connection that still has
        // one. Finalizing null does nothing.
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return count;
    }
    PGconn* conn = PQconnectdb(target.c_str());
    PGresult* r = PQexec(conn, sql.c_str());
    if (PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1)
        count = std::strtoll(PQgetvalue(r, 0, 0), nullptr, 10);
    PQclear(r);
    PQfinish(conn);
    return count;
}

CapturedLog::CapturedLog()
    : m_Log([this](std::string_view line) {
          // Lines may arrive from server threads while the test reads them, hence the lock here
          // and in Lines, which hands out a copy.
          std::lock_guard lock(m_Mutex);
          m_Lines.emplace_back(line);
      })
{
}

std::vector<std::string> CapturedLog::Lines()
{
    std::lock_guard lock(m_Mutex);
    return m_Lines;
}

RawConnection::RawConnection(int port)
{
    m_Fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (m_Fd >= 0 && connect(m_Fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        // A failed connect leaves -1, which the other methods take as not connected.
        close(m_Fd);
        m_Fd = -1;
    }
}

RawConnection::~RawConnection()
{
    if (m_Fd >= 0)
        close(m_Fd);
}

bool RawConnection::Send(std::string_view bytes)
{
    while (m_Fd >= 0 && !bytes.empty()) {
        // Without MSG_NOSIGNAL, writing to a closed connection would raise SIGPIPE and end the
        // test program. One send may take only part of the bytes, so the loop goes on with the
        // rest.
        const ssize_t n = send(m_Fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return m_Fd >= 0;
}

HttpResult RawConnection::ReadReply(int timeoutSeconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    std::string data;
    HttpResult result;
    while (m_Fd >= 0) {
        const auto split = data.find("\r\n\r\n");
        if (split != std::string::npos) {
            result.head = data.substr(0, split);
            const auto length = result.head.find("\r\nContent-Length: ");
            // The 4 skips the blank line after the headers, and 18 is the length of the searched
            // text, including its leading line break.
            if (length != std::string::npos && data.size() - split - 4 >= std::stoul(result.head.substr(length + 18)))
                break;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        // A reply cut short by the timeout is dropped whole and counts as no answer.
        if (left.count() <= 0)
            return {};
        pollfd p{m_Fd, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left.count())) <= 0)
            continue;
        char buf[65536];
        const ssize_t n = recv(m_Fd, buf, sizeof buf, 0);
        // The server closing also ends a reply, so one without Content-Length is still parsed
        // below.
        if (n <= 0)
            break;
        data.append(buf, static_cast<size_t>(n));
    }
    const auto split = data.find("\r\n\r\n");
    if (!data.starts_with("HTTP/1.") || split == std::string::npos || data.size() < 12)
        return {};
    result.head = data.substr(0, split);
    // In "HTTP/1.1 200" the status starts at offset 9 and ends at 12, the minimum size checked
    // above.
    result.status = std::atoi(data.c_str() + 9);
    result.body = data.substr(split + 4);
    return result;
}

bool RawConnection::ClosedByServer(int timeoutMilliseconds)
{
    pollfd p{m_Fd, POLLIN, 0};
    if (m_Fd < 0 || poll(&p, 1, timeoutMilliseconds) <= 0)
        return false;
    char c;
    // poll also wakes for ordinary data, so one byte is peeked at: a waiting reply gives 1 and the
    // result false, while a close or reset gives 0 or -1. Peeking leaves the byte for ReadReply.
    return recv(m_Fd, &c, 1, MSG_PEEK | MSG_DONTWAIT) <= 0;
}

HttpResult HttpGet(int port, const std::string& target, int timeoutSeconds)
{
    RawConnection connection(port);
    if (!connection.Send("GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n"))
        return {};
    return connection.ReadReply(timeoutSeconds);
}

TestServer::TestServer(server::Storage& store, const server::ServerClock& clock, server::ServerLog& log,
                       server::HttpSettings settings, int keepDays)
    : m_Service(store, clock, keepDays), m_Http(m_Service, clock, log, std::move(settings))
{
    // Binding on the constructing thread means Port() is final once the constructor returns.
    m_Port = m_Http.Bind();
    if (m_Port > 0)
        m_Serving = std::thread([this] { m_Http.Run(); });
}

TestServer::~TestServer()
{
    // Run occupies the thread until it is told to stop, so joining first would hang.
    m_Http.Stop();
    if (m_Serving.joinable())
        m_Serving.join();
}

void BackendTest::SetUp()
{
    if (GetParam() == Backend::Postgres)
        MG_REQUIRE_POSTGRES(PostgresCluster::Shared());
    m_Target = MakeStoreTarget(GetParam(), m_Dir);
    ASSERT_FALSE(m_Target.empty()) << PostgresCluster::Shared().Error();
}

std::unique_ptr<server::Storage> BackendTest::OpenStore()
{
    // Opens the same target each time, so a later call sees what an earlier store or a server
    // process saved.
    auto store = server::OpenStorage(m_Target, m_Log.Log());
    EXPECT_NE(store, nullptr) << m_Target;
    return store;
}

}  // namespace mg::test
