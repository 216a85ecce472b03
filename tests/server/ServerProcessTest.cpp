// The real program: start-up, shutdown on signals, and what a hard kill leaves behind.
#include "tests/server/PostgresCluster.h"
#include "tests/server/ServerTestSupport.h"

#include <gmock/gmock.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <regex>

using namespace mg::server;
using namespace mg::test;

namespace {

// A child mossgrove-server whose standard error we read.
class ServerProcess {
public:
    // fileSizeLimit > 0 stands in for a full disk: writes past that size fail.
    explicit ServerProcess(std::vector<std::string> args, rlim_t fileSizeLimit = 0)
    {
        // The program path goes in front as argv[0]. The pointers are gathered only after this
        // insert, because it can move the strings that data() points into.
        args.insert(args.begin(), MG_SERVER_BINARY);
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        // execv needs the null at the end of the array. The array is built before fork, so the
        // child has only system calls left to make.
        argv.push_back(nullptr);
        int fds[2];
        if (pipe(fds) != 0)
            return;
        m_Pid = fork();
        if (m_Pid == 0) {
            if (fileSizeLimit > 0) {
                // Both the ignored signal and the limit set here survive execv, so they hold for
                // the server itself. With a limit of 65536, a write beyond byte 65536 of a file
                // returns an error.
                signal(SIGXFSZ, SIG_IGN);  // a failed write, not a killed process
                const rlimit limit{fileSizeLimit, fileSizeLimit};
                setrlimit(RLIMIT_FSIZE, &limit);
            }
            // Standard output joins standard error on the same pipe, so the usage text and the log
            // lines are read the same way.
            dup2(fds[1], 2);
            dup2(fds[1], 1);
            close(fds[0]);
            close(fds[1]);
            execv(argv[0], argv.data());
            // Reached only when execv fails. _exit skips the exit handlers and buffered output the
            // child inherited from the test program; the parent sees exit status 127.
            _exit(127);
        }
        // The parent has to give up its own write end. While it stayed open, read would never
        // report the end of the output, and AllLines would sit until the deadline.
        close(fds[1]);
        m_Err = fds[0];
    }
    ~ServerProcess()
    {
        // A process already waited for must not be signalled, since its pid may belong to another
        // process by now. Waiting after the kill leaves no zombie behind.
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
            // Lines already buffered are tried before more is read, and those after a match stay
            // in m_Buffer for the next call. A line that was passed over is never tried again, so
            // callers must wait for lines in the order they are printed.
            while ((newline = m_Buffer.find('\n')) != std::string::npos) {
                m_Lines.push_back(m_Buffer.substr(0, newline));
                m_Buffer.erase(0, newline + 1);
                std::smatch match;
                // The match holds iterators into the string kept in m_Lines, not a copy of the
                // text. Use it before the next call that may add lines, since a growing vector can
                // move its strings.
                if (std::regex_search(m_Lines.back(), match, pattern))
                    return match;
            }
            pollfd p{m_Err, POLLIN, 0};
            // A quiet second or an interrupted poll only leads back to the deadline check, so the
            // wait can overrun 60 seconds by about one.
            if (poll(&p, 1, 1000) <= 0)
                continue;
            char buf[4096];
            const ssize_t n = read(m_Err, buf, sizeof buf);
            // Zero means that every write end is closed, normally because the program has ended.
            // Text after the last newline stays in m_Buffer and does not count as a line.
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

    // Every line the program printed, after it has exited.
    std::vector<std::string> AllLines()
    {
        WaitForLine(std::regex("(?!)"));  // matches nothing: reads to the end
        // Lines consumed by earlier WaitForLine calls are kept here as well, so the result is
        // complete even after a match.
        return m_Lines;
    }

    pid_t Pid() const { return m_Pid; }
    void Signal(int sig) { kill(m_Pid, sig); }
    // Blocks until the program ends and returns the raw waitpid status, to be taken apart with
    // WIFEXITED, WIFSIGNALED and the like.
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
    // Bytes received but not yet split into lines; after a match it can still hold whole lines.
    std::string m_Buffer;
    std::vector<std::string> m_Lines;
};

class ServerProcessTest : public BackendTest {};

TEST_P(ServerProcessTest, AHardKillRightAfterTheAnswersLosesNothingAndKeepsRanks)
{
    // Scores with many ties; the older account ranks first among equals.
    constexpr int kPlayers = 24;
    // -1 marks a player without a score, who is left off the expected board.
    std::vector<int> scores(kPlayers, -1);
    {
        ServerProcess server({"--port", "0", "--db", m_Target, "--rate-limit", "0"});
        const int port = server.Port();
        ASSERT_GT(port, 0);
        for (int i = 0; i < kPlayers; ++i)
            ASSERT_EQ(
                HttpGet(port, "/mossgrove/updateName.php?id=d" + std::to_string(i) + "&name=P" + std::to_string(i))
                    .body,
                "1002|");
        // Gives d0 the single ledger row that is counted after the kill.
        ASSERT_EQ(HttpGet(port, "/mossgrove/updateMoney.php?id=d0&type=0&money=-40").body, "1|");
        // Round 0 covers the even players, round 1 the odd ones, and round 2 the even ones from 2
        // up, so 11 players post twice.
        for (int round = 0; round < 3; ++round)
            for (int i = round; i < kPlayers; i += 2) {
                // Only seven values are possible, 0 to 600, which forces ties among 24 players. A
                // second score may be lower: player 10 posts 370 % 7 * 100 = 600, then 392 % 7 *
                // 100 = 0. The last one sent is expected to stand, not the best.
                scores[i] = (i * 37 + round * 11) % 7 * 100;
                ASSERT_EQ(HttpGet(port, "/mossgrove/UpdateRank.php?id=d" + std::to_string(i) +
                                            "&name=x&tank=1004&tier=3&score=" + std::to_string(scores[i]) +
                                            "&wave=5&kill=9&time=" + std::to_string(i))
                              .body,
                          "1004|");
            }
        // SIGKILL cannot be caught, so the server gets no chance to flush anything; whatever it
        // answered must already be stored.
        server.Signal(SIGKILL);
        const int status = server.Wait();
        ASSERT_TRUE(WIFSIGNALED(status));
    }
    auto store = OpenStore();
    ASSERT_TRUE(store);
    std::vector<int> board;
    for (int i = 0; i < kPlayers; ++i)
        if (scores[i] >= 0)
            board.push_back(i);
    // The board was filled in order of registration, and a stable sort keeps that order among
    // equal scores, which puts the older account first.
    std::stable_sort(board.begin(), board.end(), [&](int a, int b) { return scores[a] > scores[b]; });
    const int32_t day = SystemClock().Now().day;
    const auto top = store->ReadTop(day, RankOrder::Score, 49);
    ASSERT_TRUE(top);
    ASSERT_EQ(top->size(), board.size());
    for (size_t place = 0; place < board.size(); ++place) {
        const int i = board[place];
        // The scores were posted with name=x, so finding P and the index here shows that the row
        // carries the registered name.
        EXPECT_EQ((*top)[place].name, "P" + std::to_string(i)) << place;
        // The time posted was the player's index, which identifies the row independently of its
        // name.
        EXPECT_EQ((*top)[place].record.time, i) << place;
        const auto own = store->ReadOwnRow("d" + std::to_string(i), day, RankOrder::Score);
        ASSERT_TRUE(own);
        EXPECT_EQ(own->rank, static_cast<int64_t>(place) + 1) << i;
        EXPECT_EQ(own->record.score, scores[i]) << i;
    }
    // Only the money update counts here: registering a name and posting scores must add no ledger
    // rows.
    EXPECT_EQ(store->ReadLedger("d0")->size(), 1u);
}

TEST_P(ServerProcessTest, SigtermDrainsAndExitsCleanlyWithARequestLog)
{
    ServerProcess server({"--port", "0", "--db", m_Target});
    const int port = server.Port();
    ASSERT_GT(port, 0);
    ASSERT_EQ(HttpGet(port, "/mossgrove/updatePlay.php?id=dev").body, "1|");
    // The encoded newline is refused as an id, and the log line expected below still has it as
    // %0A, so a request cannot start a log line of its own.
    ASSERT_EQ(HttpGet(port, "/mossgrove/updatePlay.php?id=dev%0Aforged").body, "0|bad id");
    EXPECT_TRUE(server.WaitForLine(std::regex(R"( 127\.0\.0\.1 GET /mossgrove/updatePlay\.php\?id=dev 200 1 )")));
    EXPECT_TRUE(
        server.WaitForLine(std::regex(R"( 127\.0\.0\.1 GET /mossgrove/updatePlay\.php\?id=dev%0Aforged 200 0 )")));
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
    ASSERT_EQ(
        HttpGet(a, "/mossgrove/UpdateRank.php?id=dev-a&name=Ace&tank=1003&tier=2&score=5000&wave=7&kill=20&time=300")
            .body,
        "1004|");
    // The asking player's own row comes first, led by its rank, and the board follows with one
    // ranked row per line.
    EXPECT_EQ(HttpGet(b, "/mossgrove/readRankList.php?id=dev-a&option=0").body,
              "1001|1!Ace!1003!2!5000!7!20!300\n1!Ace!1003!2!5000!7!20!300\n");
    // A name taken through one process is taken for the other.
    EXPECT_EQ(HttpGet(b, "/mossgrove/updateName.php?id=dev-b&name=Ace").body,
              HttpGet(a, "/mossgrove/updateName.php?id=dev-c&name=Ace").body);
    // The refused attempt left dev-b without a name, so it can still take a free one.
    ASSERT_EQ(HttpGet(b, "/mossgrove/updateName.php?id=dev-b&name=Bee").body, "1002|");
    ASSERT_EQ(
        HttpGet(b, "/mossgrove/UpdateRank.php?id=dev-b&name=Bee&tank=1001&tier=0&score=9000&wave=3&kill=4&time=90")
            .body,
        "1004|");
    // Bee's 9000, posted through the second process, moves Ace from rank 1 to 2 in both the own
    // row and the board.
    const std::string board = "1001|2!Ace!1003!2!5000!7!20!300\n1!Bee!1001!0!9000!3!4!90\n2!Ace!1003!2!5000!7!20!300\n";
    EXPECT_EQ(HttpGet(a, "/mossgrove/readRankList.php?id=dev-a&option=0").body, board);
    EXPECT_EQ(HttpGet(b, "/mossgrove/readRankList.php?id=dev-a&option=0").body, board);
}

INSTANTIATE_TEST_SUITE_P(Backends, ServerProcessTest, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         BackendName);

class SqliteProcessTest : public ::testing::Test {
protected:
    std::unique_ptr<Storage> OpenStore() { return OpenStorage(m_Target, m_Log.Log()); }

    TempDir m_Dir;
    // Built from m_Dir, which therefore has to be declared before it.
    std::string m_Target = "sqlite:" + (m_Dir.Path() / "server.db").string();
    CapturedLog m_Log;
};

// A full disk is simulated on a SQLite file.
TEST_F(SqliteProcessTest, HealthIsHonestAboutWritesThatFail)
{
    {
        auto store = OpenStore();  // the schema, written before the disk fills
        ASSERT_TRUE(store);
    }
    // The limit of 64 KiB applies to each file the server writes, not to their sum.
    ServerProcess server({"--port", "0", "--db", m_Target, "--rate-limit", "0"}, 64 * 1024);
    const int port = server.Port();
    ASSERT_GT(port, 0);
    EXPECT_EQ(HttpGet(port, "/healthz").status, 200);
    int status = 200;
    // Every request uses a new id of over 100 characters, so stored data keeps growing until a
    // write fails. If none of the 200 fails, status stays 200 and the assertion below reports it.
    for (int i = 0; i < 200 && status == 200; ++i)
        status = HttpGet(port, "/mossgrove/updatePlay.php?id=" + std::string(100, 'a') + std::to_string(i)).status;
    ASSERT_EQ(status, 503);
    EXPECT_EQ(HttpGet(port, "/mossgrove/readRankList.php?id=x&option=0").status, 200);  // reads still work
    // Asked right after a read that worked: a good read must not turn the health answer back to
    // 200.
    const auto health = HttpGet(port, "/healthz");
    EXPECT_EQ(health.status, 503);
    EXPECT_EQ(health.body, "storage unavailable");
}

TEST_F(SqliteProcessTest, ReadsDoNotMapTheDatabaseFile)
{
    {
        // Written and closed first, so the reads below come from the database file, not the WAL.
        auto store = OpenStore();
        ASSERT_TRUE(store);
        ASSERT_EQ(store->RegisterName("dev", "Map", "map", SystemClock().Now()), NameResult::Accepted);
    }
    ServerProcess server({"--port", "0", "--db", m_Target, "--rate-limit", "0", "--threads", "8"});
    const int port = server.Port();
    ASSERT_GT(port, 0);
    for (int i = 0; i < 20; ++i)
        ASSERT_EQ(HttpGet(port, "/mossgrove/readRankList.php?id=dev&option=" + std::to_string(i % 3)).status, 200);
    // The WAL index (-shm) is always shared memory; the database file itself must not be mapped.
    const std::string file = m_Target.substr(7);
    // The maps are read while the server is still running, since they vanish with the process.
    std::ifstream maps("/proc/" + std::to_string(server.Pid()) + "/maps");
    // Each mapping of a file ends with its path. Comparing the end of the line leaves out
    // "server.db-shm", which only starts with the same path.
    for (std::string line; std::getline(maps, line);)
        EXPECT_FALSE(line.ends_with(file)) << line;
}

TEST(ServerProgram, ASecondServerOnAPortInUseFailsWithOneLine)
{
    TempDir dir;
    ServerProcess first({"--port", "0", "--db", "sqlite:" + (dir.Path() / "a.db").string()});
    const int port = first.Port();
    ASSERT_GT(port, 0);
    ServerProcess second({"--port", std::to_string(port), "--db", "sqlite:" + (dir.Path() / "b.db").string()});
    // The pattern accepts either outcome, so a second server that does start is noticed at once
    // instead of after the full wait.
    const auto first_line = second.WaitForLine(std::regex("cannot listen|listening on"));
    ASSERT_TRUE(first_line);
    ASSERT_THAT(first_line->str(), ::testing::StartsWith("cannot listen")) << "the second server is serving";
    const auto lines = second.AllLines();
    const int status = second.Wait();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0], ::testing::HasSubstr("cannot listen on 127.0.0.1:" + std::to_string(port) +
                                               ": Address already in use"));
}

TEST(ServerProgram, ADamagedDatabaseIsRefusedAtStartWithOneLine)
{
    TempDir dir;
    const auto path = dir.Path() / "server.db";
    {
        CapturedLog log;
        auto store = OpenStorage("sqlite:" + path.string(), log.Log());
        ASSERT_TRUE(store);
        // Enough rows to make the file grow beyond its first page, so that there is something to
        // damage.
        for (int i = 0; i < 200; ++i)
            ASSERT_TRUE(
                store->AppendLedger("device-" + std::to_string(i), {LedgerKind::Play, {}, {}}, {1, 20240301, 0}));
    }
    {
        // Every page but the first (the schema) overwritten.
        std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
        // Opening for both reading and writing keeps the contents, so the first 4096 bytes survive
        // and the file size stays the same.
        file.seekp(4096);
        const std::string garbage(std::filesystem::file_size(path) - 4096, '\xa5');
        file.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
    }
    ServerProcess server({"--port", "0", "--db", "sqlite:" + path.string()});
    const auto lines = server.AllLines();
    const int status = server.Wait();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    ASSERT_EQ(lines.size(), 1u) << (lines.empty() ? "" : lines.back());
    EXPECT_THAT(lines[0], ::testing::HasSubstr("is damaged"));
}

TEST(ServerProgram, HelpAndBadCommandLines)
{
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        const char* line;
    };
    // The exit codes differ by cause: 0 for help, 2 for an argument that cannot be parsed, 1 for a
    // well-formed one that fails at start.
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
