#include "bench/server/PhpPeer.h"

#include "bench/server/Pinned.h"
#include "server/ServerClock.h"

#include <netinet/in.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

namespace mgbench {

namespace {

const char* const kFpm = "/usr/sbin/php-fpm8.2";
const char* const kNginx = "/usr/sbin/nginx";

void Write(const std::filesystem::path& path, const std::string& text) { std::ofstream(path) << text; }

int FreePort()
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof addr;
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &size);
    close(fd);
    return ntohs(addr.sin_port);
}

bool Accepts(int port)
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool ok = connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    close(fd);
    return ok;
}

bool Seed(const std::filesystem::path& db, const std::filesystem::path& schema, int players,
          const PhpPeer::RecordOf& recordOf)
{
    std::stringstream sql;
    sql << std::ifstream(schema).rdbuf();
    sqlite3* c = nullptr;
    bool ok = sqlite3_open(db.c_str(), &c) == SQLITE_OK &&
              sqlite3_exec(c, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr) == SQLITE_OK &&
              sqlite3_exec(c, sql.str().c_str(), nullptr, nullptr, nullptr) == SQLITE_OK &&
              sqlite3_exec(c, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_stmt* account = nullptr;
    sqlite3_stmt* entry = nullptr;
    ok = ok &&
         sqlite3_prepare_v2(c, "INSERT INTO accounts (account_id, device_id, name, name_key) VALUES (?1, ?2, ?3, ?3)",
                            -1, &account, nullptr) == SQLITE_OK &&
         sqlite3_prepare_v2(c, "INSERT INTO rank_entries VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)", -1, &entry,
                            nullptr) == SQLITE_OK;
    const int day = mg::server::SystemClock().Now().day;
    for (int i = 0; ok && i < players; ++i) {
        const std::string device = "bench-device-" + std::to_string(i), name = "p" + std::to_string(i);
        const auto r = recordOf(i);
        sqlite3_bind_int(account, 1, i + 1);
        sqlite3_bind_text(account, 2, device.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(account, 3, name.c_str(), -1, SQLITE_TRANSIENT);
        const int values[] = {day, i + 1, 0, r.tank, r.tier, r.score, r.wave, r.kills, r.time};
        for (int k = 0; k < 9; ++k)
            sqlite3_bind_int(entry, k + 1, values[k]);
        sqlite3_bind_text(entry, 3, name.c_str(), -1, SQLITE_TRANSIENT);
        ok = sqlite3_step(account) == SQLITE_DONE && sqlite3_step(entry) == SQLITE_DONE;
        sqlite3_reset(account);
        sqlite3_reset(entry);
    }
    sqlite3_finalize(account);
    sqlite3_finalize(entry);
    ok = ok && sqlite3_exec(c, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(c);
    return ok;
}

}  // namespace

bool PhpPeer::Start(const std::filesystem::path& dir, int players, const RecordOf& recordOf, std::string& why)
{
    if (access(kFpm, X_OK) != 0 || access(kNginx, X_OK) != 0) {
        why = "php8.2-fpm or nginx is not installed (scripts/bootstrap installs them)";
        return false;
    }
    const std::filesystem::path php = std::filesystem::path(MG_SOURCE_DIR) / "bench/server/php";
    const auto peer = dir / "php-peer";
    std::filesystem::create_directories(peer / "tmp");
    if (!Seed(peer / "php.db", php / "schema.sql", players, recordOf)) {
        why = "seeding its database failed";
        return false;
    }
    m_Port = FreePort();
    Write(peer / "fpm.conf", "[global]\nerror_log = " + (peer / "fpm.log").string() +
                                 "\ndaemonize = no\n[www]\nlisten = " + (peer / "fpm.sock").string() +
                                 "\npm = static\npm.max_children = 16\nenv[MG_PHP_DB] = " + (peer / "php.db").string() +
                                 "\n");
    Write(peer / "nginx.conf",
          "worker_processes 1;\ndaemon off;\nmaster_process off;\npid " + (peer / "nginx.pid").string() +
              ";\nerror_log " + (peer / "nginx.log").string() +
              ";\nevents { worker_connections 4096; }\nhttp {\n access_log off;\n client_body_temp_path " +
              (peer / "tmp").string() + ";\n fastcgi_temp_path " + (peer / "tmp").string() +
              ";\n keepalive_requests 1000000;\n upstream fpm { server unix:" + (peer / "fpm.sock").string() +
              "; keepalive 16; }\n server {\n  listen 127.0.0.1:" + std::to_string(m_Port) + ";\n  root " +
              php.string() +
              ";\n  location ~ \\.php$ {\n   fastcgi_pass fpm;\n   fastcgi_keep_conn on;\n"
              "   include /etc/nginx/fastcgi_params;\n"
              "   fastcgi_param SCRIPT_FILENAME $document_root$fastcgi_script_name;\n  }\n }\n}\n");
    m_Fpm = SpawnPinned({kFpm, "-F", "-R", "-y", (peer / "fpm.conf").string()});
    m_Nginx = SpawnPinned(
        {kNginx, "-c", (peer / "nginx.conf").string(), "-p", peer.string(), "-e", (peer / "nginx.log").string()});
    for (int i = 0; i < 100 && !Accepts(m_Port); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (!Accepts(m_Port)) {
        why = "nginx did not come up (see " + (peer / "nginx.log").string() + ")";
        return false;
    }
    return true;
}

PhpPeer::~PhpPeer()
{
    for (const pid_t pid : {m_Nginx, m_Fpm})
        if (pid > 0) {
            kill(pid, SIGQUIT);
            waitpid(pid, nullptr, 0);
        }
}

}  // namespace mgbench
