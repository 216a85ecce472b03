// The real program: start-up, shutdown on signals, and what a hard kill leaves behind.
#include "tests/server/PostgresCluster.h"
#include "tests/server/ServerTestSupport.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <regex>

using namespace mg::server;
using namespace mg::test;

namespace {

// A child mossgrove-server whose standard error we read.
class ServerProcess {
public:
    explicit ServerProcess(std::vector<std::string> args)
    {
        args.insert(args.begin(), MG_SERVER_BINARY);
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        int fds[2];
        if (pipe(fds) != 0)
            return;
        m_Pid = fork();
        if (m_Pid == 0) {
            dup2(fds[1], 2);
            dup2(fds[1], 1);
            close(fds[0]);
            close(fds[1]);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(fds[1]);
        m_Err = fds[0];
    }
    ~ServerProcess()
    {
        if (m_Pid > 0 && !m_Reaped) {
            kill(m_Pid, SIGKILL);
            Wait();
        }
        if (m_Err >= 0)
            close(m_Err);
    }

    // Reads output until a line matches; a generous guard keeps a broken server from hanging the run.
    std::optional<std::smatch> WaitForLine(const std::regex& pattern)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < deadline) {
            size_t newline;
            while ((newline = m_Buffer.find('\n')) != std::string::npos) {
                m_Lines.push_back(m_Buffer.substr(0, newline));
                m_Buffer.erase(0, newline + 1);
                std::smatch match;
                if (std::regex_search(m_Lines.back(), match, pattern))
                    return match;
            }
            pollfd p{m_Err, POLLIN, 0};
            if (poll(&p, 1, 1000) <= 0)
                continue;
            char buf[4096];
            const ssize_t n = read(m_Err, buf, sizeof buf);
            if (n <= 0)
                return std::nullopt;
            m_Buffer.append(buf, static_cast<size_t>(n));
        }
        return std::nullopt;
    }

    int Port()
    {
        static const std::regex listening(R"(listening on http://127\.0\.0\.1:([0-9]+)/)");
        const auto m = WaitForLine(listening);
        return m ? std::stoi((*m)[1].str()) : -1;
    }

    void Signal(int sig) { kill(m_Pid, sig); }
    int Wait()
    {
        int status = 0;
        waitpid(m_Pid, &status, 0);
        m_Reaped = true;
        return status;
    }

private:
    pid_t m_Pid = -1;
    int m_Err = -1;
    bool m_Reaped = false;
    std::string m_Buffer;
    std::vector<std::string> m_Lines;
};

class ServerProcessTest : public BackendTest {};

TEST_P(ServerProcessTest, AHardKillRightAfterTheAnswerLosesNoRecord)
{
    {
        ServerProcess server({"--port", "0", "--db", m_Target, "--rate-limit", "0"});
        const int port = server.Port();
        ASSERT_GT(port, 0);
        ASSERT_EQ(HttpGet(port, "/mossgrove/updateName.php?id=dev&name=Ace").body, "1002|");
        ASSERT_EQ(HttpGet(port, "/mossgrove/updateMoney.php?id=dev&type=0&money=-40").body, "1|");
        ASSERT_EQ(
            HttpGet(port, "/mossgrove/UpdateRank.php?id=dev&name=Ace&tank=1004&tier=3&score=777&wave=5&kill=9&time=61")
                .body,
            "1004|");
        server.Signal(SIGKILL);
        const int status = server.Wait();
        ASSERT_TRUE(WIFSIGNALED(status));
    }
    auto store = OpenStore();
    ASSERT_TRUE(store);
    const auto top = store->ReadTop(SystemClock().Now().day, RankOrder::Score, 49);
    ASSERT_TRUE(top);
    ASSERT_EQ(top->size(), 1u);
    EXPECT_EQ((*top)[0].name, "Ace");
    EXPECT_EQ((*top)[0].record.score, 777);
    EXPECT_EQ((*top)[0].record.time, 61);
    EXPECT_EQ(store->ReadLedger("dev")->size(), 1u);
}

TEST_P(ServerProcessTest, SigtermDrainsAndExitsCleanlyWithARequestLog)
{
    ServerProcess server({"--port", "0", "--db", m_Target});
    const int port = server.Port();
    ASSERT_GT(port, 0);
    ASSERT_EQ(HttpGet(port, "/mossgrove/updatePlay.php?id=dev").body, "1|");
    ASSERT_EQ(HttpGet(port, "/mossgrove/updatePlay.php?id=dev%0Aforged").body, "0|bad id");
    EXPECT_TRUE(server.WaitForLine(std::regex(R"( 127\.0\.0\.1 GET /mossgrove/updatePlay\.php\?id=dev 200 1 )")));
    EXPECT_TRUE(server.WaitForLine(std::regex(R"( 127\.0\.0\.1 GET /mossgrove/updatePlay\.php\?id=dev%0Aforged 200 0 )")));
    server.Signal(SIGTERM);
    EXPECT_TRUE(server.WaitForLine(std::regex("stopped")));
    const int status = server.Wait();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// Several processes behind one address (a reverse proxy in front): every answer comes from the
// shared database, so what one process stored is what the other serves, both ways.
TEST(ServerProgram, TwoProcessesOnOnePostgresDatabaseServeOneBoard)
{
    auto& pg = PostgresCluster::Shared();
    MG_REQUIRE_POSTGRES(pg);
    const std::string db = pg.CreateDatabase();
    ASSERT_FALSE(db.empty()) << pg.Error();
    ServerProcess first({"--port", "0", "--db", db, "--rate-limit", "0"});
    ServerProcess second({"--port", "0", "--db", db, "--rate-limit", "0"});
    const int a = first.Port(), b = second.Port();
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    ASSERT_NE(a, b);
    ASSERT_EQ(HttpGet(a, "/mossgrove/updateName.php?id=dev-a&name=Ace").body, "1002|");
    ASSERT_EQ(HttpGet(a, "/mossgrove/UpdateRank.php?id=dev-a&name=Ace&tank=1003&tier=2&score=5000&wave=7&kill=20&time=300")
                  .body,
              "1004|");
    EXPECT_EQ(HttpGet(b, "/mossgrove/readRankList.php?id=dev-a&option=0").body,
              "1001|1!Ace!1003!2!5000!7!20!300\n1!Ace!1003!2!5000!7!20!300\n");
    // A name taken through one process is taken for the other.
    EXPECT_EQ(HttpGet(b, "/mossgrove/updateName.php?id=dev-b&name=Ace").body,
              HttpGet(a, "/mossgrove/updateName.php?id=dev-c&name=Ace").body);
    ASSERT_EQ(HttpGet(b, "/mossgrove/updateName.php?id=dev-b&name=Bee").body, "1002|");
    ASSERT_EQ(HttpGet(b, "/mossgrove/UpdateRank.php?id=dev-b&name=Bee&tank=1001&tier=0&score=9000&wave=3&kill=4&time=90")
                  .body,
              "1004|");
    const std::string board = "1001|2!Ace!1003!2!5000!7!20!300\n1!Bee!1001!0!9000!3!4!90\n2!Ace!1003!2!5000!7!20!300\n";
    EXPECT_EQ(HttpGet(a, "/mossgrove/readRankList.php?id=dev-a&option=0").body, board);
    EXPECT_EQ(HttpGet(b, "/mossgrove/readRankList.php?id=dev-a&option=0").body, board);
}

INSTANTIATE_TEST_SUITE_P(Backends, ServerProcessTest, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         BackendName);

TEST(ServerProgram, HelpAndBadCommandLines)
{
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        const char* line;
    };
    const Case cases[] = {
        {{"--help"}, 0, "Usage: mossgrove-server"},
        {{"--port", "x"}, 2, "bad value for --port: x"},
        {{"--db", "nosuch:thing"}, 1, "unknown database kind"},
    };
    for (const auto& c : cases) {
        ServerProcess server(c.args);
        EXPECT_TRUE(server.WaitForLine(std::regex(c.line))) << c.line;
        const int status = server.Wait();
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), c.exitCode) << c.line;
    }
}

}  // namespace
