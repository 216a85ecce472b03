#include "tests/server/ServerTestSupport.h"

#include "tests/server/PostgresCluster.h"

#include <httplib.h>

#include <unistd.h>

#include <atomic>

namespace mg::test {

std::string BackendName(const ::testing::TestParamInfo<Backend>& info)
{
    return info.param == Backend::Sqlite ? "Sqlite" : "Postgres";
}

void PrintTo(Backend backend, std::ostream* out) { *out << (backend == Backend::Sqlite ? "SQLite" : "PostgreSQL"); }

TempDir::TempDir()
{
    static std::atomic<int> counter{0};
    m_Path = std::filesystem::temp_directory_path() /
             ("mg-server-test-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
    std::filesystem::create_directories(m_Path);
}

TempDir::~TempDir()
{
    std::error_code ec;
    std::filesystem::remove_all(m_Path, ec);
}

std::string MakeStoreTarget(Backend backend, const TempDir& dir)
{
    if (backend == Backend::Sqlite)
        return "sqlite:" + (dir.Path() / "server.db").string();
    return PostgresCluster::Shared().CreateDatabase();
}

CapturedLog::CapturedLog()
    : m_Log([this](std::string_view line) {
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

HttpResult HttpGet(int port, const std::string& target)
{
    httplib::Client client("127.0.0.1", port);
    client.set_connection_timeout(5, 0);
    client.set_read_timeout(30, 0);
    auto res = client.Get(target.c_str());
    if (!res)
        return {};
    return {res->status, res->body};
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
    auto store = server::OpenStorage(m_Target, m_Log.Log());
    EXPECT_NE(store, nullptr) << m_Target;
    return store;
}

}  // namespace mg::test
