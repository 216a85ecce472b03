/*
 * Runs a private PostgreSQL server for the tests by calling initdb and pg_ctl as child processes.
 * The first use of Shared finds the installed programs, sweeps directories of dead processes,
 * fills a temp directory of its own and starts the server on it. CreateDatabase then makes
 * databases over libpq, while Pause and Resume stop and start the same data directory with the
 * options Start chose. Stop deletes the directory, and an exit handler calls it. A start that
 * fails leaves m_Ok false and its reason in m_Error.
 */
#include "tests/server/PostgresCluster.h"

#include <libpq-fe.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <vector>

namespace fs = std::filesystem;

namespace mg::test {

namespace {

constexpr const char* kPrefix = "mg-pg-";

// Picks the highest version that has both programs, or returns an empty string. Versions are
// compared as numbers, because as text "9" would sort after "15". With the error code, a directory
// that does not exist gives an empty loop instead of an exception.
std::string FindBinDir()
{
    std::string best;
    int bestVersion = -1;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator("/usr/lib/postgresql", ec)) {
        const fs::path bin = entry.path() / "bin";
        const int version = std::atoi(entry.path().filename().c_str());  // "15"
        if (version > bestVersion && fs::exists(bin / "initdb") && fs::exists(bin / "pg_ctl")) {
            best = bin.string();
            bestVersion = version;
        }
    }
    return best;
}

bool IsRoot() { return geteuid() == 0; }

// Runs argv (no shell), as the postgres user when we are root; output goes to logFile.
int RunProgram(std::vector<std::string> argv, const std::string& logFile)
{
    if (IsRoot())
        argv.insert(argv.begin(), {"runuser", "-u", "postgres", "--"});
    // Everything the child needs is made before fork: other threads may hold the allocator's lock.
    std::vector<char*> args;
    // These pointers refer to the strings inside argv, so argv must not change from here on. The
    // runuser prefix is therefore inserted first.
    for (auto& a : argv)
        args.push_back(a.data());
    args.push_back(nullptr);
    const pid_t pid = fork();
    if (pid < 0)
        return -1;
    if (pid == 0) {
        const int fd = open(logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (fd >= 0) {
            dup2(fd, 1);
            dup2(fd, 2);
            close(fd);
        }
        const int devnull = open("/dev/null", O_RDONLY);
        if (devnull >= 0)
            dup2(devnull, 0);
        execvp(args[0], args.data());
        // _exit skips the exit handlers inherited from the parent; a plain exit could run
        // StopSharedAtExit in the child and stop the parent's cluster.
        _exit(127);
    }
    int status = 0;
    // A signal can interrupt the wait. Without the retry, the zeroed status would read as exit
    // code 0 while the child still runs.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Binds to port 0 so that the kernel picks a free port, reads the number back and releases it for
// the server. Returns 0 on failure.
int FreePort()
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return 0;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    int port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
        port = ntohs(addr.sin_port);
    close(fd);
    return port;
}

std::string ReadTail(const std::string& file)
{
    std::ifstream in(file);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return text.size() > 600 ? text.substr(text.size() - 600) : text;
}

void StopAndRemove(const std::string& binDir, const std::string& dir)
{
    // The server has to be down before its files go. Immediate mode skips the orderly shutdown,
    // which costs nothing for data that is deleted next.
    if (fs::exists(fs::path(dir) / "data" / "postmaster.pid"))
        RunProgram({binDir + "/pg_ctl", "-D", dir + "/data", "-m", "immediate", "-w", "stop"}, "/dev/null");
    std::error_code ec;
    fs::remove_all(dir, ec);
}

// Clusters whose test process died without stopping them.
void SweepAbandoned(const std::string& binDir)
{
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(fs::temp_directory_path(), ec)) {
        if (!entry.path().filename().string().starts_with(kPrefix))
            continue;
        std::ifstream in(entry.path() / "owner.pid");
        long owner = 0;
        // A directory without a readable pid is left alone: another process may have just made it
        // and not yet written the file.
        if (!(in >> owner) || owner <= 0)
            continue;
        // Signal 0 only asks whether the process exists. EPERM would mean that it is alive under
        // another user, so ESRCH alone counts as dead.
        if (kill(static_cast<pid_t>(owner), 0) != 0 && errno == ESRCH)
            StopAndRemove(binDir, entry.path().string());
    }
}

void StopSharedAtExit() { PostgresCluster::Shared().Stop(); }

}  // namespace

bool PostgresRequired()
{
    const char* ci = std::getenv("CI");
    return ci && std::string(ci) == "true";
}

PostgresCluster& PostgresCluster::Shared()
{
    // The object is never deleted, so its destructor does not run at exit; the registered handler
    // stops the server instead.
    static PostgresCluster* cluster = [] {
        auto* c = new PostgresCluster();
        std::atexit(StopSharedAtExit);
        return c;
    }();
    return *cluster;
}

PostgresCluster::PostgresCluster() { m_Ok = Start(); }

PostgresCluster::~PostgresCluster() { Stop(); }

bool PostgresCluster::Start()
{
    m_BinDir = FindBinDir();
    if (m_BinDir.empty()) {
        m_Error = "no initdb/pg_ctl under /usr/lib/postgresql/*/bin (scripts/bootstrap installs them)";
        return false;
    }
    SweepAbandoned(m_BinDir);
    std::string templ = (fs::temp_directory_path() / (std::string(kPrefix) + "XXXXXX")).string();
    // mkdtemp replaces the X's in place, so templ holds the real path afterwards.
    if (!mkdtemp(templ.data())) {
        m_Error = "cannot make a temp dir";
        return false;
    }
    m_Dir = templ;
    // Written before the slow steps, so that a later run can sweep the directory even if this
    // process dies during initdb.
    std::ofstream(m_Dir + "/owner.pid") << getpid() << "\n";
    if (IsRoot()) {
        const passwd* pw = getpwnam("postgres");
        if (!pw || chown(m_Dir.c_str(), pw->pw_uid, pw->pw_gid) != 0) {
            m_Error = "running as root but there is no postgres user to run the cluster";
            return false;
        }
    }
    const std::string log = m_Dir + "/initdb.log";
    if (RunProgram({m_BinDir + "/initdb", "-D", m_Dir + "/data", "-U", "postgres", "-A", "trust", "-E", "UTF8",
                    "--locale=C", "--no-sync"},
                   "/dev/null") != 0) {
        m_Error = "initdb failed in " + m_Dir;
        return false;
    }
    // Another test process may take the port between the probe and the start: try a few.
    for (int attempt = 0; attempt < 5; ++attempt) {
        m_Port = FreePort();
        // Kept in a member because Resume passes the same options, which is how the port survives
        // a Pause. The socket goes into the cluster's own directory, and the settings that are off
        // trade crash durability for speed.
        m_Options = "-p " + std::to_string(m_Port) + " -k " + m_Dir +
                    " -c listen_addresses=127.0.0.1 -c fsync=off -c synchronous_commit=off"
                    " -c full_page_writes=off -c max_connections=200";
        if (Resume())
            return true;
    }
    m_Error = "pg_ctl start failed: " + ReadTail(m_Dir + "/data/server.log");
    return false;
}

std::string PostgresCluster::CreateDatabase()
{
    if (!m_Ok)
        return {};
    static std::mutex mutex;
    // Guards the database counter and m_Error when several threads ask at once.
    std::lock_guard lock(mutex);
    const std::string base = "postgresql://postgres@127.0.0.1:" + std::to_string(m_Port) + "/";
    const std::string name = "mg_test_" + std::to_string(++m_Databases);
    PGconn* conn = PQconnectdb((base + "postgres").c_str());
    std::string uri;
    if (PQstatus(conn) == CONNECTION_OK) {
        PGresult* r = PQexec(conn, ("CREATE DATABASE " + name).c_str());  // our own fixed name
        if (PQresultStatus(r) == PGRES_COMMAND_OK)
            uri = base + name;
        else
            m_Error = PQresultErrorMessage(r);
        PQclear(r);
    } else {
        m_Error = PQerrorMessage(conn);
    }
    // libpq requires this after a failed connection too. The error text belongs to conn, so it is
    // copied into m_Error first.
    PQfinish(conn);
    return uri;
}

bool PostgresCluster::Pause()
{
    // Fast mode disconnects the clients but shuts down in order, so the data is there for Resume.
    return !m_Dir.empty() &&
           RunProgram({m_BinDir + "/pg_ctl", "-D", m_Dir + "/data", "-m", "fast", "-w", "stop"}, "/dev/null") == 0;
}

bool PostgresCluster::Resume()
{
    return !m_Dir.empty() && RunProgram({m_BinDir + "/pg_ctl", "-D", m_Dir + "/data", "-l", m_Dir + "/data/server.log",
                                         "-w", "-t", "60", "-o", m_Options, "start"},
                                        "/dev/null") == 0;
}

void PostgresCluster::Stop()
{
    if (m_Dir.empty())
        return;
    StopAndRemove(m_BinDir, m_Dir);
    // An empty m_Dir turns a second Stop into a no-op and makes Pause and Resume return false.
    m_Dir.clear();
    m_Ok = false;
}

}  // namespace mg::test
