#pragma once
// The game's scripts, independent of HTTP: a script name and its decoded parameters in, a reply out.
// Every well-formed request is answered "id|payload" with an integer id; a request whose id or
// numbers are unusable gets id 0; a store that fails gets HTTP 503, never an id that the client
// could read as an answer.
#include "server/QueryParams.h"
#include "server/ServerClock.h"
#include "server/Storage.h"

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
    GameService(Storage& storage, const ServerClock& clock);

    // nullopt when `script` is not one of the game's scripts.
    std::optional<Reply> Run(std::string_view script, const QueryParams& params);
    Reply LeaderboardPage();
    Reply Health();

private:
    Reply Login(const QueryParams& p, std::string_view id);
    Reply Money(const QueryParams& p, std::string_view id);
    Reply Ad(const QueryParams& p, std::string_view id);
    Reply InterstitialAd(const QueryParams& p, std::string_view id);
    Reply Attendance(const QueryParams& p, std::string_view id);
    Reply Play(const QueryParams& p, std::string_view id);
    Reply Name(const QueryParams& p, std::string_view id);
    Reply PostRank(const QueryParams& p, std::string_view id);
    Reply ReadRankList(const QueryParams& p, std::string_view id);
    Reply Ledger(std::string_view id, const LedgerEntry& entry);

    Storage& m_Storage;
    const ServerClock& m_Clock;
};

// "rank!name!tank!tier!score!wave!kills!time\n"
void AppendRankRow(std::string& out, const RankRow& row);

}  // namespace mg::server
