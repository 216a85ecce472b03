#pragma once
// The requests of the game server's scripts: base URL + script + "?" + name=value pairs in a fixed
// order, every value percent-encoded. Each builder takes the account identity from the place the game
// uses for that script (the device for the login, the data manager's copy for the reports of money,
// advertisements and attendance, the account for the rest) and says whether the no-answer rule
// watches it. Send them with PHP::Instance().SendPacket(request).
#include "core/Constants.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

struct ScriptRequest {
    std::string strURL;
    bool bLog = false;  // true: not watched for an answer (SendPacket's bLog)
};

// The `type` of a money report.
struct MoneyType {
    static constexpr int32_t GOLD = 0;
    static constexpr int32_t CASH = 1;
    static constexpr int32_t FREECASH = 2;
};

class ServerScripts {
public:
    // The device kind every login reports, whatever the platform: the server knows no other.
    inline static constexpr const char* DEVICE_KIND = "android";
    // The advertisement kind the result screen reports for its own reward video.
    static constexpr int32_t RESULT_ADS_TYPE = 9;

    static std::string BuildURL(std::string_view strScript,
                                std::initializer_list<std::pair<std::string_view, std::string>> params);

    static ScriptRequest LoginAccount();
    static ScriptRequest UpdateMoney(int32_t nType, int32_t nMoney);
    // The lobby's report of a granted reward video (watched).
    static ScriptRequest UpdateADS(ADS_REWARD eType);
    // The result screen's report of its reward video (not watched).
    static ScriptRequest ResultUpdateADS();
    static ScriptRequest UpdateInterADS();
    static ScriptRequest UpdateAttendance();
    static ScriptRequest UpdateName(std::string_view strName);
    // The account's day record with the selected tank's identifier and tier.
    static ScriptRequest UpdateRank();
    // The tab of the data manager's m_nRankOption.
    static ScriptRequest ReadRankList();
    static ScriptRequest UpdatePlay();
};
