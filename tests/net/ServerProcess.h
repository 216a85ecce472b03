#pragma once
// A mossgrove-server child on a free loopback port with its SQLite store in a folder, ready once
// GET /healthz answers; stopped with SIGTERM when this goes.
#include "server/ServerLog.h"
#include "server/Storage.h"

#include <filesystem>
#include <memory>
#include <string>
#include <sys/types.h>

namespace mgtest {

class ServerProcess {
public:
    explicit ServerProcess(const std::filesystem::path& folder);
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    bool Ready() const { return m_Port > 0; }
    // "http://127.0.0.1:<port>/mossgrove/"
    std::string BaseUrl() const;
    std::string Log() const;
    // The server's own store, opened beside it, to see what the requests left there (null when it
    // cannot be opened).
    mg::server::Storage* Store();

private:
    std::filesystem::path m_Folder;
    pid_t m_Pid = -1;
    int m_Port = 0;
    mg::server::ServerLog m_StoreLog{[](std::string_view) {}};
    std::unique_ptr<mg::server::Storage> m_Store;
};

}  // namespace mgtest
