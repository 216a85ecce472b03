/*
 * Keeps accounts, a ledger and daily rankings in one SQLite file. Once the store is open, changes
 * go as jobs to a single writer connection, while reads borrow a connection from the pool or are
 * answered from the boards in memory. A ranking change touches the tables in its job and the
 * boards in a second callback, and both must carry the same data. Open builds the object in a
 * fixed order: check, lock, migrate, checkpointer, writer, preload.
 */
#include "server/SqliteStorage.h"

#include "server/RankBoards.h"
#include "server/Schema.h"
#include "server/ServerLog.h"
#include "server/SqliteCheckpointer.h"
#include "server/SqliteConnection.h"
#include "server/SqliteWriter.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

namespace mg::server {

namespace {

// Page cache per connection: readers are many and mostly hit the same few pages; the writer walks
// indexes. Past these the pages come from the system's page cache, which a bigger private cache
// would only copy (16 MiB for the writer cost 12 MiB of private memory and no measurable speed).
constexpr int kReaderCacheKiB = 2048;
constexpr int kWriterCacheKiB = 4096;

// The write-ahead log as a plain file, to make the commits in it durable with one fdatasync.
class WalFile {
public:
    WalFile(std::string path, ServerLog& log) : m_Path(std::move(path)), m_Log(log) {}
    ~WalFile()
    {
        if (m_Fd >= 0)
            close(m_Fd);
    }
    WalFile(const WalFile&) = delete;
    WalFile& operator=(const WalFile&) = delete;

    // Opens the file on first use, since SQLite may not have created it when this object is made.
    // After a failed open m_Fd stays -1, so the next call tries again; after a good one the
    // descriptor is kept.
    bool Sync()
    {
        if (m_Fd < 0)
            m_Fd = open(m_Path.c_str(), O_RDWR | O_CLOEXEC);
        if (m_Fd >= 0 && fdatasync(m_Fd) == 0)
            return true;
        m_Log.Error("sqlite", "cannot sync " + m_Path + ": " + std::strerror(errno));
        return false;
    }

private:
    std::string m_Path;
    ServerLog& m_Log;
    int m_Fd = -1;
};

// A write transaction outside the writer thread (schema migration); rolls back unless committed.
class Transaction {
public:
    // IMMEDIATE takes the write lock at the start, so nothing else can write between what the
    // transaction reads and what it changes. If the lock cannot be had, the object tests false and
    // the destructor does nothing.
    explicit Transaction(SqliteConnection& connection) : m_Connection(connection)
    {
        m_Open = SqliteQuery(connection, "BEGIN IMMEDIATE").Run();
    }
    ~Transaction()
    {
        if (m_Open)
            SqliteQuery(m_Connection, "ROLLBACK").Run();
    }
    explicit operator bool() const { return m_Open; }
    bool Commit()
    {
        // Cleared before the attempt, so the destructor does not roll back a second time. A failed
        // COMMIT can leave the transaction open, hence the ROLLBACK below.
        m_Open = false;
        if (SqliteQuery(m_Connection, "COMMIT").Run())
            return true;
        SqliteQuery(m_Connection, "ROLLBACK").Run();
        return false;
    }

private:
    SqliteConnection& m_Connection;
    bool m_Open = false;
};

// Makes sure a row exists for the device. An account that is already there keeps its created_us,
// so this can be run before each write that needs one.
bool EnsureAccount(SqliteConnection& c, std::string_view deviceId, const ServerTime& now)
{
    SqliteQuery q(c, "INSERT INTO accounts (device_id, created_us) VALUES (?1, ?2) ON CONFLICT (device_id) DO NOTHING");
    return q && q.Bind(deviceId).Bind(now.unixMicros).Run();
}

// Keeps one row per day and account, and a later post replaces the earlier one without comparing
// them: 900 points followed by 500 leaves 500. The Bind calls follow the column list, where name
// comes last as ?13.
bool WriteEntry(SqliteConnection& c, int32_t day, int64_t accountId, std::string_view name, const RankRecord& r,
                const std::array<int64_t, 3>& keys, const ServerTime& now)
{
    SqliteQuery q(c, R"(INSERT INTO rank_entries (day, account_id, tank, tier, score, wave, kills, play_time,
                      key_score, key_wave, key_kills, posted_us, name)
                  VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13)
                  ON CONFLICT (day, account_id) DO UPDATE SET name = excluded.name, tank = excluded.tank,
                      tier = excluded.tier,
                      score = excluded.score, wave = excluded.wave, kills = excluded.kills,
                      play_time = excluded.play_time, key_score = excluded.key_score,
                      key_wave = excluded.key_wave, key_kills = excluded.key_kills,
                      posted_us = excluded.posted_us)");
    return q && q.Bind(day)
                    .Bind(accountId)
                    .Bind(r.tank)
                    .Bind(r.tier)
                    .Bind(r.score)
                    .Bind(r.wave)
                    .Bind(r.kills)
                    .Bind(r.time)
                    .Bind(keys[0])
                    .Bind(keys[1])
                    .Bind(keys[2])
                    .Bind(now.unixMicros)
                    .Bind(name)
                    .Run();
}

// Reads six neighbouring columns, so a SELECT has to list tank, tier, score, wave, kills and
// play_time in this order. With first = 2 they are columns 2 to 7.
RankRecord RecordFrom(const SqliteQuery& q, int first)
{
    RankRecord r;
    r.tank = static_cast<int32_t>(q.Int(first));
    r.tier = static_cast<int32_t>(q.Int(first + 1));
    r.score = static_cast<int32_t>(q.Int(first + 2));
    r.wave = static_cast<int32_t>(q.Int(first + 3));
    r.kills = static_cast<int32_t>(q.Int(first + 4));
    r.time = static_cast<int32_t>(q.Int(first + 5));
    return r;
}

}  // namespace

// The callbacks given to the pool and the boards capture this, so the object must stay at one
// address; Open creates it on the heap.
SqliteStorage::SqliteStorage(std::string path, ServerLog& log, const StorageSettings& settings)
    : m_Path(std::move(path)),
      m_Log(log),
      m_Settings(settings),
      m_Pool([this] { return Connect(kReaderCacheKiB); }, static_cast<std::size_t>(settings.maxConnections)),
      m_Boards(
          std::make_unique<RankBoards>([this](int32_t day, std::vector<BoardRow>& rows) { return LoadDay(day, rows); }))
{
}

SqliteStorage::~SqliteStorage()
{
    // The writer goes before the lock is given up and before the members are destroyed: its
    // callbacks hold a bare pointer to the boards, and its connection reports commits to the
    // checkpointer, which has to outlive it.
    m_Writer.reset();
    if (m_LockFd >= 0)
        close(m_LockFd);
}

// Takes an advisory lock that lasts as long as the descriptor stays open, so m_LockFd is kept
// until the destructor. LOCK_NB makes a second server fail at once with EWOULDBLOCK instead of
// waiting for the first to end.
bool SqliteStorage::LockFile()
{
    m_LockFd = open(m_Path.c_str(), O_RDONLY | O_CLOEXEC);
    if (m_LockFd >= 0 && flock(m_LockFd, LOCK_EX | LOCK_NB) == 0)
        return true;
    m_Log.Error("sqlite", m_Path + (errno == EWOULDBLOCK ? " is in use by another server"
                                                         : " cannot be locked: " + std::string(std::strerror(errno))));
    return false;
}

std::unique_ptr<SqliteStorage> SqliteStorage::Open(const std::string& path, ServerLog& log,
                                                   const StorageSettings& settings)
{
    if (path.empty()) {
        log.Error("sqlite", "no database path given");
        return nullptr;
    }
    // From here an early return destroys the half-built storage, which closes what has been opened
    // so far.
    std::unique_ptr<SqliteStorage> storage(new SqliteStorage(path, log, settings));
    // The check comes first because its connection also creates a file that does not exist yet,
    // and LockFile opens without O_CREAT. Migrate comes after the lock, so with settings.exclusive
    // a server that is turned away has not changed the schema.
    if (!storage->QuickCheck() || (settings.exclusive && !storage->LockFile()) || !storage->Migrate())
        return nullptr;
    auto writerConnection = storage->Connect(kWriterCacheKiB);
    if (!writerConnection)
        return nullptr;
    auto checkpointConnection = storage->Connect(kReaderCacheKiB);
    if (!checkpointConnection)
        return nullptr;
    storage->m_Checkpointer = std::make_unique<SqliteCheckpointer>(std::move(checkpointConnection));
    // Has to be done before the connection is moved into the writer below. The hook sits on the
    // SQLite handle, which the move does not change.
    storage->m_Checkpointer->Watch(*writerConnection);
    // Without durable, a sync reports success and does nothing. With it, the lambda syncs the log
    // that SQLite keeps next to the database: for game.db that is game.db-wal. WalFile cannot be
    // copied, so a shared pointer carries it.
    SqliteWriter::Sync sync = [] { return true; };
    if (settings.durable)
        sync = [wal = std::make_shared<WalFile>(path + "-wal", log)] { return wal->Sync(); };
    storage->m_Writer = std::make_unique<SqliteWriter>(std::move(writerConnection), std::move(sync), log);
    if (!storage->PreloadLatestDay())
        return nullptr;
    return storage;
}

std::unique_ptr<SqliteConnection> SqliteStorage::Connect(int cacheKiB)
{
    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(m_Path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        m_Log.Error("sqlite", "cannot open " + m_Path + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));
        // SQLite can hand back a handle even when opening fails, and it still has to be closed;
        // closing null does nothing.
        sqlite3_close(db);
        return nullptr;
    }
    auto connection = std::make_unique<SqliteConnection>(db, m_Log);
    sqlite3_busy_timeout(db, 5000);
    const bool ok = connection->Exec("PRAGMA journal_mode = WAL") &&
                    // Durable: commits are synced by the writer's sync thread (SqliteWriter.h).
                    connection->Exec(m_Settings.durable ? "PRAGMA synchronous = NORMAL" : "PRAGMA synchronous = OFF") &&
                    connection->Exec("PRAGMA foreign_keys = ON") &&
                    // No memory map: it would put the whole file in every connection's address space.
                    connection->Exec("PRAGMA mmap_size = 0") &&
                    connection->Exec(("PRAGMA cache_size = -" + std::to_string(cacheKiB)).c_str());
    return ok ? std::move(connection) : nullptr;
}

bool SqliteStorage::QuickCheck()
{
    auto c = m_Pool.Acquire();
    if (!c)
        return false;
    // quick_check(1) stops at the first problem and gives one row, either "ok" or a description of
    // it. If the step itself fails, the connection's error text takes the place of the verdict.
    // The query is quiet because the message below already says it all.
    SqliteQuery q(*c, "PRAGMA quick_check(1)");
    q.Quiet();
    const int rc = q.Step();
    const std::string verdict = rc == SQLITE_ROW ? q.Text(0) : c->ErrorMessage();
    if (rc == SQLITE_ROW && verdict == "ok")
        return true;
    m_Log.Error("sqlite", m_Path + " is damaged (" + EscapeLogText(verdict) +
                              "); restore it from a backup or move it aside to start empty");
    return false;
}

// Brings the schema up to date in one transaction: if any step fails, the return rolls back all of
// them and the file keeps its old version.
bool SqliteStorage::Migrate()
{
    auto c = m_Pool.Acquire();
    if (!c)
        return false;
    // Done before the transaction so that the version can be read from a new file as well; there
    // the table is empty and COALESCE gives 0.
    if (!c->Exec("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)"))
        return false;
    // Declared after the connection, so it is destroyed first: a rollback is finished before the
    // connection goes back to the pool.
    Transaction tx(*c);
    if (!tx)
        return false;
    // The block resets the SELECT before the migrations run, since a statement that is still
    // reading can make SQLite refuse a DROP TABLE.
    int64_t current = 0;
    {
        SqliteQuery q(*c, "SELECT COALESCE(MAX(version), 0) FROM schema_version");
        if (q.Step() != SQLITE_ROW)
            return false;
        current = q.Int(0);
    }
    if (current > LatestSchemaVersion()) {
        m_Log.Error("sqlite", m_Path + " has schema version " + std::to_string(current) +
                                  ", newer than this server's " + std::to_string(LatestSchemaVersion()));
        return false;
    }
    // With current at 2, versions 1 and 2 are skipped and 3 is run. Each one adds its own row to
    // schema_version, which is why the version is read as MAX.
    for (const auto& migration : Migrations()) {
        if (migration.version <= current)
            continue;
        for (const char* sql : migration.sqlite)
            if (!c->Exec(sql))
                return false;
        SqliteQuery q(*c, "INSERT INTO schema_version (version) VALUES (?1)");
        if (!q.Bind(int64_t{migration.version}).Run())
            return false;
    }
    return tx.Commit();
}

// Creates the account on first sight or updates it. The report and the time are copied into the
// job, which may run after this call has returned.
void SqliteStorage::RecordLogin(const LoginReport& login, const ServerTime& now, Then<bool> done)
{
    m_Writer->Submit(
        [login, now](SqliteConnection& c) {
            // COALESCE keeps the first login once it is set, and fills it in for an account that
            // EnsureAccount made without one. The count is taken from the report, not added up: 5
            // stored and 3 reported leaves 3.
            SqliteQuery q(c, R"(INSERT INTO accounts (device_id, created_us, first_login_us, last_login_us, version,
                                    login_count, device)
                                VALUES (?1, ?2, ?2, ?2, ?3, ?4, ?5)
                                ON CONFLICT (device_id) DO UPDATE SET
                                    first_login_us = COALESCE(first_login_us, excluded.first_login_us),
                                    last_login_us = excluded.last_login_us, version = excluded.version,
                                    login_count = excluded.login_count, device = excluded.device)");
            return q && q.Bind(login.deviceId)
                            .Bind(now.unixMicros)
                            .Bind(login.version)
                            .Bind(int64_t{login.count})
                            .Bind(login.device)
                            .Run();
        },
        {}, std::move(done));
}

void SqliteStorage::AppendLedger(std::string_view deviceId, const LedgerEntry& entry, const ServerTime& now,
                                 Then<bool> done)
{
    m_Writer->Submit(
        [deviceId = std::string(deviceId), entry, now](SqliteConnection& c) {
            // Needed because the INSERT below takes the account id from a SELECT: with no matching
            // account it would add no row and still count as a success.
            if (!EnsureAccount(c, deviceId, now))
                return false;
            SqliteQuery q(c, R"(INSERT INTO ledger (account_id, kind, report_type, amount, at_us, day)
                                SELECT account_id, ?2, ?3, ?4, ?5, ?6 FROM accounts WHERE device_id = ?1)");
            return q && q.Bind(deviceId)
                            .Bind(static_cast<int64_t>(entry.kind))
                            .Bind(entry.type)
                            .Bind(entry.amount)
                            .Bind(now.unixMicros)
                            .Bind(int64_t{now.day})
                            .Run();
        },
        {}, std::move(done));
}

// Gives the account a name and carries it into its ranking rows. The callbacks share one Work,
// through which the job passes its result and the account id to the board update and to done.
void SqliteStorage::RegisterName(std::string_view deviceId, std::string_view name, std::string_view nameKey,
                                 const ServerTime& now, Then<NameResult> done)
{
    struct Work {
        std::string deviceId, name, nameKey;
        ServerTime now;
        NameResult result = NameResult::Failed;
        int64_t accountId = 0;
    };
    auto w = std::make_shared<Work>(
        Work{std::string(deviceId), std::string(name), std::string(nameKey), now, NameResult::Failed, 0});
    m_Writer->Submit(
        [w](SqliteConnection& c) {
            if (!EnsureAccount(c, w->deviceId, w->now))
                return false;
            {
                SqliteQuery q(c, "UPDATE accounts SET name = ?2, name_key = ?3 WHERE device_id = ?1");
                if (!q)
                    return false;
                // A taken name is an ordinary answer, so the step must not log it as an error;
                // other failures are logged by hand below.
                q.Quiet();
                if (q.Bind(w->deviceId).Bind(w->name).Bind(w->nameKey).Step() != SQLITE_DONE) {
                    // Only a uniqueness conflict means that the name is taken. SQLite undoes just
                    // the failed UPDATE, and returning true reports the job as done, with the
                    // account row from EnsureAccount kept and the ranking rows untouched.
                    if (c.ExtendedError() != SQLITE_CONSTRAINT_UNIQUE) {
                        c.Fail("register name");
                        return false;
                    }
                    w->result = NameResult::Taken;
                    return true;
                }
            }
            SqliteQuery id(c, "SELECT account_id FROM accounts WHERE device_id = ?1");
            if (!id || id.Bind(w->deviceId).Step() != SQLITE_ROW)
                return false;
            w->accountId = id.Int(0);
            // The name is stored in each ranking row as well, so the rows of all days have to
            // follow the change.
            SqliteQuery q(c, "UPDATE rank_entries SET name = ?2 WHERE account_id = ?1");
            if (!q || !q.Bind(w->accountId).Bind(w->name).Run())
                return false;
            w->result = NameResult::Accepted;
            return true;
        },
        [w, boards = m_Boards.get()] {
            // The job also succeeds for a taken name, so the result has to be checked before the
            // boards are changed.
            if (w->result == NameResult::Accepted)
                boards->Rename(w->accountId, w->name);
        },
        [w, done = std::move(done)](bool ok) { done(ok ? w->result : NameResult::Failed); });
}

// Stores a day's record for a device that already has a name. Unlike the ledger and name jobs it
// creates no account.
void SqliteStorage::PostRank(std::string_view deviceId, int32_t day, const RankRecord& record, const ServerTime& now,
                             Then<RankPostResult> done)
{
    struct Work {
        std::string deviceId;
        int32_t day = 0;
        RankRecord record;
        ServerTime now;
        RankPostResult result = RankPostResult::Failed;
        int64_t accountId = 0;
        std::string name;
    };
    auto w = std::make_shared<Work>(Work{std::string(deviceId), day, record, now, RankPostResult::Failed, 0, {}});
    m_Writer->Submit(
        [w](SqliteConnection& c) {
            {
                SqliteQuery q(c, "SELECT account_id, name FROM accounts WHERE device_id = ?1");
                const int rc = q ? q.Bind(w->deviceId).Step() : SQLITE_ERROR;
                // An unknown device and an account without a name get the same answer. It returns
                // true because nothing went wrong: NoName reaches the caller, whereas false would
                // turn into Failed.
                if (rc == SQLITE_DONE || (rc == SQLITE_ROW && q.IsNull(1))) {
                    w->result = RankPostResult::NoName;
                    return true;
                }
                if (rc != SQLITE_ROW)
                    return false;
                w->accountId = q.Int(0);
                w->name = q.Text(1);
            }
            const RankRecord& r = w->record;
            // The order matters: keys[0], keys[1] and keys[2] end up in key_score, key_wave and
            // key_kills.
            const std::array<int64_t, 3> keys{RankKey(r.score, w->accountId), RankKey(r.wave, w->accountId),
                                              RankKey(r.kills, w->accountId)};
            if (!WriteEntry(c, w->day, w->accountId, w->name, r, keys, w->now))
                return false;
            w->result = RankPostResult::Stored;
            return true;
        },
        [w, boards = m_Boards.get()] {
            // Puts the same name and record on the board as the job wrote to the table, so the two
            // agree without reading the row back.
            if (w->result == RankPostResult::Stored)
                boards->Put(w->day, {w->accountId, w->name, w->record});
        },
        [w, done = std::move(done)](bool ok) { done(ok ? w->result : RankPostResult::Failed); });
}

// Tells failure from absence: nullopt means that a read failed, while an unknown device gets a
// default RankRow.
std::optional<RankRow> SqliteStorage::ReadOwnRow(std::string_view deviceId, int32_t day, RankOrder order)
{
    RankRow row;
    // The block gives the connection back before the boards are asked, because they may call
    // LoadDay, which takes one from the same pool. With maxConnections at 1, keeping it here could
    // leave LoadDay without any.
    int64_t accountId = 0;
    {
        auto c = m_Pool.Acquire();
        if (!c)
            return std::nullopt;
        SqliteQuery q(*c, "SELECT account_id, name FROM accounts WHERE device_id = ?1");
        const int rc = q ? q.Bind(deviceId).Step() : SQLITE_ERROR;
        if (rc == SQLITE_DONE)
            return row;
        if (rc != SQLITE_ROW)
            return std::nullopt;
        accountId = q.Int(0);
        row.name = q.Text(1);
    }
    if (!m_Boards->Own(day, accountId, order, row))
        return std::nullopt;
    return row;
}

std::optional<std::vector<RankRow>> SqliteStorage::ReadTop(int32_t day, RankOrder order, int32_t limit)
{
    // A negative limit becomes 0; cast directly to size_t, -1 would turn into a huge number.
    return m_Boards->Top(day, order, static_cast<std::size_t>(limit > 0 ? limit : 0));
}

// Loader for the boards. A day without entries is a success with no rows; on a failure halfway,
// rows holds only part of the day and must not be used.
bool SqliteStorage::LoadDay(int32_t day, std::vector<BoardRow>& rows)
{
    auto c = m_Pool.Acquire();
    if (!c)
        return false;
    SqliteQuery q(
        *c, "SELECT account_id, name, tank, tier, score, wave, kills, play_time FROM rank_entries WHERE day = ?1");
    if (!q)
        return false;
    q.Bind(int64_t{day});
    int rc = SQLITE_ROW;
    while ((rc = q.Step()) == SQLITE_ROW)
        rows.push_back({q.Int(0), q.Text(1), RecordFrom(q, 2)});
    return rc == SQLITE_DONE;
}

// Loads the newest day that has entries, so its board is in memory before Open returns the
// storage.
bool SqliteStorage::PreloadLatestDay()
{
    std::optional<int64_t> latest;
    {
        auto c = m_Pool.Acquire();
        if (!c)
            return false;
        SqliteQuery q(*c, "SELECT MAX(day) FROM rank_entries");
        if (q.Step() != SQLITE_ROW)
            return false;
        // MAX over an empty table still gives a row, holding NULL. That leaves latest empty, and a
        // store without rankings counts as loaded.
        latest = q.OptInt(0);
    }
    return !latest || m_Boards->Preload(static_cast<int32_t>(*latest));
}

// Deletes the days before the given one and keeps that day itself: with 20240301, the rows of
// 20240229 go. YYYYMMDD numbers sort like dates, so a plain comparison is enough. The lambdas
// capture by reference, which relies on Run being finished with them when it returns.
bool SqliteStorage::PruneRanksBefore(int32_t day)
{
    return m_Writer->Run(
        [&](SqliteConnection& c) {
            SqliteQuery q(c, "DELETE FROM rank_entries WHERE day < ?1");
            return q && q.Bind(day).Run();
        },
        [&] { m_Boards->DropBefore(day); });
}

// Sets each version to itself, so a real write goes through the writer while the data stays as it
// was.
bool SqliteStorage::ProbeWrite()
{
    return m_Writer->Run(
        [](SqliteConnection& c) { return SqliteQuery(c, "UPDATE schema_version SET version = version").Run(); });
}

// Tests only that a pooled connection can be had and answers; the writer is not involved, so
// ProbeWrite is the one to use for writes.
bool SqliteStorage::Ping()
{
    auto c = m_Pool.Acquire();
    if (!c)
        return false;
    SqliteQuery q(*c, "SELECT 1");
    return q.Step() == SQLITE_ROW;
}

// An empty result stands for both an unknown device and a failed read. Columns that are NULL stay
// empty in the AccountInfo, as for an account that has never logged in.
std::optional<AccountInfo> SqliteStorage::ReadAccount(std::string_view deviceId)
{
    auto c = m_Pool.Acquire();
    if (!c)
        return std::nullopt;
    SqliteQuery q(*c,
                  "SELECT name, first_login_us, last_login_us, version, login_count, device FROM accounts"
                  " WHERE device_id = ?1");
    const int rc = q ? q.Bind(deviceId).Step() : SQLITE_ERROR;
    if (rc != SQLITE_ROW)
        return std::nullopt;
    AccountInfo info;
    info.deviceId = std::string(deviceId);
    info.name = q.OptText(0);
    info.firstLoginMicros = q.OptInt(1);
    info.lastLoginMicros = q.OptInt(2);
    info.version = q.OptText(3);
    if (auto count = q.OptInt(4))
        info.count = static_cast<int32_t>(*count);
    info.device = q.OptText(5);
    return info;
}

// Returns the entries in the order of entry_id. A device without an account or without entries
// gives an empty list, not nullopt.
std::optional<std::vector<LedgerEntry>> SqliteStorage::ReadLedger(std::string_view deviceId)
{
    auto c = m_Pool.Acquire();
    if (!c)
        return std::nullopt;
    SqliteQuery q(*c,
                  "SELECT l.kind, l.report_type, l.amount, l.at_us, l.day FROM ledger l"
                  " JOIN accounts a ON a.account_id = l.account_id WHERE a.device_id = ?1 ORDER BY l.entry_id");
    if (!q)
        return std::nullopt;
    q.Bind(deviceId);
    std::vector<LedgerEntry> entries;
    int rc = SQLITE_ROW;
    while ((rc = q.Step()) == SQLITE_ROW) {
        LedgerEntry e;
        e.kind = static_cast<LedgerKind>(q.Int(0));
        if (auto v = q.OptInt(1))
            e.type = static_cast<int32_t>(*v);
        if (auto v = q.OptInt(2))
            e.amount = static_cast<int32_t>(*v);
        e.unixMicros = q.Int(3);
        e.day = static_cast<int32_t>(q.Int(4));
        entries.push_back(e);
    }
    // The loop also ends on an error; the entries read so far are then dropped, so a caller never
    // takes part of a ledger for the whole.
    if (rc != SQLITE_DONE)
        return std::nullopt;
    return entries;
}

// Gives 0 when no migration has been recorded, and nullopt only when the read fails.
std::optional<int32_t> SqliteStorage::SchemaVersion()
{
    auto c = m_Pool.Acquire();
    if (!c)
        return std::nullopt;
    SqliteQuery q(*c, "SELECT COALESCE(MAX(version), 0) FROM schema_version");
    if (q.Step() != SQLITE_ROW)
        return std::nullopt;
    return static_cast<int32_t>(q.Int(0));
}

}  // namespace mg::server
