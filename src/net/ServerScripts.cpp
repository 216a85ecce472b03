/*
 * Turns game state into the request URLs of the server's scripts, pairing each with the flag that
 * decides whether an answer is awaited. Every builder reads the live DataManager or device at the
 * moment of the call and hands its pairs to BuildURL, which takes the base address from
 * ServerSettings; nothing is sent or cached here. A request is therefore a snapshot: later changes
 * to the account or the settings do not reach a URL already built.
 */
#include "net/ServerScripts.h"

#include "core/DataManager.h"
#include "net/ServerSettings.h"
#include "platform/engine/Device.h"
#include "platform/engine/Log.h"
#include "platform/engine/Registry.h"
#include "platform/http/HttpUrl.h"

namespace {

std::string DeviceId() { return mg::Registry::Current().Get<mg::Device>().Identifier(); }
std::string CopyId() { return DataManager::Instance().GetIdentifier(); }
// An account with no identifier yields an empty string, so the request still carries the id
// parameter, as "id=" with nothing after it.
std::string AccountId()
{
    return DataManager::Instance().GetAccount().m_strdeviceUniqueIdentifier.value_or(std::string());
}

std::string Int(int32_t nValue) { return std::to_string(nValue); }

// The flag is inverted against the name: bLog false is what makes SendPacket watch the request.
ScriptRequest Watched(std::string strURL) { return {std::move(strURL), false}; }
ScriptRequest Unwatched(std::string strURL) { return {std::move(strURL), true}; }

}  // namespace

// Only values are encoded; script and parameter names go in as written, so they must already be
// fit for a URL. UpdateMoney(1, 50) for the id abc gives the base, then
// updateMoney.php?id=abc&type=1&money=50. With no pairs not even the "?" is added.
std::string ServerScripts::BuildURL(std::string_view strScript,
                                    std::initializer_list<std::pair<std::string_view, std::string>> params)
{
    std::string url = ServerSettings::CurrentURL();
    url += strScript;
    char separator = '?';
    for (const auto& [name, value] : params) {
        url += separator;
        url += name;
        url += '=';
        // Encoding keeps a "&" or "=" inside a player's name from being read as the start of
        // another pair.
        url += mg::PercentEncode(value);
        separator = '&';
    }
    return url;
}

ScriptRequest ServerScripts::LoginAccount()
{
    return Watched(BuildURL("loginAccount.php", {{"id", DeviceId()},
                                                 {"ver", Protocol::VERSION},
                                                 {"count", Int(DataManager::Instance().GetAccount().m_nCount)},
                                                 {"device", DEVICE_KIND}}));
}

ScriptRequest ServerScripts::UpdateMoney(int32_t nType, int32_t nMoney)
{
    return Watched(BuildURL("updateMoney.php", {{"id", CopyId()}, {"type", Int(nType)}, {"money", Int(nMoney)}}));
}

ScriptRequest ServerScripts::UpdateADS(ADS_REWARD eType)
{
    return Watched(BuildURL("updateADS.php", {{"id", CopyId()}, {"type", Int(static_cast<int32_t>(eType))}}));
}

ScriptRequest ServerScripts::ResultUpdateADS()
{
    return Unwatched(BuildURL("updateADS.php", {{"id", CopyId()}, {"type", Int(RESULT_ADS_TYPE)}}));
}

ScriptRequest ServerScripts::UpdateInterADS() { return Unwatched(BuildURL("updateinterADS.php", {{"id", CopyId()}})); }

ScriptRequest ServerScripts::UpdateAttendance()
{
    return Watched(BuildURL("updateAttendance.php", {{"id", CopyId()}}));
}

ScriptRequest ServerScripts::UpdateName(std::string_view strName)
{
    return Watched(BuildURL("updateName.php", {{"id", AccountId()}, {"name", std::string(strName)}}));
}

ScriptRequest ServerScripts::UpdateRank()
{
    const Account& account = DataManager::Instance().GetAccount();
    const Player& tank = account.GetPlayer(account.m_nSelectTankSlot);
    return Watched(BuildURL("UpdateRank.php", {{"id", AccountId()},
                                               {"name", account.GetName()},
                                               {"tank", Int(tank.GetID())},
                                               {"tier", Int(tank.GetLevel())},
                                               {"score", Int(account.m_nScore)},
                                               {"wave", Int(account.m_nWave)},
                                               {"kill", Int(account.m_nKills)},
                                               {"time", Int(account.m_nTime)}}));
}

ScriptRequest ServerScripts::ReadRankList()
{
    return Watched(
        BuildURL("readRankList.php", {{"id", AccountId()}, {"option", Int(DataManager::Instance().m_nRankOption)}}));
}

ScriptRequest ServerScripts::UpdatePlay() { return Watched(BuildURL("updatePlay.php", {{"id", AccountId()}})); }
