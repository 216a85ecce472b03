#pragma once
// Shared pieces of the server tests: a temp dir, a fresh store of either kind, and a plain GET.
#include "server/ServerLog.h"
#include "server/Storage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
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
    int status = 0;  // 0: no answer
    std::string body;
};
HttpResult HttpGet(int port, const std::string& target);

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
