#pragma once
// Rank posts to PostgreSQL in batches: the posts waiting together go in one transaction of a fixed
// number of round trips, with their counter moves summed per counter, instead of a transaction
// each that holds the hot top-level counters until its own commit. Several servers may share the
// database: each batch locks its accounts in id order, then its counters in key order, so two
// batches never wait on each other in a circle. Two batches run at once, on two connections, so
// one's round trips overlap the other's work; a player with a post in one batch waits for the next,
// so a player's posts land in the order they came. A post's `done` runs on the batch thread once
// its batch has committed.
#include "server/ConnectionPool.h"
#include "server/Storage.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_set>
#include <vector>

namespace mg::server {

class PgConnection;

class PostgresRankWriter {
public:
    // Failures are logged by the connections.
    explicit PostgresRankWriter(ConnectionPool<PgConnection>& pool);
    ~PostgresRankWriter();  // finishes the queued posts first
    PostgresRankWriter(const PostgresRankWriter&) = delete;
    PostgresRankWriter& operator=(const PostgresRankWriter&) = delete;

    void Post(std::string_view deviceId, int32_t day, const RankRecord& record, const ServerTime& now,
              Then<RankPostResult> done);

private:
    struct Pending {
        std::string deviceId;
        int32_t day = 0;
        RankRecord record;
        int64_t postedMicros = 0;
        RankPostResult result = RankPostResult::Failed;
        Then<RankPostResult> done;
    };
    static constexpr int BATCHES = 2;

    void Loop();
    // Takes the posts of one day that no running batch has a post of the player of, in the order
    // they came; none when there are none.
    std::vector<std::unique_ptr<Pending>> TakeBatch();
    // All of one day; fills in each result.
    void Commit(const std::vector<std::unique_ptr<Pending>>& batch);

    ConnectionPool<PgConnection>& m_Pool;
    std::mutex m_Mutex;
    std::condition_variable m_Queued;
    std::deque<std::unique_ptr<Pending>> m_Queue;
    std::unordered_set<std::string> m_Running;  // the players of the running batches
    bool m_Stopping = false;
    std::vector<std::thread> m_Threads;
};

}  // namespace mg::server
