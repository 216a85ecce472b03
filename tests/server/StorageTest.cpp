#include "tests/server/PostgresCluster.h"
#include "tests/server/ServerTestSupport.h"

#include "server/Schema.h"
#include "server/SqliteCheckpointer.h"
#include "server/ServerClock.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <random>

using namespace mg::server;
using namespace mg::test;

namespace {

ServerTime At(int32_t day) { return {1709251200000000, day, 0}; }

struct Player {
    std::string id;
    RankRecord record;
    bool posted = false;
};

int32_t ValueOf(const RankRecord& r, RankOrder order)
{
    return order == RankOrder::Score ? r.score : order == RankOrder::Wave ? r.wave : r.kills;
}

// The board by a full sort: higher value first, the older account first among equals.
std::vector<size_t> FullSort(const std::vector<Player>& players, RankOrder order)
{
    std::vector<size_t> idx;
    for (size_t i = 0; i < players.size(); ++i)
        if (players[i].posted)
            idx.push_back(i);
    std::stable_sort(idx.begin(), idx.end(), [&](size_t a, size_t b) {
        return ValueOf(players[a].record, order) > ValueOf(players[b].record, order);
    });
    return idx;
}

// Accounts prefix0, prefix1, ..., each named as its id.
void RegisterPlayers(Storage& store, const std::string& prefix, int count)
{
    for (int i = 0; i < count; ++i) {
        const std::string id = prefix + std::to_string(i);
        ASSERT_EQ(store.RegisterName(id, id, id, At(1)), NameResult::Accepted);
    }
}

class StorageTest : public BackendTest {};

TEST_P(StorageTest, RanksMatchAFullSortThroughTiesMovesAndExtremes)
{
    auto store = OpenStore();
    ASSERT_TRUE(store);
    std::mt19937 rng(1234);
    std::vector<Player> players(90);
    for (size_t i = 0; i < players.size(); ++i) {
        players[i].id = "device-" + std::to_string(i);
        ASSERT_EQ(store->RegisterName(players[i].id, "p" + std::to_string(i), "p" + std::to_string(i), At(1)),
                  NameResult::Accepted);
    }
    // Small value ranges give long tie runs; a few extremes hit the top and bottom of the key space.
    const auto randomRecord = [&] {
        RankRecord r;
        r.tank = 1001 + static_cast<int32_t>(rng() % 30);
        r.tier = static_cast<int32_t>(rng() % 5);
        const uint32_t pick = rng() % 10;
        r.score = pick == 0 ? INT32_MAX : pick == 1 ? 0 : static_cast<int32_t>(rng() % 40) * 250;
        r.wave = static_cast<int32_t>(rng() % 4);
        r.kills = pick == 2 ? static_cast<int32_t>(rng()) & INT32_MAX : static_cast<int32_t>(rng() % 6);
        r.time = static_cast<int32_t>(rng() % 100000);
        return r;
    };
    const auto check = [&](int32_t day, const char* phase) {
        for (int o = 0; o < 3; ++o) {
            const auto order = static_cast<RankOrder>(o);
            const auto sorted = FullSort(players, order);
            for (size_t place = 0; place < sorted.size(); ++place) {
                const Player& p = players[sorted[place]];
                const auto row = store->ReadOwnRow(p.id, day, order);
                ASSERT_TRUE(row);
                ASSERT_EQ(row->rank, static_cast<int64_t>(place) + 1) << phase << " order " << o << " " << p.id;
                ASSERT_EQ(row->record.time, p.record.time);
            }
            const auto top = store->ReadTop(day, order, 49);
            ASSERT_TRUE(top);
            ASSERT_EQ(top->size(), std::min<size_t>(49, sorted.size()));
            for (size_t i = 0; i < top->size(); ++i)
                ASSERT_EQ((*top)[i].name, "p" + std::to_string(sorted[i])) << phase << " order " << o << " row " << i;
        }
    };
    for (size_t i = 0; i < players.size(); i += 2) {
        players[i].record = randomRecord();
        players[i].posted = true;
        ASSERT_EQ(store->PostRank(players[i].id, 20240301, players[i].record, At(20240301)), RankPostResult::Stored);
    }
    check(20240301, "first posts");
    const auto move = [&](int steps) {
        for (int step = 0; step < steps; ++step) {
            Player& p = players[rng() % players.size()];
            p.record = randomRecord();
            p.posted = true;
            ASSERT_EQ(store->PostRank(p.id, 20240301, p.record, At(20240301)), RankPostResult::Stored);
        }
    };
    move(150);
    check(20240301, "after moves");

    // A new process builds its boards from the stored rows alone.
    store.reset();
    store = OpenStore();
    ASSERT_TRUE(store);
    check(20240301, "after a restart");
    move(40);
    check(20240301, "moves after the restart");

    // Another day starts empty and leaves the first untouched.
    const auto fresh = store->ReadOwnRow(players[0].id, 20240302, RankOrder::Score);
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->rank, 0);
    EXPECT_EQ(fresh->name, "p0");
    EXPECT_EQ(store->ReadTop(20240302, RankOrder::Score, 49)->size(), 0u);
}

TEST_P(StorageTest, ConcurrentWritersLoseNothingAndKeepRanksRight)
{
    auto store = OpenStore();
    ASSERT_TRUE(store);
    constexpr int kThreads = 8, kPlayers = 40, kRounds = 30;
    ASSERT_NO_FATAL_FAILURE(RegisterPlayers(*store, "c", kPlayers));
    // PostgreSQL may be shared by several servers: half the threads go through a second store.
    std::unique_ptr<Storage> second = GetParam() == Backend::Postgres ? OpenStore() : nullptr;
    // Each thread owns every kThreads-th player, so the last value each player posted is known.
    std::vector<std::thread> threads;
    std::atomic<int> failures{0};
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            Storage& through = second && t % 2 ? *second : *store;
            for (int round = 0; round < kRounds; ++round)
                for (int i = t; i < kPlayers; i += kThreads) {
                    const int32_t wave = (i * 7 + round * 13) % 11;
                    if (through.PostRank("c" + std::to_string(i), 9, {1001, 0, round, wave, 0, i}, At(9)) !=
                            RankPostResult::Stored ||
                        !through.AppendLedger("c" + std::to_string(i), {LedgerKind::Money, 0, round}, At(9)))
                        ++failures;
                }
        });
    for (auto& th : threads)
        th.join();
    ASSERT_EQ(failures.load(), 0);
    std::vector<int32_t> waves(kPlayers);
    for (int i = 0; i < kPlayers; ++i) {
        waves[i] = (i * 7 + (kRounds - 1) * 13) % 11;
        ASSERT_EQ(store->ReadLedger("c" + std::to_string(i))->size(), static_cast<size_t>(kRounds));
    }
    for (int i = 0; i < kPlayers; ++i) {
        int64_t above = 0;
        for (int j = 0; j < kPlayers; ++j)
            above += waves[j] > waves[i] || (waves[j] == waves[i] && j < i);
        const auto row = store->ReadOwnRow("c" + std::to_string(i), 9, RankOrder::Wave);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->rank, above + 1) << i;
        EXPECT_EQ(row->record.wave, waves[i]) << i;
    }
}

// Posts of one player racing each other, on PostgreSQL through two servers: whichever post lands
// last, the ranks agree with a full sort of the records stored.
TEST_P(StorageTest, RacingPostsOfOnePlayerKeepRanksRight)
{
    auto store = OpenStore();
    ASSERT_TRUE(store);
    constexpr int kThreads = 8, kPlayers = 5, kPosts = 60;
    ASSERT_NO_FATAL_FAILURE(RegisterPlayers(*store, "r", kPlayers));
    std::unique_ptr<Storage> second = GetParam() == Backend::Postgres ? OpenStore() : nullptr;
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            Storage& through = second && t % 2 ? *second : *store;
            std::mt19937 rng(static_cast<uint32_t>(t));
            for (int n = 0; n < kPosts; ++n) {
                const RankRecord r{1001,
                                   0,
                                   static_cast<int32_t>(rng() % 4000),
                                   static_cast<int32_t>(rng() % 300),
                                   static_cast<int32_t>(rng() % 70000),
                                   n};
                if (through.PostRank("r" + std::to_string(rng() % kPlayers), 9, r, At(9)) != RankPostResult::Stored)
                    ++failures;
            }
        });
    for (auto& th : threads)
        th.join();
    ASSERT_EQ(failures.load(), 0);
    for (const RankOrder order : {RankOrder::Score, RankOrder::Wave, RankOrder::Kills}) {
        std::vector<Player> players(kPlayers);
        for (int i = 0; i < kPlayers; ++i) {
            const auto row = store->ReadOwnRow("r" + std::to_string(i), 9, order);
            ASSERT_TRUE(row);
            players[static_cast<size_t>(i)] = {"r" + std::to_string(i), row->record, true};
        }
        const auto sorted = FullSort(players, order);
        for (size_t at = 0; at < sorted.size(); ++at)
            EXPECT_EQ(store->ReadOwnRow(players[sorted[at]].id, 9, order)->rank, static_cast<int64_t>(at) + 1)
                << players[sorted[at]].id << " by order " << static_cast<int>(order);
    }
}

TEST_P(StorageTest, RecordsNeedARegisteredName)
{
    auto store = OpenStore();
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->RecordLogin({"known", "1.0.0", 999, "android"}, At(1)));
    ASSERT_TRUE(store->ReadTop(1, RankOrder::Score, 50));  // the day's board is up before the posts
    EXPECT_EQ(store->PostRank("known", 1, {1001, 1, 500, 5, 5, 5}, At(1)), RankPostResult::NoName);
    EXPECT_EQ(store->PostRank("stranger", 1, {1001, 1, 500, 5, 5, 5}, At(1)), RankPostResult::NoName);
    const auto row = store->ReadOwnRow("stranger", 1, RankOrder::Wave);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->rank, 0);
    EXPECT_EQ(row->name, "");
    const auto top = store->ReadTop(1, RankOrder::Score, 50);
    ASSERT_TRUE(top);
    EXPECT_TRUE(top->empty()) << "a refused post shows on the board as " << (*top)[0].rank << "!" << (*top)[0].name;
}

TEST_P(StorageTest, QuotesAndBracesInIdsAndNamesSurvive)
{
    auto store = OpenStore();
    ASSERT_TRUE(store);
    const std::string id = "a\"b\\c,{d} e", name = "q\"\\,{} NULL";
    ASSERT_EQ(store->RegisterName(id, name, name, At(1)), NameResult::Accepted);
    ASSERT_EQ(store->PostRank(id, 3, {1001, 1, 5, 5, 5, 5}, At(3)), RankPostResult::Stored);
    const auto top = store->ReadTop(3, RankOrder::Score, 49);
    ASSERT_TRUE(top);
    ASSERT_EQ(top->size(), 1u);
    EXPECT_EQ((*top)[0].name, name);
    EXPECT_EQ(store->ReadOwnRow(id, 3, RankOrder::Wave)->rank, 1);
}

TEST_P(StorageTest, NameKeysAreUniqueAndOwnersMayReRegister)
{
    auto store = OpenStore();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->RegisterName("a", "Bob", "bob", At(1)), NameResult::Accepted);
    EXPECT_EQ(store->RegisterName("b", "BOB", "bob", At(1)), NameResult::Taken);
    EXPECT_EQ(store->RegisterName("a", "BoB", "bob", At(1)), NameResult::Accepted);
    EXPECT_EQ(store->RegisterName("a", "Rob", "rob", At(1)), NameResult::Accepted);
    EXPECT_EQ(store->RegisterName("b", "bob", "bob", At(1)), NameResult::Accepted);  // freed by the rename
    EXPECT_EQ(store->ReadAccount("a")->name, "Rob");
    EXPECT_EQ(store->ReadAccount("b")->name, "bob");
}

TEST_P(StorageTest, LedgerKeepsReportsAsSentAndRefusesChanges)
{
    auto store = OpenStore();
    ASSERT_TRUE(store);
    const std::vector<LedgerEntry> sent{{LedgerKind::Money, 2, -100},
                                        {LedgerKind::Money, 1, -200},
                                        {LedgerKind::Ad, 9, std::nullopt},
                                        {LedgerKind::InterstitialAd, std::nullopt, std::nullopt},
                                        {LedgerKind::Attendance, std::nullopt, std::nullopt},
                                        {LedgerKind::Play, std::nullopt, std::nullopt}};
    for (size_t i = 0; i < sent.size(); ++i)
        ASSERT_TRUE(store->AppendLedger("dev", sent[i], {1000 + static_cast<int64_t>(i), 20240301, 0}));
    const auto stored = store->ReadLedger("dev");
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->size(), sent.size());
    for (size_t i = 0; i < sent.size(); ++i) {
        EXPECT_EQ((*stored)[i].kind, sent[i].kind) << i;
        EXPECT_EQ((*stored)[i].type, sent[i].type) << i;
        EXPECT_EQ((*stored)[i].amount, sent[i].amount) << i;
        EXPECT_EQ((*stored)[i].unixMicros, 1000 + static_cast<int64_t>(i));
        EXPECT_EQ((*stored)[i].day, 20240301);
    }
    EXPECT_FALSE(RawExec(m_Target, "UPDATE ledger SET amount = 0"));
    EXPECT_FALSE(RawExec(m_Target, "DELETE FROM ledger"));
    EXPECT_EQ(store->ReadLedger("dev")->size(), sent.size());
}

TEST_P(StorageTest, ReopeningKeepsDataAndANewerSchemaIsRefused)
{
    {
        auto store = OpenStore();
        ASSERT_TRUE(store);
        ASSERT_EQ(store->RegisterName("a", "Ann", "ann", At(1)), NameResult::Accepted);
        ASSERT_EQ(store->PostRank("a", 5, {1001, 1, 300, 2, 3, 40}, At(5)), RankPostResult::Stored);
    }
    {
        auto store = OpenStore();
        ASSERT_TRUE(store);
        EXPECT_EQ(store->SchemaVersion(), LatestSchemaVersion());
        const auto row = store->ReadOwnRow("a", 5, RankOrder::Kills);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->rank, 1);
        EXPECT_EQ(row->record.score, 300);
    }
    ASSERT_TRUE(RawExec(m_Target, "INSERT INTO schema_version (version) VALUES (99)"));
    EXPECT_EQ(OpenStorage(m_Target, m_Log.Log()), nullptr);
    const auto lines = m_Log.Lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("newer than this server") != std::string::npos;
    }));
}

INSTANTIATE_TEST_SUITE_P(Backends, StorageTest, ::testing::Values(Backend::Sqlite, Backend::Postgres), BackendName);

TEST(Storage, ASqliteFileServesOneServerAtATime)
{
    TempDir dir;
    CapturedLog log;
    const std::string target = "sqlite:" + (dir.Path() / "server.db").string();
    StorageSettings server;
    server.exclusive = true;
    auto first = OpenStorage(target, log.Log(), server);
    ASSERT_TRUE(first);
    EXPECT_EQ(OpenStorage(target, log.Log(), server), nullptr);
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_NE(log.Lines().back().find("is in use by another server"), std::string::npos) << log.Lines().back();
    EXPECT_NE(OpenStorage(target, log.Log()), nullptr);  // a reader alongside, as tools and tests are
    first.reset();
    EXPECT_NE(OpenStorage(target, log.Log(), server), nullptr);
}

TEST(Storage, TheSqliteWalIsCheckpointedWhileWritesGoOn)
{
    TempDir dir;
    CapturedLog log;
    const auto path = dir.Path() / "server.db";
    auto store = OpenStorage("sqlite:" + path.string(), log.Log());
    ASSERT_TRUE(store);
    // Each login of a new device dirties a few pages: far more frames than one checkpoint's worth.
    constexpr int kLogins = 1200;
    for (int i = 0; i < kLogins; ++i)
        ASSERT_TRUE(store->RecordLogin({std::to_string(i) + std::string(120, 'd'), "1.0.0", i, "android"}, At(1)));
    const auto walFrames = (std::filesystem::file_size(path.string() + "-wal") - 32) / (4096 + 24);
    // However late the checkpoint thread runs, the WAL ends a commit or so past the writer's own mark.
    EXPECT_LT(walFrames, static_cast<uintmax_t>(SqliteCheckpointer::BEHIND + 32));
    EXPECT_EQ(store->ReadAccount(std::to_string(kLogins - 1) + std::string(120, 'd'))->count, kLogins - 1);
}

TEST(Storage, UnknownTargetsAndUnreachableDatabasesFailCleanly)
{
    CapturedLog log;
    EXPECT_EQ(OpenStorage("mysql://user:secret@host/db", log.Log()), nullptr);
    EXPECT_EQ(OpenStorage("sqlite:/nonexistent-dir/x/server.db", log.Log()), nullptr);
    EXPECT_EQ(OpenStorage("postgresql://user:secret@127.0.0.1:1/db?connect_timeout=2", log.Log()), nullptr);
    for (const auto& line : log.Lines())
        EXPECT_EQ(line.find("secret"), std::string::npos) << line;
    EXPECT_GE(log.Lines().size(), 3u);
}

}  // namespace
