#include "server/PostgresStorage.h"

#include "server/RankSql.h"
#include "server/Schema.h"
#include "server/ServerLog.h"

#include <libpq-fe.h>

#include <array>
#include <cstdlib>
#include <unordered_map>

namespace mg::server {

namespace {

struct ResultDeleter {
    void operator()(PGresult* r) const { PQclear(r); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

using Param = std::optional<std::string>;

Param P(int64_t v) { return std::to_string(v); }
Param P(std::string_view v) { return std::string(v); }
Param P(const std::optional<int32_t>& v) { return v ? Param(std::to_string(*v)) : std::nullopt; }

int64_t IntAt(const PGresult* r, int row, int column)
{
    return std::strtoll(PQgetvalue(r, row, column), nullptr, 10);
}

}  // namespace

// One libpq connection with the statements it has prepared.
class PgConnection {
public:
    PgConnection(PGconn* conn, ServerLog& log) : m_Conn(conn), m_Log(log) {}
    ~PgConnection() { PQfinish(m_Conn); }
    PgConnection(const PgConnection&) = delete;
    PgConnection& operator=(const PgConnection&) = delete;

    bool Broken() const { return PQstatus(m_Conn) != CONNECTION_OK; }

    // Runs a prepared statement; nullptr after logging when it failed. sqlState gets the error code.
    Result Run(const std::string& sql, const std::vector<Param>& params, std::string* sqlState = nullptr)
    {
        const std::string* name = Prepared(sql);
        if (!name)
            return nullptr;
        std::vector<const char*> values;
        values.reserve(params.size());
        for (const auto& p : params)
            values.push_back(p ? p->c_str() : nullptr);
        Result r(PQexecPrepared(m_Conn, name->c_str(), static_cast<int>(values.size()), values.data(), nullptr,
                                nullptr, 0));
        if (Ok(r.get()))
            return r;
        const char* state = r ? PQresultErrorField(r.get(), PG_DIAG_SQLSTATE) : nullptr;
        if (sqlState && state) {
            *sqlState = state;
            return nullptr;  // the caller decides whether this is an error
        }
        m_Log.Error("postgresql", ErrorText(r.get()));
        return nullptr;
    }

    // Statements without parameters: transactions and schema.
    bool Exec(const char* sql)
    {
        Result r(PQexec(m_Conn, sql));
        if (Ok(r.get()))
            return true;
        m_Log.Error("postgresql", ErrorText(r.get()));
        return false;
    }

private:
    static bool Ok(const PGresult* r)
    {
        const auto status = r ? PQresultStatus(r) : PGRES_FATAL_ERROR;
        return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
    }

    std::string ErrorText(const PGresult* r) const
    {
        std::string text = r ? PQresultErrorMessage(r) : PQerrorMessage(m_Conn);
        while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
            text.pop_back();
        return text;
    }

    const std::string* Prepared(const std::string& sql)
    {
        if (auto it = m_Names.find(sql); it != m_Names.end())
            return &it->second;
        std::string name = "s" + std::to_string(m_Names.size());
        Result r(PQprepare(m_Conn, name.c_str(), sql.c_str(), 0, nullptr));
        if (!Ok(r.get())) {
            m_Log.Error("postgresql", "prepare: " + ErrorText(r.get()));
            return nullptr;
        }
        return &m_Names.emplace(sql, std::move(name)).first->second;
    }

    PGconn* m_Conn;
    ServerLog& m_Log;
    std::unordered_map<std::string, std::string> m_Names;
};

namespace {

using Lease = ConnectionPool<PgConnection>::Lease;

// Rolls back unless committed; a connection left in a bad state is dropped from the pool.
class Transaction {
public:
    explicit Transaction(Lease& c, const char* begin = "BEGIN") : m_C(c) { m_Open = c->Exec(begin); }
    ~Transaction()
    {
        if (m_Open && !m_C->Exec("ROLLBACK"))
            m_C.MarkBroken();
        if (m_C->Broken())
            m_C.MarkBroken();
    }
    explicit operator bool() const { return m_Open; }
    bool Commit()
    {
        m_Open = false;
        if (m_C->Exec("COMMIT"))
            return true;
        m_C->Exec("ROLLBACK");
        return false;
    }

private:
    Lease& m_C;
    bool m_Open = false;
};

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

template <class T, class F>
std::string ArrayText(const std::vector<T>& items, F field)
{
    std::string text = "{";
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i)
            text += ',';
        text += std::to_string(field(items[i]));
    }
    return text + "}";
}

const char* const kEnsureAccount =
    "INSERT INTO accounts (device_id, created_us) VALUES ($1, $2) ON CONFLICT (device_id) DO NOTHING";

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

PostgresStorage::PostgresStorage(std::string conninfo, ServerLog& log, const StorageSettings& settings)
    : m_Conninfo(std::move(conninfo)), m_Log(log),
      m_Pool([this] { return Connect(); }, static_cast<std::size_t>(settings.maxConnections))
{
}

PostgresStorage::~PostgresStorage() = default;

std::unique_ptr<PostgresStorage> PostgresStorage::Open(const std::string& conninfo, ServerLog& log,
                                                       const StorageSettings& settings)
{
    std::unique_ptr<PostgresStorage> storage(new PostgresStorage(conninfo, log, settings));
    if (!storage->Migrate())
        return nullptr;
    return storage;
}

std::unique_ptr<PgConnection> PostgresStorage::Connect()
{
    PGconn* conn = PQconnectdb(m_Conninfo.c_str());
    if (!conn || PQstatus(conn) != CONNECTION_OK) {
        // The message names host and port, never the password.
        std::string why = conn ? PQerrorMessage(conn) : "out of memory";
        while (!why.empty() && why.back() == '\n')
            why.pop_back();
        m_Log.Error("postgresql", "cannot connect: " + why);
        PQfinish(conn);
        return nullptr;
    }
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
    Transaction tx(c);
    // Servers starting together against one database migrate one at a time.
    if (!tx || !c->Exec("SELECT pg_advisory_xact_lock(7341502)") ||
        !c->Exec("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)"))
        return false;
    auto r = c->Run("SELECT COALESCE(MAX(version), 0) FROM schema_version", {});
    if (!r)
        return false;
    const int64_t current = IntAt(r.get(), 0, 0);
    if (current > LatestSchemaVersion()) {
        m_Log.Error("postgresql", "database has schema version " + std::to_string(current) +
                                      ", newer than this server's " + std::to_string(LatestSchemaVersion()));
        return false;
    }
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

bool PostgresStorage::RecordLogin(const LoginReport& login, const ServerTime& now)
{
    auto c = m_Pool.Acquire();
    if (!c)
        return false;
    const bool ok = c->Run(R"(INSERT INTO accounts (device_id, created_us, first_login_us, last_login_us, version,
                                  login_count, device)
                              VALUES ($1, $2, $2, $2, $3, $4, $5)
                              ON CONFLICT (device_id) DO UPDATE SET
                                  first_login_us = COALESCE(accounts.first_login_us, EXCLUDED.first_login_us),
                                  last_login_us = EXCLUDED.last_login_us, version = EXCLUDED.version,
                                  login_count = EXCLUDED.login_count, device = EXCLUDED.device)",
                           {P(login.deviceId), P(now.unixMicros), P(login.version), P(int64_t{login.count}),
                            P(login.device)}) != nullptr;
    if (!ok && c->Broken())
        c.MarkBroken();
    return ok;
}

bool PostgresStorage::AppendLedger(std::string_view deviceId, const LedgerEntry& entry, const ServerTime& now)
{
    auto c = m_Pool.Acquire();
    if (!c)
        return false;
    Transaction tx(c);
    if (!tx || !c->Run(kEnsureAccount, {P(deviceId), P(now.unixMicros)}))
        return false;
    auto r = c->Run(R"(INSERT INTO ledger (account_id, kind, report_type, amount, at_us, day)
                       SELECT account_id, $2, $3, $4, $5, $6 FROM accounts WHERE device_id = $1)",
                    {P(deviceId), P(static_cast<int64_t>(entry.kind)), P(entry.type), P(entry.amount),
                     P(now.unixMicros), P(int64_t{now.day})});
    if (!r || std::string_view(PQcmdTuples(r.get())) != "1")
        return false;
    return tx.Commit();
}

NameResult PostgresStorage::RegisterName(std::string_view deviceId, std::string_view name, std::string_view nameKey,
                                         const ServerTime& now)
{
    auto c = m_Pool.Acquire();
    if (!c)
        return NameResult::Failed;
    Transaction tx(c);
    if (!tx || !c->Run(kEnsureAccount, {P(deviceId), P(now.unixMicros)}))
        return NameResult::Failed;
    std::string state;
    auto r = c->Run("UPDATE accounts SET name = $2, name_key = $3 WHERE device_id = $1",
                    {P(deviceId), P(name), P(nameKey)}, &state);
    if (!r) {
        if (state == "23505")  // unique_violation: another account holds the name
            return NameResult::Taken;
        m_Log.Error("postgresql", "register name failed with SQLSTATE " + state);
        return NameResult::Failed;
    }
    if (!c->Run("UPDATE rank_entries SET name = $2"
                " WHERE account_id = (SELECT account_id FROM accounts WHERE device_id = $1)",
                {P(deviceId), P(name)}))
        return NameResult::Failed;
    return tx.Commit() ? NameResult::Accepted : NameResult::Failed;
}

RankPostResult PostgresStorage::PostRank(std::string_view deviceId, int32_t day, const RankRecord& record,
                                         const ServerTime& now)
{
    auto c = m_Pool.Acquire();
    if (!c)
        return RankPostResult::Failed;
    Transaction tx(c);
    if (!tx)
        return RankPostResult::Failed;
    // The account row lock orders concurrent posts of one player; counters are then locked in key order.
    auto account = c->Run("SELECT account_id, name FROM accounts WHERE device_id = $1 FOR UPDATE", {P(deviceId)});
    if (!account)
        return RankPostResult::Failed;
    if (PQntuples(account.get()) == 0 || PQgetisnull(account.get(), 0, 1))
        return RankPostResult::NoName;
    const int64_t accountId = IntAt(account.get(), 0, 0);
    const std::string name = PQgetvalue(account.get(), 0, 1);
    auto old = c->Run("SELECT key_score, key_wave, key_kills FROM rank_entries WHERE day = $1 AND account_id = $2",
                      {P(int64_t{day}), P(accountId)});
    if (!old)
        return RankPostResult::Failed;
    std::optional<std::array<int64_t, 3>> oldKeys;
    if (PQntuples(old.get()) == 1)
        oldKeys = std::array<int64_t, 3>{IntAt(old.get(), 0, 0), IntAt(old.get(), 0, 1), IntAt(old.get(), 0, 2)};
    const std::array<int64_t, 3> keys{RankKey(record.score, accountId), RankKey(record.wave, accountId),
                                      RankKey(record.kills, accountId)};
    std::vector<BucketDelta> deltas;
    for (int o = 0; o < RankKeys::ORDERS; ++o)
        AppendBucketDeltas(deltas, static_cast<RankOrder>(o), oldKeys ? &(*oldKeys)[o] : nullptr, &keys[o]);
    SortBucketDeltas(deltas);
    const bool written =
        c->Run(R"(INSERT INTO rank_entries (day, account_id, tank, tier, score, wave, kills, play_time,
                      key_score, key_wave, key_kills, posted_us, name)
                  VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13)
                  ON CONFLICT (day, account_id) DO UPDATE SET name = EXCLUDED.name, tank = EXCLUDED.tank,
                      tier = EXCLUDED.tier,
                      score = EXCLUDED.score, wave = EXCLUDED.wave, kills = EXCLUDED.kills,
                      play_time = EXCLUDED.play_time, key_score = EXCLUDED.key_score,
                      key_wave = EXCLUDED.key_wave, key_kills = EXCLUDED.key_kills,
                      posted_us = EXCLUDED.posted_us)",
               {P(int64_t{day}), P(accountId), P(int64_t{record.tank}), P(int64_t{record.tier}),
                P(int64_t{record.score}), P(int64_t{record.wave}), P(int64_t{record.kills}), P(int64_t{record.time}),
                P(keys[0]), P(keys[1]), P(keys[2]), P(now.unixMicros), P(name)}) != nullptr;
    if (!written)
        return RankPostResult::Failed;
    if (!deltas.empty()) {
        const bool counted =
            c->Run(R"(INSERT INTO rank_buckets (day, ord, lvl, bucket, n)
                      SELECT $1, t.o, t.l, t.b, t.d
                      FROM unnest($2::int[], $3::int[], $4::bigint[], $5::bigint[]) WITH ORDINALITY AS t(o, l, b, d, i)
                      ORDER BY t.i
                      ON CONFLICT (day, ord, lvl, bucket) DO UPDATE SET n = rank_buckets.n + EXCLUDED.n)",
                   {P(int64_t{day}), ArrayText(deltas, [](const BucketDelta& d) { return d.order; }),
                    ArrayText(deltas, [](const BucketDelta& d) { return d.level; }),
                    ArrayText(deltas, [](const BucketDelta& d) { return d.bucket; }),
                    ArrayText(deltas, [](const BucketDelta& d) { return d.delta; })}) != nullptr;
        // An empty counter is the same as none: keep the table to the counters in use. The row
        // locks are already ours, so no other post sees a counter between the two statements.
        const bool emptied =
            counted && c->Run(R"(DELETE FROM rank_buckets b USING unnest($2::int[], $3::int[], $4::bigint[]) AS t(o, l, k)
                                 WHERE b.day = $1 AND b.ord = t.o AND b.lvl = t.l AND b.bucket = t.k AND b.n = 0)",
                              {P(int64_t{day}), ArrayText(deltas, [](const BucketDelta& d) { return d.order; }),
                               ArrayText(deltas, [](const BucketDelta& d) { return d.level; }),
                               ArrayText(deltas, [](const BucketDelta& d) { return d.bucket; })}) != nullptr;
        if (!emptied)
            return RankPostResult::Failed;
    }
    return tx.Commit() ? RankPostResult::Stored : RankPostResult::Failed;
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
    if (PQntuples(r.get()) == 0)
        return row;
    row.name = PQgetvalue(r.get(), 0, 0);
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
    Transaction tx(c);
    return tx && c->Run("DELETE FROM rank_entries WHERE day < $1", {P(int64_t{day})}) &&
           c->Run("DELETE FROM rank_buckets WHERE day < $1", {P(int64_t{day})}) && tx.Commit();
}

bool PostgresStorage::ProbeWrite()
{
    auto c = m_Pool.Acquire();
    if (!c)
        return false;
    if (c->Run("UPDATE schema_version SET version = version", {}))
        return true;
    if (c->Broken())
        c.MarkBroken();
    return false;
}

bool PostgresStorage::Ping()
{
    auto c = m_Pool.Acquire();
    if (!c)
        return false;
    if (c->Run("SELECT 1", {}))
        return true;
    c.MarkBroken();
    return false;
}

std::optional<AccountInfo> PostgresStorage::ReadAccount(std::string_view deviceId)
{
    auto c = m_Pool.Acquire();
    if (!c)
        return std::nullopt;
    auto r = c->Run("SELECT name, first_login_us, last_login_us, version, login_count, device FROM accounts"
                    " WHERE device_id = $1",
                    {P(deviceId)});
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
    auto r = c->Run("SELECT l.kind, l.report_type, l.amount, l.at_us, l.day FROM ledger l"
                    " JOIN accounts a ON a.account_id = l.account_id WHERE a.device_id = $1 ORDER BY l.entry_id",
                    {P(deviceId)});
    if (!r)
        return std::nullopt;
    std::vector<LedgerEntry> entries;
    for (int i = 0; i < PQntuples(r.get()); ++i) {
        LedgerEntry e;
        e.kind = static_cast<LedgerKind>(IntAt(r.get(), i, 0));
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
    auto r = c->Run("SELECT COALESCE(MAX(version), 0) FROM schema_version", {});
    if (!r)
        return std::nullopt;
    return static_cast<int32_t>(IntAt(r.get(), 0, 0));
}

}  // namespace mg::server
