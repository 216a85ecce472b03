#pragma once
// The game's scripts, independent of HTTP: a script name and its decoded parameters in, a reply out.
// Every well-formed request is answered "id|payload" with an integer id; a request whose id or
// numbers are unusable gets id 0; a store that fails gets HTTP 503, never an id that the client
// could read as an answer. A write is answered once the store has made it durable, from the thread
// that did, so no thread waits for it here.
#include "server/QueryParams.h"
#include "server/ServerClock.h"
#include "server/Storage.h"

#include <atomic>
#include <optional>
#include <string>
#include <string_view>

namespace mg::server {

struct Reply {
    int status = 200;
    std::optional<int32_t> id;  // for the request log
    std::string body;
    std::string contentType = "text/plain; charset=utf-8";

    static Reply Answer(int32_t id, std::string_view payload = {});
    static Reply Unavailable();
};

class GameService {
public:
    static constexpr int KEEP_DAYS = 7;

    // Rank records are kept for `keepDays` days, today included.
    GameService(Storage& storage, const ServerClock& clock, int keepDays = KEEP_DAYS);

    using Respond = Then<Reply>;

    // False when `script` is not one of the game's scripts (`respond` is left as it was); else
    // `respond` is taken and gets the reply, now or later on another thread.
    bool Run(std::string_view script, const QueryParams& params, Respond& respond);
    // The same, waiting for the reply; nullopt for an unknown script.
    std::optional<Reply> Run(std::string_view script, const QueryParams& params);
    Reply LeaderboardPage();
    Reply Health();
    // Drops rank records older than the kept days; run at start and on the first request of a day.
    bool PruneOldDays();

private:
    void PruneOnNewDay(int32_t day);
    void Login(const QueryParams& p, std::string_view id, Respond respond);
    void Money(const QueryParams& p, std::string_view id, Respond respond);
    void Ad(const QueryParams& p, std::string_view id, Respond respond);
    void InterstitialAd(const QueryParams& p, std::string_view id, Respond respond);
    void Attendance(const QueryParams& p, std::string_view id, Respond respond);
    void Play(const QueryParams& p, std::string_view id, Respond respond);
    void Name(const QueryParams& p, std::string_view id, Respond respond);
    void PostRank(const QueryParams& p, std::string_view id, Respond respond);
    void ReadRankList(const QueryParams& p, std::string_view id, Respond respond);
    void Ledger(std::string_view id, const LedgerEntry& entry, Respond respond);
    // Remembers whether the last write reached the store, for the health check.
    bool Wrote(bool ok);

    Storage& m_Storage;
    const ServerClock& m_Clock;
    int m_KeepDays;
    std::atomic<int32_t> m_PrunedOn{0};  // the day of the last pruning
    std::atomic<bool> m_WritesFailing{false};
    std::atomic<int64_t> m_WriteFailedAt{0};  // steady micros
};

// "rank!name!tank!tier!score!wave!kills!time\n"
void AppendRankRow(std::string& out, const RankRow& row);

}  // namespace mg::server
