#pragma once
// The shared back end: PostgreSQL, reached with a libpq connection string. Several servers may use
// one database; all coordination is in the database (row locks, unique keys), none in the process.
// Rank posts go in batches (PostgresRankWriter.h).
#include "server/ConnectionPool.h"
#include "server/Storage.h"

#include <memory>
#include <string>

namespace mg::server {

class PgConnection;
class PostgresRankWriter;

class PostgresStorage final : public Storage {
public:
    // nullptr when the database cannot be reached or its schema is not usable; the reason is logged.
    static std::unique_ptr<PostgresStorage> Open(const std::string& conninfo, ServerLog& log,
                                                 const StorageSettings& settings = {});
    ~PostgresStorage() override;

    void RecordLogin(const LoginReport& login, const ServerTime& now, Then<bool> done) override;
    void AppendLedger(std::string_view deviceId, const LedgerEntry& entry, const ServerTime& now,
                      Then<bool> done) override;
    void RegisterName(std::string_view deviceId, std::string_view name, std::string_view nameKey, const ServerTime& now,
                      Then<NameResult> done) override;
    void PostRank(std::string_view deviceId, int32_t day, const RankRecord& record, const ServerTime& now,
                  Then<RankPostResult> done) override;
    std::optional<RankRow> ReadOwnRow(std::string_view deviceId, int32_t day, RankOrder order) override;
    std::optional<std::vector<RankRow>> ReadTop(int32_t day, RankOrder order, int32_t limit) override;
    bool PruneRanksBefore(int32_t day) override;
    bool Ping() override;
    bool ProbeWrite() override;
    std::optional<AccountInfo> ReadAccount(std::string_view deviceId) override;
    std::optional<std::vector<LedgerEntry>> ReadLedger(std::string_view deviceId) override;
    std::optional<int32_t> SchemaVersion() override;

private:
    PostgresStorage(std::string conninfo, ServerLog& log, const StorageSettings& settings);
    std::unique_ptr<PgConnection> Connect();
    bool Migrate();
    // One statement on a pooled connection; a connection that failed it is dropped.
    bool RunAlone(const char* sql);

    std::string m_Conninfo;
    ServerLog& m_Log;
    ConnectionPool<PgConnection> m_Pool;
    std::unique_ptr<PostgresRankWriter> m_Ranks;  // uses the pool, so goes first
};

}  // namespace mg::server
