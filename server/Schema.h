#pragma once
// The one schema both back ends share, as numbered migrations. A store applies, in one
// transaction each, every migration above the version it finds, so a database made by an older
// server is brought up to date on start and a newer one is refused.
#include <vector>

namespace mg::server {

enum class SqlDialect { Sqlite, Postgres };

struct Migration {
    int version = 0;
    std::vector<const char*> sqlite;
    std::vector<const char*> postgres;
};

const std::vector<Migration>& Migrations();
int LatestSchemaVersion();

}  // namespace mg::server
