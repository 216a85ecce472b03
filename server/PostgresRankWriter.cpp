#include "server/PostgresRankWriter.h"

#include "server/PgConnection.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <optional>
#include <tuple>
#include <unordered_map>

namespace mg::server {

namespace {

constexpr std::size_t kMaxBatch = 256;

// A PostgreSQL array literal of text, every element quoted: {"a","b\"c"}.
std::string TextArray(const std::vector<std::string>& items)
{
    std::string text = "{";
    for (std::size_t i = 0; i < items.size(); ++i) {
        text += i ? ",\"" : "\"";
        for (const char c : items[i]) {
            if (c == '"' || c == '\\')
                text += '\\';
            text += c;
        }
        text += '"';
    }
    return text + "}";
}

struct Account {
    int64_t id = 0;
    std::string name;
    std::optional<std::array<int64_t, 3>> keys;  // the day's record as this batch leaves it
};

struct Entry {
    int64_t accountId = 0;
    std::string name;
    RankRecord record;
    std::array<int64_t, 3> keys{};
    int64_t postedMicros = 0;
};

using Accounts = std::unordered_map<std::string, Account>;

// Begins the batch's transaction, locks its accounts in id order (posts of one player are ordered,
// and servers sharing the database lock in the same order) and reads the keys of their records of
// the day: one round trip. The records are read by a statement of their own, whose snapshot is
// taken once the locks are held, so a post that held one of them before us is seen.
std::optional<Accounts> LockAccounts(PgConnection& c, int32_t day, std::vector<std::string> devices)
{
    std::sort(devices.begin(), devices.end());
    devices.erase(std::unique(devices.begin(), devices.end()), devices.end());
    const Param list = TextArray(devices);
    auto results = c.RunPipelined({
        {"BEGIN", {}},
        {"SELECT account_id FROM accounts WHERE device_id = ANY($1::text[]) ORDER BY account_id FOR UPDATE", {list}},
        {"SELECT a.device_id, a.account_id, a.name, e.key_score, e.key_wave, e.key_kills"
         " FROM accounts a LEFT JOIN rank_entries e ON e.account_id = a.account_id AND e.day = $2"
         " WHERE a.device_id = ANY($1::text[])",
         {list, P(int64_t{day})}},
    });
    if (!results)
        return std::nullopt;
    const PGresult* found = (*results)[2].get();
    Accounts accounts;
    for (int i = 0; i < PQntuples(found); ++i) {
        if (PQgetisnull(found, i, 2))
            continue;  // no registered name
        Account& a = accounts[PQgetvalue(found, i, 0)];
        a.id = IntAt(found, i, 1);
        a.name = PQgetvalue(found, i, 2);
        if (!PQgetisnull(found, i, 3))
            a.keys = std::array<int64_t, 3>{IntAt(found, i, 3), IntAt(found, i, 4), IntAt(found, i, 5)};
    }
    return accounts;
}

// Summed per counter, in key order, without the moves that cancel out.
std::vector<BucketDelta> Summed(std::vector<BucketDelta> deltas)
{
    SortBucketDeltas(deltas);
    std::vector<BucketDelta> summed;
    for (const auto& d : deltas) {
        if (!summed.empty() && std::tie(summed.back().order, summed.back().level, summed.back().bucket) ==
                                   std::tie(d.order, d.level, d.bucket))
            summed.back().delta += d.delta;
        else
            summed.push_back(d);
    }
    std::erase_if(summed, [](const BucketDelta& d) { return d.delta == 0; });
    return summed;
}

// Ends a batch that failed part way; a connection left in doubt is dropped.
void Abandon(PgLease& c)
{
    if (c->InTransaction() && !c->Exec("ROLLBACK"))
        c.MarkBroken();
    if (c->Broken())
        c.MarkBroken();
}

// Writes the records and moves the counters, then commits: one round trip.
bool Write(PgConnection& c, int32_t day, const std::map<int64_t, Entry>& byAccount,
           const std::vector<BucketDelta>& counters)
{
    std::vector<PgConnection::Statement> statements;
    if (!byAccount.empty()) {
        std::vector<const Entry*> rows;
        std::vector<std::string> names;
        for (const auto& [id, e] : byAccount) {
            names.push_back(e.name);
            rows.push_back(&e);
        }
        const auto field = [&](auto get) { return ArrayText(rows, get); };
        statements.push_back(
            {R"(INSERT INTO rank_entries (day, account_id, tank, tier, score, wave, kills, play_time,
                    key_score, key_wave, key_kills, posted_us, name)
                SELECT $1, t.* FROM unnest($2::bigint[], $3::int[], $4::int[], $5::int[], $6::int[], $7::int[],
                    $8::int[], $9::bigint[], $10::bigint[], $11::bigint[], $12::bigint[], $13::text[]) AS t
                ON CONFLICT (day, account_id) DO UPDATE SET name = EXCLUDED.name, tank = EXCLUDED.tank,
                    tier = EXCLUDED.tier, score = EXCLUDED.score, wave = EXCLUDED.wave,
                    kills = EXCLUDED.kills, play_time = EXCLUDED.play_time, key_score = EXCLUDED.key_score,
                    key_wave = EXCLUDED.key_wave, key_kills = EXCLUDED.key_kills,
                    posted_us = EXCLUDED.posted_us)",
             {P(int64_t{day}), field([](const Entry* e) { return e->accountId; }),
              field([](const Entry* e) { return e->record.tank; }),
              field([](const Entry* e) { return e->record.tier; }),
              field([](const Entry* e) { return e->record.score; }),
              field([](const Entry* e) { return e->record.wave; }),
              field([](const Entry* e) { return e->record.kills; }),
              field([](const Entry* e) { return e->record.time; }), field([](const Entry* e) { return e->keys[0]; }),
              field([](const Entry* e) { return e->keys[1]; }), field([](const Entry* e) { return e->keys[2]; }),
              field([](const Entry* e) { return e->postedMicros; }), TextArray(names)}});
    }
    if (!counters.empty()) {
        statements.push_back({R"(INSERT INTO rank_buckets (day, ord, lvl, bucket, n)
                                 SELECT $1, t.o, t.l, t.b, t.d
                                 FROM unnest($2::int[], $3::int[], $4::bigint[], $5::bigint[]) WITH ORDINALITY AS t(o, l, b, d, i)
                                 ORDER BY t.i
                                 ON CONFLICT (day, ord, lvl, bucket) DO UPDATE SET n = rank_buckets.n + EXCLUDED.n)",
                              {P(int64_t{day}), ArrayText(counters, [](const BucketDelta& d) { return d.order; }),
                               ArrayText(counters, [](const BucketDelta& d) { return d.level; }),
                               ArrayText(counters, [](const BucketDelta& d) { return d.bucket; }),
                               ArrayText(counters, [](const BucketDelta& d) { return d.delta; })}});
        // An empty counter is the same as none; the row locks of those that emptied are ours.
        std::vector<BucketDelta> fallen;
        std::copy_if(counters.begin(), counters.end(), std::back_inserter(fallen),
                     [](const BucketDelta& d) { return d.delta < 0; });
        if (!fallen.empty())
            statements.push_back(
                {"DELETE FROM rank_buckets WHERE day = $1 AND n = 0 AND (ord, lvl, bucket) IN"
                 " (SELECT * FROM unnest($2::int[], $3::int[], $4::bigint[]))",
                 {P(int64_t{day}), ArrayText(fallen, [](const BucketDelta& d) { return d.order; }),
                  ArrayText(fallen, [](const BucketDelta& d) { return d.level; }),
                  ArrayText(fallen, [](const BucketDelta& d) { return d.bucket; })}});
    }
    statements.push_back({"COMMIT", {}});
    return c.RunPipelined(statements).has_value();
}

}  // namespace

PostgresRankWriter::PostgresRankWriter(ConnectionPool<PgConnection>& pool) : m_Pool(pool)
{
    for (int i = 0; i < BATCHES; ++i)
        m_Threads.emplace_back([this] { Loop(); });
}

PostgresRankWriter::~PostgresRankWriter()
{
    {
        std::lock_guard lock(m_Mutex);
        m_Stopping = true;
    }
    m_Queued.notify_all();
    for (auto& t : m_Threads)
        t.join();
}

void PostgresRankWriter::Post(std::string_view deviceId, int32_t day, const RankRecord& record, const ServerTime& now,
                              Then<RankPostResult> done)
{
    auto pending = std::make_unique<Pending>();
    pending->deviceId = std::string(deviceId);
    pending->day = day;
    pending->record = record;
    pending->postedMicros = now.unixMicros;
    pending->done = std::move(done);
    {
        std::lock_guard lock(m_Mutex);
        if (!m_Stopping) {
            m_Queue.push_back(std::move(pending));
            m_Queued.notify_one();
            return;
        }
    }
    pending->done(RankPostResult::Failed);
}

std::vector<std::unique_ptr<PostgresRankWriter::Pending>> PostgresRankWriter::TakeBatch()
{
    std::vector<std::unique_ptr<Pending>> batch;
    std::optional<int32_t> day;  // a post of another day (around midnight) waits for the next batch
    std::unordered_set<std::string> taken, passed;
    for (auto it = m_Queue.begin(); it != m_Queue.end() && batch.size() < kMaxBatch;) {
        Pending& p = **it;
        // A player passed over once is passed over to the end, so their posts stay in order.
        if (m_Running.contains(p.deviceId) || passed.contains(p.deviceId) || (day && *day != p.day)) {
            passed.insert(p.deviceId);
            ++it;
            continue;
        }
        day = p.day;
        taken.insert(p.deviceId);
        batch.push_back(std::move(*it));
        it = m_Queue.erase(it);
    }
    m_Running.merge(taken);
    return batch;
}

void PostgresRankWriter::Loop()
{
    std::unique_lock lock(m_Mutex);
    for (;;) {
        auto batch = TakeBatch();
        if (batch.empty()) {
            // What is left belongs to the other batch's players: it wakes us when done.
            if (m_Stopping && m_Queue.empty())
                return;
            m_Queued.wait(lock);
            continue;
        }
        lock.unlock();
        Commit(batch);
        for (const auto& p : batch)
            p->done(p->result);
        lock.lock();
        for (const auto& p : batch)
            m_Running.erase(p->deviceId);
        m_Queued.notify_all();
    }
}

void PostgresRankWriter::Commit(const std::vector<std::unique_ptr<Pending>>& batch)
{
    auto c = m_Pool.Acquire();
    if (!c)
        return;
    const int32_t day = batch.front()->day;
    std::vector<std::string> devices;
    for (const auto& p : batch)
        devices.push_back(p->deviceId);
    auto accounts = LockAccounts(*c, day, std::move(devices));
    if (!accounts)
        return Abandon(c);

    // The posts in the order they came; a player's later post replaces the earlier one.
    std::vector<BucketDelta> deltas;
    std::map<int64_t, Entry> entries;
    for (const auto& p : batch) {
        const auto it = accounts->find(p->deviceId);
        if (it == accounts->end()) {
            p->result = RankPostResult::NoName;
            continue;
        }
        Account& a = it->second;
        const std::array<int64_t, 3> keys{RankKey(p->record.score, a.id), RankKey(p->record.wave, a.id),
                                          RankKey(p->record.kills, a.id)};
        for (int o = 0; o < RankKeys::ORDERS; ++o)
            AppendBucketDeltas(deltas, static_cast<RankOrder>(o), a.keys ? &(*a.keys)[o] : nullptr, &keys[o]);
        a.keys = keys;
        entries[a.id] = {a.id, a.name, p->record, keys, p->postedMicros};
    }
    if (!Write(*c, day, entries, Summed(std::move(deltas))))
        return Abandon(c);
    for (const auto& p : batch)
        if (p->result != RankPostResult::NoName)
            p->result = RankPostResult::Stored;
}

}  // namespace mg::server
