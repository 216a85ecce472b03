// bench_server_load [players] [seconds] [sqlite] [php] [postgresql]
// For SQLite and PostgreSQL: fills a board of `players` ranked players (default 100,000), times
// readRankList inside the server, then starts mossgrove-server pinned to one core and drives it
// over keep-alive connections with readRankList and UpdateRank, printing requests per second and
// p50/p99 latency as wrk measures them (wrk is installed by scripts/bootstrap), and readRankList
// once more while 2,000 idle sockets and 100 slow clients hold connections. PostgreSQL runs on a
// throw-away cluster and is skipped when none can start. Naming stores runs only those.
#include "server/GameService.h"
#include "server/ServerClock.h"
#include "server/ServerLog.h"
#include "server/Storage.h"
#include "bench/server/HostileClients.h"
#include "bench/server/PhpPeer.h"
#include "bench/server/Pinned.h"
#include "tests/server/PostgresCluster.h"

#include <sched.h>
#include <sys/resource.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <random>
#include <thread>

using namespace mg::server;
using Clock = std::chrono::steady_clock;

namespace {

struct Latencies {
    std::vector<double> micros;
    // Sorts the samples in place and picks one by rank, without interpolating: 3000 samples at
    // 0.99 give index 2970. The clamp keeps p = 1 on the last sample, and an empty set returns 0.
    double Percentile(double p)
    {
        if (micros.empty())
            return 0;
        std::sort(micros.begin(), micros.end());
        return micros[std::min(micros.size() - 1, static_cast<size_t>(p * static_cast<double>(micros.size())))];
    }
};

RankRecord RandomRecord(std::mt19937& rng)
{
    return {1001 + static_cast<int32_t>(rng() % 30), static_cast<int32_t>(rng() % 5),
            static_cast<int32_t>(rng() % 1000000),   static_cast<int32_t>(rng() % 60),
            static_cast<int32_t>(rng() % 500),       static_cast<int32_t>(rng() % 3600)};
}

// The wrk scripts spell out the same prefix and number. Changing it in one place only would make
// the load ask for players who were never seeded.
std::string Id(int i) { return "bench-device-" + std::to_string(i); }

bool Seed(Storage& store, int players, int threads)
{
    // Read once for all records, so they land on the same day's board even if the seeding runs
    // past midnight.
    const ServerTime now = SystemClock().Now();
    // The workers draw player numbers from this shared counter, so each number is handled once and
    // a faster thread simply takes more of them.
    std::atomic<int> next{0};
    std::atomic<bool> ok{true};
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([&, t] {
            std::mt19937 rng(static_cast<uint32_t>(t) + 1);
            // The flag is tested before a number is taken, so after one failure the other workers
            // stop at their next turn.
            for (int i; ok && (i = next++) < players;) {
                const std::string name = "p" + std::to_string(i);
                if (store.RegisterName(Id(i), name, name, now) != NameResult::Accepted ||
                    store.PostRank(Id(i), now.day, RandomRecord(rng), now) != RankPostResult::Stored)
                    ok = false;
            }
        });
    for (auto& w : workers)
        w.join();
    return ok;
}

void TimeInsideServer(Storage& store, int players)
{
    SystemClock clock;
    GameService service(store, clock);
    std::mt19937 rng(99);
    Latencies lat;
    for (int i = 0; i < 3000; ++i) {
        // The parameters are built before the clock starts, so making the strings is not part of
        // the latency.
        QueryParams p({{"id", Id(static_cast<int>(rng() % static_cast<uint32_t>(players)))},
                       {"option", std::to_string(rng() % 3)}});
        const auto start = Clock::now();
        const auto reply = service.Run("readRankList.php", p);
        lat.micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        // A failure ends the measurement without printing percentiles, so failed calls cannot pass
        // for quick ones.
        if (!reply || reply->id != 1001) {
            std::printf("  readRankList failed inside the server\n");
            return;
        }
    }
    std::printf("  readRankList inside the server: p50 %.0f us, p99 %.0f us\n", lat.Percentile(0.5),
                lat.Percentile(0.99));
}

// The server on CPU 0 only, so the numbers are per core; the load runs on the others.
pid_t StartServer(const std::string& db, int& port)
{
    int fds[2];
    if (pipe(fds) != 0)
        return -1;
    // MG_BENCH_SERVER names another build of the server, to compare two builds on one machine.
    const char* other = std::getenv("MG_BENCH_SERVER");
    const pid_t pid = mgbench::SpawnPinned(
        {other ? other : MG_SERVER_BINARY, "--port", "0", "--db", db, "--rate-limit", "0"}, fds[1]);
    close(fds[1]);
    // The first line names the port; the request log that follows is not needed.
    std::string line;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n')
        line += c;
    const auto colon = line.rfind(':');
    port = colon == std::string::npos ? -1 : std::atoi(line.c_str() + colon + 1);
    std::thread([fd = fds[0]] {
        char buf[65536];
        while (read(fd, buf, sizeof buf) > 0) {
        }
        close(fd);
    }).detach();
    return pid;
}

// Resident memory of the server: all of it, and the part that is its own (not file
// pages it shares with the page cache).
void PrintMemory(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string rss = "?", anon = "?";
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmRSS:"))
            rss = line.substr(6);
        else if (line.starts_with("RssAnon:"))
            anon = line.substr(8);
    }
    const auto trim = [](std::string s) { return s.erase(0, s.find_first_not_of(" \t")); };
    std::printf("  server memory: RSS %s, private %s\n", trim(rss).c_str(), trim(anon).c_str());
}

// Lua for wrk: every request names a random ranked player.
const char* const kReadScript = R"(
local players = tonumber(os.getenv("MG_PLAYERS"))
math.randomseed(os.time() + tonumber(tostring({}):sub(8), 16))
request = function()
  return wrk.format("GET", "/mossgrove/readRankList.php?id=bench-device-" .. math.random(0, players - 1) ..
                    "&option=" .. math.random(0, 2))
end
)";

// wrk gives each of its threads its own Lua state. The seed adds the address of a new table to the
// time, so threads started in the same second do not all draw the same players.
const char* const kPostScript = R"(
local players = tonumber(os.getenv("MG_PLAYERS"))
math.randomseed(os.time() + tonumber(tostring({}):sub(8), 16))
request = function()
  return wrk.format("GET", "/mossgrove/UpdateRank.php?id=bench-device-" .. math.random(0, players - 1) ..
                    "&name=x&tank=" .. math.random(1001, 1030) .. "&tier=" .. math.random(0, 4) ..
                    "&score=" .. math.random(0, 999999) .. "&wave=" .. math.random(0, 59) ..
                    "&kill=" .. math.random(0, 499) .. "&time=" .. math.random(0, 3599))
end
)";

// Runs wrk on every CPU but the server's and prints its rate and latency percentiles.
void Drive(int port, const char* label, const char* script, const std::filesystem::path& dir, int players, int seconds,
           int connections, const char* beside = "")
{
    const auto scriptPath = dir / (std::string(label) + ".lua");
    if (FILE* f = std::fopen(scriptPath.c_str(), "w")) {
        std::fputs(script, f);
        std::fclose(f);
    }
    const auto outPath = dir / (std::string(label) + ".out");
    std::vector<std::string> args{"wrk",
                                  "-t",
                                  "4",
                                  "-c",
                                  std::to_string(connections),
                                  "-d",
                                  std::to_string(seconds) + "s",
                                  "--latency",
                                  "-s",
                                  scriptPath.string(),
                                  "http://127.0.0.1:" + std::to_string(port)};
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const std::string playersText = std::to_string(players);
    std::fflush(stdout);  // else the child's freopen writes our buffered lines a second time
    const pid_t pid = fork();
    if (pid == 0) {
        cpu_set_t others;
        CPU_ZERO(&others);
        for (unsigned i = 1; i < std::max(2u, std::thread::hardware_concurrency()); ++i)
            CPU_SET(i, &others);
        sched_setaffinity(0, sizeof others, &others);
        setenv("MG_PLAYERS", playersText.c_str(), 1);
        if (FILE* out = std::freopen(outPath.c_str(), "w", stdout))
            (void)out;
        execvp("wrk", argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::printf("  %-13s skipped: wrk did not run (scripts/bootstrap installs it)\n", label);
        return;
    }
    std::string rate = "?", p50 = "?", p99 = "?", errors = "0";
    std::ifstream in(outPath);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string first, second;
        words >> first >> second;
        if (first == "Requests/sec:")
            rate = second;
        else if (first == "50%")
            p50 = second;
        else if (first == "99%")
            p99 = second;
        else if (first == "Non-2xx")
            errors = line.substr(line.rfind(' ') + 1);
    }
    std::printf("  %-13s %10s requests/s  p50 %8s  p99 %8s  (%d players, %d connections%s, %s non-2xx)\n", label,
                rate.c_str(), p50.c_str(), p99.c_str(), players, connections, beside, errors.c_str());
}

// Service for others while connections are held by clients that are never served.
void DriveBesideHostile(int port, const char* script, const std::filesystem::path& dir, int players, int seconds,
                        pid_t server = -1)
{
    constexpr int kIdle = 2000, kSlow = 100;
    mgbench::HostileClients hostile(port, kIdle, kSlow);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));  // all accepted before the load
    Drive(port, "readRankList", script, dir, players, seconds, 8, ", beside 2,000 idle and 100 slow");
    std::printf("  %-13s (%d of them closed by the server during the run and opened again)\n", "", hostile.Closed());
    if (server > 0)
        PrintMemory(server);
}

void RunBackend(const char* name, const std::string& db, const std::filesystem::path& dir, int players, int seconds)
{
    std::printf("%s\n", name);
    ServerLog log;
    StorageSettings seeding;
    seeding.durable = false;
    {
        auto store = OpenStorage(db, log, seeding);
        if (!store)
            return;
        const auto start = Clock::now();
        if (!Seed(*store, players, 8)) {
            std::printf("  seeding failed\n");
            return;
        }
        std::printf("  seeded %d players in %.1f s\n", players,
                    std::chrono::duration<double>(Clock::now() - start).count());
    }
    {
        auto store = OpenStorage(db, log);
        if (!store)
            return;
        TimeInsideServer(*store, players);
    }
    int port = -1;
    const pid_t server = StartServer(db, port);
    if (server <= 0 || port <= 0) {
        std::printf("  server did not start\n");
        return;
    }
    Drive(port, "readRankList", kReadScript, dir, players, seconds, 8);
    Drive(port, "UpdateRank", kPostScript, dir, players, seconds, 8);
    // Durable commits are shared by the writes that wait together, so more clients, more writes.
    Drive(port, "UpdateRank", kPostScript, dir, players, seconds, 64);
    PrintMemory(server);
    DriveBesideHostile(port, kReadScript, dir, players, seconds, server);
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
}

// The same load on the PHP peer, for the side-by-side comparison.
void RunPhpPeer(const std::filesystem::path& dir, int players, int seconds)
{
    std::printf("PHP 8.2-FPM + PDO-SQLite peer (nginx, 16 workers)\n");
    std::mt19937 rng(1);
    mgbench::PhpPeer peer;
    std::string why;
    const auto start = Clock::now();
    if (!peer.Start(
            dir, players, [&](int) { return RandomRecord(rng); }, why)) {
        std::printf("  skipped: %s\n", why.c_str());
        return;
    }
    std::printf("  seeded %d players in %.1f s\n", players,
                std::chrono::duration<double>(Clock::now() - start).count());
    Drive(peer.Port(), "readRankList", kReadScript, dir, players, seconds, 8);
    Drive(peer.Port(), "UpdateRank", kPostScript, dir, players, seconds, 8);
    Drive(peer.Port(), "UpdateRank", kPostScript, dir, players, seconds, 64);
    DriveBesideHostile(peer.Port(), kReadScript, dir, players, seconds);
}

void RunPostgres(const std::filesystem::path& dir, int players, int seconds)
{
    auto& pg = mg::test::PostgresCluster::Shared();
    if (!pg.Ok())
        std::printf("PostgreSQL\n  skipped: %s\n", pg.Error().c_str());
    else if (const std::string uri = pg.CreateDatabase(); !uri.empty())
        RunBackend("PostgreSQL", uri, dir, players, seconds);
}

}  // namespace

int main(int argc, char** argv)
{
    // `make bench` passes benchmark-library flags to every bench; they are not ours.
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i)
        if (!std::string_view(argv[i]).starts_with("--"))
            args.emplace_back(argv[i]);
    const int players = args.size() > 0 ? std::max(1, std::atoi(args[0].c_str())) : 100000;
    const int seconds = args.size() > 1 ? std::max(1, std::atoi(args[1].c_str())) : 5;
    std::signal(SIGPIPE, SIG_IGN);
    // The hostile clients hold thousands of sockets.
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) == 0) {
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
    }
    const auto wanted = [&](const char* store) {
        return args.size() <= 2 || std::find(args.begin() + 2, args.end(), store) != args.end();
    };

    const auto dir = std::filesystem::temp_directory_path() / ("mg-server-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    if (wanted("sqlite"))
        RunBackend("SQLite", "sqlite:" + (dir / "bench.db").string(), dir, players, seconds);
    if (wanted("php"))
        RunPhpPeer(dir, players, seconds);

    if (wanted("postgresql"))
        RunPostgres(dir, players, seconds);
    std::filesystem::remove_all(dir);
    return 0;
}
