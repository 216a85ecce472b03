#include "server/PostgresRankWriter.h"

#include "server/PgConnection.h"

#include <algorithm>
#include <map>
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

}  // namespace

// One batch at a time: concurrent batches would only queue on the same top-level counters.
PostgresRankWriter::PostgresRankWriter(ConnectionPool<PgConnection>& pool) : m_Pool(pool), m_Thread([this] { Loop(); })
{
}

PostgresRankWriter::~PostgresRankWriter()
{
    {
        std::lock_guard lock(m_Mutex);
        m_Stopping = true;
    }
    m_Queued.notify_one();
    m_Thread.join();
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

void PostgresRankWriter::Loop()
{
    std::unique_lock lock(m_Mutex);
    for (;;) {
        m_Queued.wait(lock, [&] { return m_Stopping || !m_Queue.empty(); });
        if (m_Queue.empty())
            return;
        // One day per batch; a post of another day (around midnight) waits for the next.
        std::vector<std::unique_ptr<Pending>> batch;
        const int32_t day = m_Queue.front()->day;
        for (auto it = m_Queue.begin(); it != m_Queue.end() && batch.size() < kMaxBatch;) {
            if ((*it)->day == day) {
                batch.push_back(std::move(*it));
                it = m_Queue.erase(it);
            } else {
                ++it;
            }
        }
        lock.unlock();
        Commit(batch);
        for (const auto& p : batch)
            p->done(p->result);
        lock.lock();
    }
}

void PostgresRankWriter::Commit(const std::vector<std::unique_ptr<Pending>>& batch)
{
    auto c = m_Pool.Acquire();
    if (!c)
        return;
    PgTransaction tx(c);
    if (!tx)
        return;
    const int32_t day = batch.front()->day;
    std::vector<std::string> devices;
    for (const auto& p : batch)
        devices.push_back(p->deviceId);
    std::sort(devices.begin(), devices.end());
    devices.erase(std::unique(devices.begin(), devices.end()), devices.end());

    // Accounts locked in id order (posts of one player are ordered, and servers sharing the
    // database lock in the same order), read with the keys of their records of the day.
    auto found = c->Run(
        "SELECT a.device_id, a.account_id, a.name, e.key_score, e.key_wave, e.key_kills"
        " FROM accounts a LEFT JOIN rank_entries e ON e.account_id = a.account_id AND e.day = $2"
        " WHERE a.device_id = ANY($1::text[]) ORDER BY a.account_id FOR UPDATE OF a",
        {TextArray(devices), P(int64_t{day})});
    if (!found)
        return;
    std::unordered_map<std::string, Account> accounts;
    for (int i = 0; i < PQntuples(found.get()); ++i) {
        if (PQgetisnull(found.get(), i, 2))
            continue;  // no registered name
        Account& a = accounts[PQgetvalue(found.get(), i, 0)];
        a.id = IntAt(found.get(), i, 1);
        a.name = PQgetvalue(found.get(), i, 2);
        if (!PQgetisnull(found.get(), i, 3))
            a.keys =
                std::array<int64_t, 3>{IntAt(found.get(), i, 3), IntAt(found.get(), i, 4), IntAt(found.get(), i, 5)};
    }

    // The posts in the order they came; a player's later post replaces the earlier one.
    std::vector<BucketDelta> deltas;
    std::map<int64_t, Entry> entries;
    for (const auto& p : batch) {
        const auto it = accounts.find(p->deviceId);
        if (it == accounts.end()) {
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
    // Summed per counter, in key order.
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

    if (!entries.empty()) {
        std::vector<Entry> rows;
        std::vector<std::string> names;
        for (auto& [id, e] : entries) {
            names.push_back(e.name);
            rows.push_back(std::move(e));
        }
        const auto field = [&](auto get) { return ArrayText(rows, get); };
        const bool written =
            c->Run(
                R"(INSERT INTO rank_entries (day, account_id, tank, tier, score, wave, kills, play_time,
                          key_score, key_wave, key_kills, posted_us, name)
                      SELECT $1, t.* FROM unnest($2::bigint[], $3::int[], $4::int[], $5::int[], $6::int[], $7::int[],
                          $8::int[], $9::bigint[], $10::bigint[], $11::bigint[], $12::bigint[], $13::text[]) AS t
                      ON CONFLICT (day, account_id) DO UPDATE SET name = EXCLUDED.name, tank = EXCLUDED.tank,
                          tier = EXCLUDED.tier, score = EXCLUDED.score, wave = EXCLUDED.wave,
                          kills = EXCLUDED.kills, play_time = EXCLUDED.play_time, key_score = EXCLUDED.key_score,
                          key_wave = EXCLUDED.key_wave, key_kills = EXCLUDED.key_kills,
                          posted_us = EXCLUDED.posted_us)",
                {P(int64_t{day}), field([](const Entry& e) { return e.accountId; }),
                 field([](const Entry& e) { return e.record.tank; }),
                 field([](const Entry& e) { return e.record.tier; }),
                 field([](const Entry& e) { return e.record.score; }),
                 field([](const Entry& e) { return e.record.wave; }),
                 field([](const Entry& e) { return e.record.kills; }),
                 field([](const Entry& e) { return e.record.time; }), field([](const Entry& e) { return e.keys[0]; }),
                 field([](const Entry& e) { return e.keys[1]; }), field([](const Entry& e) { return e.keys[2]; }),
                 field([](const Entry& e) { return e.postedMicros; }), TextArray(names)}) != nullptr;
        if (!written)
            return;
    }
    if (!summed.empty()) {
        const std::vector<Param> arrays{P(int64_t{day}),
                                        ArrayText(summed, [](const BucketDelta& d) { return d.order; }),
                                        ArrayText(summed, [](const BucketDelta& d) { return d.level; }),
                                        ArrayText(summed, [](const BucketDelta& d) { return d.bucket; }),
                                        ArrayText(summed, [](const BucketDelta& d) { return d.delta; })};
        auto counted = c->Run(R"(INSERT INTO rank_buckets (day, ord, lvl, bucket, n)
                                 SELECT $1, t.o, t.l, t.b, t.d
                                 FROM unnest($2::int[], $3::int[], $4::bigint[], $5::bigint[]) WITH ORDINALITY AS t(o, l, b, d, i)
                                 ORDER BY t.i
                                 ON CONFLICT (day, ord, lvl, bucket) DO UPDATE SET n = rank_buckets.n + EXCLUDED.n
                                 RETURNING ord, lvl, bucket, n)",
                              arrays);
        if (!counted)
            return;
        // An empty counter is the same as none; few empty at once, and their row locks are ours.
        for (int i = 0; i < PQntuples(counted.get()); ++i) {
            if (IntAt(counted.get(), i, 3) != 0)
                continue;
            if (!c->Run("DELETE FROM rank_buckets WHERE day = $1 AND ord = $2 AND lvl = $3 AND bucket = $4 AND n = 0",
                        {P(int64_t{day}), P(IntAt(counted.get(), i, 0)), P(IntAt(counted.get(), i, 1)),
                         P(IntAt(counted.get(), i, 2))}))
                return;
        }
    }
    if (!tx.Commit())
        return;
    for (const auto& p : batch)
        if (p->result != RankPostResult::NoName)
            p->result = RankPostResult::Stored;
}

}  // namespace mg::server
