/*
 * Keeps accounts, names, ledger entries and daily rankings in PostgreSQL through pooled libpq
 * connections. Opening brings the schema up to date first and then starts the batch writer for
 * rank posts, which shares the same pool. Logins, ledger entries and names are written on the
 * caller's thread, so their callbacks have run by the time the method returns; rank posts are
 * queued instead and answered later from a batch thread. Reads return nullopt when the database
 * fails, which keeps a failure apart from an empty ranking or ledger.
 */
#include "server/PostgresStorage.h"

#include "server/PgConnection.h"
#include "server/PostgresRankWriter.h"
#include "server/RankSql.h"
#include "server/Schema.h"
#include "server/ServerLog.h"

#include <array>
#include <cstdlib>
#include <unordered_map>

namespace mg::server {

namespace {

// Reads six adjacent columns starting at `first`, so a query must select tank, tier, score, wave,
// kills and play time in exactly this order. Both callers pass 1, because column 0 holds the name.
RankRecord RecordAt(const PGresult* r, int row, int first)
{
    RankRecord rec;
    rec.tank = static_cast<int32_t>(IntAt(r, row, first));
    rec.tier = static_cast<int32_t>(IntAt(r, row, first + 1));
    rec.score = static_cast<int32_t>(IntAt(r, row, first + 2));
    rec.wave = static_cast<int32_t>(IntAt(r, row, first + 3));
    rec.kills = static_cast<int32_t>(IntAt(r, row, first + 4));
    rec.time = static_cast<int32_t>(IntAt(r, row, first + 5));
    return rec;
}

// An existing account makes this succeed with no row inserted, so its created_us keeps the time of
// the first call. Two servers inserting the same device at once both succeed too.
const char* const kEnsureAccount =
    "INSERT INTO accounts (device_id, created_us) VALUES ($1, $2) ON CONFLICT (device_id) DO NOTHING";

// The texts are built once, on the first call, and the returned reference stays valid afterwards.
// The enum value is the array index, so the entries must stand in the numeric order of RankOrder.
const std::string& OwnSql(RankOrder order)
{
    static const std::array<std::string, 3> kSql{OwnRowSql(RankOrder::Score, SqlDialect::Postgres),
                                                 OwnRowSql(RankOrder::Wave, SqlDialect::Postgres),
                                                 OwnRowSql(RankOrder::Kills, SqlDialect::Postgres)};
    return kSql[static_cast<std::size_t>(order)];
}

const std::string& TopSql(RankOrder order)
{
    static const std::array<std::string, 3> kSql{TopRowsSql(RankOrder::Score, SqlDialect::Postgres),
                                                 TopRowsSql(RankOrder::Wave, SqlDialect::Postgres),
                                                 TopRowsSql(RankOrder::Kills, SqlDialect::Postgres)};
    return kSql[static_cast<std::size_t>(order)];
}

}  // namespace

// The pool's factory captures `this` and reads m_Conninfo and m_Log, so those two must stay
// declared ahead of m_Pool, and the object must not change its address.
PostgresStorage::PostgresStorage(std::string conninfo, ServerLog& log, const StorageSettings& settings)
    : m_Conninfo(std::move(conninfo)),
      m_Log(log),
      m_Pool([this] { return Connect(); }, static_cast<std::size_t>(settings.maxConnections))
{
}

// Defined here because the header only forward-declares the types held by its smart pointers.
// Members go in reverse order: m_Ranks first, whose destructor finishes the queued posts and joins
// its threads while the pool still exists.
PostgresStorage::~PostgresStorage() = default;

std::unique_ptr<PostgresStorage> PostgresStorage::Open(const std::string& conninfo, ServerLog& log,
                                                       const StorageSettings& settings)
{
    std::unique_ptr<PostgresStorage> storage(new PostgresStorage(conninfo, log, settings));
    // Must come before the writer is created, since its threads use tables that the migrations set
    // up.
    if (!storage->Migrate())
        return nullptr;
    storage->m_Ranks = std::make_unique<PostgresRankWriter>(storage->m_Pool);
    return storage;
}

std::unique_ptr<PgConnection> PostgresStorage::Connect()
{
    PGconn* conn = PQconnectdb(m_Conninfo.c_str());
    // libpq returns null only when it cannot allocate; a refused connection still yields an object
    // that carries the error text and has to be freed.
    if (!conn || PQstatus(conn) != CONNECTION_OK) {
        // The message names host and port, never the password.
        std::string why = conn ? PQerrorMessage(conn) : "out of memory";
        while (!why.empty() && why.back() == '\n')
            why.pop_back();
        m_Log.Error("postgresql", "cannot connect: " + why);
        // Frees the message buffer as well, which is why the text was copied into `why` before. A
        // null pointer is accepted.
        PQfinish(conn);
        return nullptr;
    }
    // Raising client_min_messages keeps out notices such as the one CREATE TABLE IF NOT EXISTS
    // sends when the table is already there.
    auto c = std::make_unique<PgConnection>(conn, m_Log);
    // The statements are simple and parameter-independent; re-planning each call costs more than it finds.
    if (!c->Exec("SET client_min_messages = warning") || !c->Exec("SET plan_cache_mode = force_generic_plan"))
        return nullptr;
    return c;
}

bool PostgresStorage::Migrate()
{
    auto c = m_Pool.Acquire();
    if (!c)
        return false;
    // The advisory lock lasts until this transaction ends, and it is taken before the CREATE TABLE
    // because concurrent IF NOT EXISTS creations can still collide. PostgreSQL rolls back schema
    // changes too, so a migration that fails half way leaves no partial schema.
    PgTransaction tx(c);
    // Servers starting together against one database migrate one at a time.
    if (!tx || !c->Exec("SELECT pg_advisory_xact_lock(7341502)") ||
        !c->Exec("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)"))
        return false;
    // Read after the lock is held, so versions committed by a server that migrated just before are
    // seen. An empty table counts as version 0.
    auto r = c->Run("SELECT COALESCE(MAX(version), 0) FROM schema_version", {});
    if (!r)
        return false;
    const int64_t current = IntAt(r.get(), 0, 0);
    if (current > LatestSchemaVersion()) {
        m_Log.Error("postgresql", "database has schema version " + std::to_string(current) +
                                      ", newer than this server's " + std::to_string(LatestSchemaVersion()));
        return false;
    }
    // One row is added per applied version: with current at 2 and migrations up to 4, versions 3
    // and 4 run and are recorded. They run in list order, so the list must be ascending.
    for (const auto& migration : Migrations()) {
        if (migration.version <= current)
            continue;
        for (const char* sql : migration.postgres)
            if (!c->Exec(sql))
                return false;
        if (!c->Run("INSERT INTO schema_version (version) VALUES ($1)", {P(int64_t{migration.version})}))
            return false;
    }
    return tx.Commit();
}

void PostgresStorage::RecordLogin(const LoginReport& login, const ServerTime& now, Then<bool> done)
{
    // Waits for the database on this thread, as the ledger and names do: these writes are few next
    // to the rank posts.
    done([&] {
        auto c = m_Pool.Acquire();
        if (!c)
            return false;
        // On a known device created_us is left alone and first_login_us is filled only if still
        // null, as for an account first created by a ledger entry. The count is replaced by the
        // reported one, not incremented.
        const bool ok = c->Run(R"(INSERT INTO accounts (device_id, created_us, first_login_us, last_login_us, version,
                                      login_count, device)
                                  VALUES ($1, $2, $2, $2, $3, $4, $5)
                                  ON CONFLICT (device_id) DO UPDATE SET
                                      first_login_us = COALESCE(accounts.first_login_us, EXCLUDED.first_login_us),
                                      last_login_us = EXCLUDED.last_login_us, version = EXCLUDED.version,
                                      login_count = EXCLUDED.login_count, device = EXCLUDED.device)",
                               {P(login.deviceId), P(now.unixMicros), P(login.version), P(int64_t{login.count}),
                                P(login.device)}) != nullptr;
        // A statement that merely failed leaves the connection usable; only a broken one is kept
        // from going back to the pool.
        if (!ok && c->Broken())
            c.MarkBroken();
        return ok;
    }());
}

void PostgresStorage::AppendLedger(std::string_view deviceId, const LedgerEntry& entry, const ServerTime& now,
                                   Then<bool> done)
{
    done([&] {
        auto c = m_Pool.Acquire();
        if (!c)
            return false;
        PgTransaction tx(c);
        // The insert below takes its account_id from the accounts table, so the account has to
        // exist first, even for a device that never reported a login.
        if (!tx || !c->Run(kEnsureAccount, {P(deviceId), P(now.unixMicros)}))
            return false;
        auto r = c->Run(R"(INSERT INTO ledger (account_id, kind, report_type, amount, at_us, day)
                           SELECT account_id, $2, $3, $4, $5, $6 FROM accounts WHERE device_id = $1)",
                        {P(deviceId), P(static_cast<int64_t>(entry.kind)), P(entry.type), P(entry.amount),
                         P(now.unixMicros), P(int64_t{now.day})});
        // INSERT ... SELECT also succeeds when it matches no account, so the row count is what
        // proves that the entry was written.
        if (!r || std::string_view(PQcmdTuples(r.get())) != "1")
            return false;
        return tx.Commit();
    }());
}

void PostgresStorage::RegisterName(std::string_view deviceId, std::string_view name, std::string_view nameKey,
                                   const ServerTime& now, Then<NameResult> done)
{
    done([&] {
        auto c = m_Pool.Acquire();
        if (!c)
            return NameResult::Failed;
        PgTransaction tx(c);
        if (!tx || !c->Run(kEnsureAccount, {P(deviceId), P(now.unixMicros)}))
            return NameResult::Failed;
        std::string state;
        // This locks the account row, which a rank batch also locks before reading names. A batch
        // therefore either sees the new name or has committed its entries before the next update
        // rewrites them.
        auto r = c->Run("UPDATE accounts SET name = $2, name_key = $3 WHERE device_id = $1",
                        {P(deviceId), P(name), P(nameKey)}, &state);
        // The failed statement has aborted the transaction, so nothing more can run in it, and an
        // account inserted just above is not kept either.
        if (!r) {
            if (state == "23505")  // unique_violation: another account holds the name
                return NameResult::Taken;
            m_Log.Error("postgresql", "register name failed with SQLSTATE " + state);
            return NameResult::Failed;
        }
        // Rank entries carry their own copy of the name, so those of all days are renamed in the
        // same transaction. Matching no entries is fine.
        if (!c->Run("UPDATE rank_entries SET name = $2"
                    " WHERE account_id = (SELECT account_id FROM accounts WHERE device_id = $1)",
                    {P(deviceId), P(name)}))
            return NameResult::Failed;
        return tx.Commit() ? NameResult::Accepted : NameResult::Failed;
    }());
}

void PostgresStorage::PostRank(std::string_view deviceId, int32_t day, const RankRecord& record, const ServerTime& now,
                               Then<RankPostResult> done)
{
    // Returns without waiting for the database. If the writer is already stopping, `done` is
    // called right here with Failed.
    m_Ranks->Post(deviceId, day, record, now, std::move(done));
}

std::optional<RankRow> PostgresStorage::ReadOwnRow(std::string_view deviceId, int32_t day, RankOrder order)
{
    auto c = m_Pool.Acquire();
    if (!c)
        return std::nullopt;
    auto r = c->Run(OwnSql(order), {P(deviceId), P(int64_t{day}), P(static_cast<int64_t>(order))});
    if (!r) {
        if (c->Broken())
            c.MarkBroken();
        return std::nullopt;
    }
    RankRow row;
    // An unknown device is not a failure: the caller gets a default row, not nullopt.
    if (PQntuples(r.get()) == 0)
        return row;
    row.name = PQgetvalue(r.get(), 0, 0);
    // Column 7 is null when the player has no record for the day; the row then carries the name
    // alone. Otherwise it is a zero-based position, so 0 becomes rank 1 and 41 becomes rank 42.
    if (!PQgetisnull(r.get(), 0, 7)) {
        row.record = RecordAt(r.get(), 0, 1);
        row.rank = IntAt(r.get(), 0, 7) + 1;
    }
    return row;
}

std::optional<std::vector<RankRow>> PostgresStorage::ReadTop(int32_t day, RankOrder order, int32_t limit)
{
    auto c = m_Pool.Acquire();
    if (!c)
        return std::nullopt;
    auto r = c->Run(TopSql(order), {P(int64_t{day}), P(int64_t{limit})});
    if (!r) {
        if (c->Broken())
            c.MarkBroken();
        return std::nullopt;
    }
    std::vector<RankRow> rows;
    const int n = PQntuples(r.get());
    rows.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        RankRow row;
        // The rank is just the position in the result, so it depends on the query's ordering, and
        // equal records get different ranks.
        row.rank = i + 1;
        row.name = PQgetvalue(r.get(), i, 0);
        row.record = RecordAt(r.get(), i, 1);
        rows.push_back(std::move(row));
    }
    return rows;
}

bool PostgresStorage::PruneRanksBefore(int32_t day)
{
    auto c = m_Pool.Acquire();
    if (!c)
        return false;
    // Entries and their counters go together, so the counters never describe entries that are
    // gone. The given day itself is kept.
    PgTransaction tx(c);
    return tx && c->Run("DELETE FROM rank_entries WHERE day < $1", {P(int64_t{day})}) &&
           c->Run("DELETE FROM rank_buckets WHERE day < $1", {P(int64_t{day})}) && tx.Commit();
}

// Assigning the version to itself changes no value but is a real write, so it fails on a read-only
// database where Ping would still succeed.
bool PostgresStorage::ProbeWrite() { return RunAlone("UPDATE schema_version SET version = version"); }

bool PostgresStorage::Ping() { return RunAlone("SELECT 1"); }

bool PostgresStorage::RunAlone(const char* sql)
{
    auto c = m_Pool.Acquire();
    if (!c)
        return false;
    if (c->Run(sql, {}))
        return true;
    // Dropped after any failure, so a later probe does not get the same connection again.
    c.MarkBroken();
    return false;
}

std::optional<AccountInfo> PostgresStorage::ReadAccount(std::string_view deviceId)
{
    auto c = m_Pool.Acquire();
    if (!c)
        return std::nullopt;
    auto r = c->Run(
        "SELECT name, first_login_us, last_login_us, version, login_count, device FROM accounts"
        " WHERE device_id = $1",
        {P(deviceId)});
    // An unknown device and a failed query both give nullopt here.
    if (!r || PQntuples(r.get()) != 1)
        return std::nullopt;
    const auto text = [&](int col) {
        return PQgetisnull(r.get(), 0, col) ? std::nullopt : std::optional<std::string>(PQgetvalue(r.get(), 0, col));
    };
    const auto number = [&](int col) {
        return PQgetisnull(r.get(), 0, col) ? std::nullopt : std::optional<int64_t>(IntAt(r.get(), 0, col));
    };
    AccountInfo info;
    info.deviceId = std::string(deviceId);
    info.name = text(0);
    info.firstLoginMicros = number(1);
    info.lastLoginMicros = number(2);
    info.version = text(3);
    // Null for an account that has not reported a login; the count then keeps its default.
    if (auto count = number(4))
        info.count = static_cast<int32_t>(*count);
    info.device = text(5);
    return info;
}

std::optional<std::vector<LedgerEntry>> PostgresStorage::ReadLedger(std::string_view deviceId)
{
    auto c = m_Pool.Acquire();
    if (!c)
        return std::nullopt;
    // entry_id order gives the entries in the order their ids were assigned. An unknown device
    // yields an empty list.
    auto r = c->Run(
        "SELECT l.kind, l.report_type, l.amount, l.at_us, l.day FROM ledger l"
        " JOIN accounts a ON a.account_id = l.account_id WHERE a.device_id = $1 ORDER BY l.entry_id",
        {P(deviceId)});
    if (!r)
        return std::nullopt;
    std::vector<LedgerEntry> entries;
    for (int i = 0; i < PQntuples(r.get()); ++i) {
        LedgerEntry e;
        e.kind = static_cast<LedgerKind>(IntAt(r.get(), i, 0));
        // Type and amount may be null in the table; the fields then keep their defaults instead of
        // being read as 0.
        if (!PQgetisnull(r.get(), i, 1))
            e.type = static_cast<int32_t>(IntAt(r.get(), i, 1));
        if (!PQgetisnull(r.get(), i, 2))
            e.amount = static_cast<int32_t>(IntAt(r.get(), i, 2));
        e.unixMicros = IntAt(r.get(), i, 3);
        e.day = static_cast<int32_t>(IntAt(r.get(), i, 4));
        entries.push_back(e);
    }
    return entries;
}

std::optional<int32_t> PostgresStorage::SchemaVersion()
{
    auto c = m_Pool.Acquire();
    if (!c)
        return std::nullopt;
    // Gives 0 when no migration has been recorded, while nullopt means the query could not be run.
    auto r = c->Run("SELECT COALESCE(MAX(version), 0) FROM schema_version", {});
    if (!r)
        return std::nullopt;
    return static_cast<int32_t>(IntAt(r.get(), 0, 0));
}

}  // namespace mg::server
