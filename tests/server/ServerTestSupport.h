#pragma once
// Shared pieces of the server tests: a temp dir, a fresh store of either kind, and a plain GET.
#include "server/GameService.h"
#include "server/HttpServer.h"
#include "server/ServerLog.h"
#include "server/Storage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace mg::test {

enum class Backend { Sqlite, Postgres };
std::string BackendName(const ::testing::TestParamInfo<Backend>& info);
void PrintTo(Backend backend, std::ostream* out);

class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& Path() const { return m_Path; }

private:
    std::filesystem::path m_Path;
};

// "sqlite:<dir>/server.db" or a new PostgreSQL database; empty when PostgreSQL is not available.
std::string MakeStoreTarget(Backend backend, const TempDir& dir);

// One statement on the raw database: true when it succeeded; RawCount reads one number.
bool RawExec(const std::string& target, const std::string& sql);
std::optional<int64_t> RawCount(const std::string& target, const std::string& sql);

// Collects log lines for assertions.
class CapturedLog {
public:
    CapturedLog();
    server::ServerLog& Log() { return m_Log; }
    std::vector<std::string> Lines();

private:
    std::mutex m_Mutex;
    std::vector<std::string> m_Lines;
    server::ServerLog m_Log;
};

struct HttpResult {
    int status = 0;    // 0: no answer
    std::string head;  // status line and headers
    std::string body;
};
// One GET on a new connection to 127.0.0.1, closed after the reply.
HttpResult HttpGet(int port, const std::string& target, int timeoutSeconds = 30);

// A raw client socket for requests no library would send.
class RawConnection {
public:
    explicit RawConnection(int port);
    ~RawConnection();
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool Connected() const { return m_Fd >= 0; }
    // False once the server has closed or reset the connection.
    bool Send(std::string_view bytes);
    // Reads until the server closes, a whole reply (by Content-Length) has come, or the timeout.
    HttpResult ReadReply(int timeoutSeconds);
    // True when the server closes the connection within the time, without a reply.
    bool ClosedByServer(int timeoutMilliseconds);

private:
    int m_Fd = -1;
};

// The HTTP server in this process on a free port, serving until it goes out of scope.
class TestServer {
public:
    TestServer(server::Storage& store, const server::ServerClock& clock, server::ServerLog& log,
               server::HttpSettings settings, int keepDays = server::GameService::KEEP_DAYS);
    ~TestServer();
    int Port() const { return m_Port; }

private:
    server::GameService m_Service;
    server::HttpServer m_Http;
    std::thread m_Serving;
    int m_Port = -1;
};

// A store of the test's kind, opened fresh for each test; skips (or fails on CI) without PostgreSQL.
class BackendTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override;
    std::unique_ptr<server::Storage> OpenStore();

    TempDir m_Dir;
    std::string m_Target;
    CapturedLog m_Log;
};

}  // namespace mg::test
