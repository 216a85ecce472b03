#pragma once
// What the game server records, behind one interface with a SQLite and a PostgreSQL back end.
// Every operation is thread-safe and keeps no state between calls beyond connection pools and
// prepared statements; a false / Failed / nullopt result means the store could not be reached or
// refused the work, and the request is answered with HTTP 503.
//
// The script writes report through a callback: a back end that queues them (SQLite's writer, the
// PostgreSQL rank batches) returns at once and answers from the thread that made the write
// durable, so no request thread waits for a disk. Each also has a waiting form.
#include "server/RankKey.h"
#include "server/ServerClock.h"
#include "server/Then.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mg::server {

class ServerLog;

struct LoginReport {
    std::string deviceId;
    std::string version;
    int32_t count = 0;
    std::string device;
};

enum class LedgerKind : int32_t {
    Money = 1,
    Ad = 2,
    InterstitialAd = 3,
    Attendance = 4,
    Play = 5,
};

// One report as the client sent it; type and amount are absent for the kinds that carry none.
struct LedgerEntry {
    LedgerKind kind = LedgerKind::Play;
    std::optional<int32_t> type;
    std::optional<int32_t> amount;
    int64_t unixMicros = 0;  // filled in by the store on reads
    int32_t day = 0;
};

enum class NameResult { Accepted, Taken, Failed };
enum class RankPostResult { Stored, NoName, Failed };

struct RankRecord {
    int32_t tank = 0;
    int32_t tier = 0;
    int32_t score = 0;
    int32_t wave = 0;
    int32_t kills = 0;
    int32_t time = 0;
};

struct RankRow {
    int64_t rank = 0;  // 0: not on this board
    std::string name;
    RankRecord record;
};

struct AccountInfo {
    std::string deviceId;
    std::optional<std::string> name;
    std::optional<int64_t> firstLoginMicros;
    std::optional<int64_t> lastLoginMicros;
    std::optional<std::string> version;
    std::optional<int32_t> count;
    std::optional<std::string> device;
};

class Storage {
public:
    virtual ~Storage() = default;

    virtual void RecordLogin(const LoginReport& login, const ServerTime& now, Then<bool> done) = 0;
    virtual void AppendLedger(std::string_view deviceId, const LedgerEntry& entry, const ServerTime& now,
                              Then<bool> done) = 0;
    // nameKey is the case-folded name that must be unique among all accounts.
    virtual void RegisterName(std::string_view deviceId, std::string_view name, std::string_view nameKey,
                              const ServerTime& now, Then<NameResult> done) = 0;
    // Replaces the account's record of `day`.
    virtual void PostRank(std::string_view deviceId, int32_t day, const RankRecord& record, const ServerTime& now,
                          Then<RankPostResult> done) = 0;

    bool RecordLogin(const LoginReport& login, const ServerTime& now);
    bool AppendLedger(std::string_view deviceId, const LedgerEntry& entry, const ServerTime& now);
    NameResult RegisterName(std::string_view deviceId, std::string_view name, std::string_view nameKey,
                            const ServerTime& now);
    RankPostResult PostRank(std::string_view deviceId, int32_t day, const RankRecord& record, const ServerTime& now);
    // The asking player's row of `day` in `order` (rank 0 and zeros when they have none).
    virtual std::optional<RankRow> ReadOwnRow(std::string_view deviceId, int32_t day, RankOrder order) = 0;
    // The best `limit` rows of `day`, ranks 1..limit.
    virtual std::optional<std::vector<RankRow>> ReadTop(int32_t day, RankOrder order, int32_t limit) = 0;
    // Deletes the rank records of every day before `day`. The ledger is kept whole.
    virtual bool PruneRanksBefore(int32_t day) = 0;
    // True when the store answers a read.
    virtual bool Ping() = 0;
    // One small durable write on the path the scripts' writes take, for health checks after a
    // failed write (a full disk leaves reads working).
    virtual bool ProbeWrite() = 0;

    // For operators and tests.
    virtual std::optional<AccountInfo> ReadAccount(std::string_view deviceId) = 0;
    virtual std::optional<std::vector<LedgerEntry>> ReadLedger(std::string_view deviceId) = 0;
    virtual std::optional<int32_t> SchemaVersion() = 0;
};

struct StorageSettings {
    // SQLite: fsync each commit (synchronous=FULL) instead of only at checkpoints. Off only for
    // bulk loading.
    bool durable = true;
    int maxConnections = 16;
    // SQLite: take the file for this process alone (the server does: its boards in memory are only
    // right while it is the one writer). Tools and tests that only read may open it alongside.
    bool exclusive = false;
};

// "sqlite:PATH" or "postgresql://..." / "postgres://..."; nullptr after logging why not.
std::unique_ptr<Storage> OpenStorage(std::string_view target, ServerLog& log, const StorageSettings& settings = {});

}  // namespace mg::server
