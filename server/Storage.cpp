/*
 * Picks the storage back end from the prefix of the target string and leaves the opening to that
 * back end.
 */
#include "server/Storage.h"

#include "server/PostgresStorage.h"
#include "server/ServerLog.h"
#include "server/SqliteStorage.h"

namespace mg::server {

std::unique_ptr<Storage> OpenStorage(std::string_view target, ServerLog& log, const StorageSettings& settings)
{
    // The 7 characters of the prefix are cut off: sqlite:data/game.db opens data/game.db, while
    // PostgreSQL gets its whole URL.
    if (target.starts_with("sqlite:"))
        return SqliteStorage::Open(std::string(target.substr(7)), log, settings);
    if (target.starts_with("postgresql://") || target.starts_with("postgres://"))
        return PostgresStorage::Open(std::string(target), log, settings);
    // Only the scheme: a mistyped connection string may carry a password.
    log.Error("storage", "unknown database kind \"" + std::string(target.substr(0, target.find(':'))) +
                             "\" (expected sqlite:PATH or postgresql://...)");
    return nullptr;
}

}  // namespace mg::server
