#pragma once
// The PHP peer of the server, for side-by-side numbers: the nine scripts in PHP 8.2 on PDO-SQLite
// (bench/server/php, written from server/README.md), run by php-fpm behind nginx, both pinned to
// one core as the server is. Its board is seeded straight into its own database.
#include "server/Storage.h"

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string>

namespace mgbench {

class PhpPeer {
public:
    using RecordOf = std::function<mg::server::RankRecord(int player)>;

    PhpPeer() = default;
    ~PhpPeer();  // stops php-fpm and nginx
    PhpPeer(const PhpPeer&) = delete;
    PhpPeer& operator=(const PhpPeer&) = delete;

    // Seeds `players` ranked players of today and starts serving; false with the reason when php-fpm
    // or nginx is missing or does not come up.
    bool Start(const std::filesystem::path& dir, int players, const RecordOf& recordOf, std::string& why);
    int Port() const { return m_Port; }
    pid_t Pid() const { return m_Fpm; }

private:
    pid_t m_Fpm = -1;
    pid_t m_Nginx = -1;
    int m_Port = 0;
};

}  // namespace mgbench
