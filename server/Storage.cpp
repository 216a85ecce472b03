/*
 * Turns the callback writes into waiting ones and picks the back end from the target's prefix.
 * Each waiting form calls the overload that takes `done` through Await and returns what the
 * callback delivers, so it works the same for either back end.
 */
#include "server/Storage.h"

#include "server/PostgresStorage.h"
#include "server/ServerLog.h"
#include "server/SqliteStorage.h"

namespace mg::server {

bool Storage::RecordLogin(const LoginReport& login, const ServerTime& now)
{
    // Capturing by reference holds because Await returns only after `done` has run. Calling this
    // from the thread that is to run `done` would block forever.
    return Await<bool>([&](Then<bool> done) { RecordLogin(login, now, std::move(done)); });
}

bool Storage::AppendLedger(std::string_view deviceId, const LedgerEntry& entry, const ServerTime& now)
{
    return Await<bool>([&](Then<bool> done) { AppendLedger(deviceId, entry, now, std::move(done)); });
}

NameResult Storage::RegisterName(std::string_view deviceId, std::string_view name, std::string_view nameKey,
                                 const ServerTime& now)
{
    return Await<NameResult>(
        [&](Then<NameResult> done) { RegisterName(deviceId, name, nameKey, now, std::move(done)); });
}

RankPostResult Storage::PostRank(std::string_view deviceId, int32_t day, const RankRecord& record,
                                 const ServerTime& now)
{
    return Await<RankPostResult>(
        [&](Then<RankPostResult> done) { PostRank(deviceId, day, record, now, std::move(done)); });
}

std::unique_ptr<Storage> OpenStorage(std::string_view target, ServerLog& log, const StorageSettings& settings)
{
    // The path is what follows the 7-character prefix: "sqlite:data/a.db" opens "data/a.db".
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
