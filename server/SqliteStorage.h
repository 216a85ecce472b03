#pragma once
// The embedded back end: one SQLite file in WAL mode. Reads use a pool of connections, one per busy
// request thread, and never wait for writers; writes go through one writer thread that commits
// them in groups (SqliteWriter.h), so fsync-per-commit durability does not cap the write rate.
// Ranks and boards come from memory (RankBoards.h), kept by the writer after each commit: one
// server process owns the file.
#include "server/ConnectionPool.h"
#include "server/Storage.h"

#include <memory>
#include <string>

namespace mg::server {

class RankBoards;
struct BoardRow;
class SqliteCheckpointer;
class SqliteConnection;
class SqliteWriter;

class SqliteStorage final : public Storage {
public:
    // nullptr when the file cannot be opened or its schema is not usable; the reason is logged.
    static std::unique_ptr<SqliteStorage> Open(const std::string& path, ServerLog& log,
                                               const StorageSettings& settings = {});
    ~SqliteStorage() override;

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
    SqliteStorage(std::string path, ServerLog& log, const StorageSettings& settings);
    std::unique_ptr<SqliteConnection> Connect(int cacheKiB);
    bool QuickCheck();
    // The boards in memory are only right while this process is the file's one writer.
    bool LockFile();
    bool Migrate();
    bool LoadDay(int32_t day, std::vector<BoardRow>& rows);
    bool PreloadLatestDay();

    std::string m_Path;
    ServerLog& m_Log;
    StorageSettings m_Settings;
    ConnectionPool<SqliteConnection> m_Pool;
    std::unique_ptr<RankBoards> m_Boards;
    std::unique_ptr<SqliteCheckpointer> m_Checkpointer;  // outlives the writer, whose commits it watches
    std::unique_ptr<SqliteWriter> m_Writer;
    int m_LockFd = -1;
};

}  // namespace mg::server
