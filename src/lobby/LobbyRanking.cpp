/*
 * Drives the ranking board as a small request chain between button presses, one frame poll and the
 * server link. A press either fills the list from rows already held in DataManager or posts the
 * day record and raises the spinner; UpdateNetwork then picks up the link's flags each frame and
 * OnReply sends the next packet or shows the result. The chosen order lives in DataManager's
 * m_nRankOption, and the name being registered waits in m_strRegistName until the server accepts
 * it. Init must run after Bind, since it hides and starts the bound widgets.
 */
#include "lobby/LobbyRanking.h"

#include "core/Account.h"
#include "core/DataManager.h"
#include "core/DateTime.h"
#include "lobby/LobbyBinder.h"
#include "lobby/LobbyContext.h"
#include "lobby/LobbyText.h"
#include "lobby/LobbyWidgets.h"
#include "net/PHP.h"
#include "net/RankBoard.h"
#include "net/ServerScripts.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/Toggle.h"

namespace {

using R = LobbyRanking;

struct Text {
    static constexpr int32_t NO_ANSWER = 1101;
    static constexpr int32_t REGIST_ASK = 1103;
    static constexpr int32_t REGIST_REFUSED = 1104;
};

const LobbyField<R> kFields[] = {
    {&R::m_objWaiting, "m_objWaiting"},           {&R::m_objRagistration, "m_objRagistration"},
    {&R::m_lbRegistMessage, "m_lbRegistMessage"}, {&R::m_ipRegistration, "m_ipRegistration"},
    {&R::m_tgRankScore, "Tg_RankScore"},
};

// The three order tabs share one handler, which tells them apart by the pressed button's name, so
// a name changed here must change in OnPressRankTab too.
constexpr LobbyRoute kRoutes[] = {
    LobbyPress<&R::OnPressBattleRankTab>("ib_BattleRank", "m_menuBattle"),
    LobbyPress<&R::OnPressRankTab>("Tg_RankScore", "m_menuBattle"),
    LobbyPress<&R::OnPressRankTab>("Tg_RankWave", "m_menuBattle"),
    LobbyPress<&R::OnPressRankTab>("Tg_RankKill", "m_menuBattle"),
    LobbyPress<&R::OnPressRegistButton>("m_btnRegist", "m_menuBattle"),
    LobbyPress<&R::OnPressRegistName>("btn_RegistName"),
    LobbyPress<&R::OnPressRegistNameClose>("btn_RegistNameClose"),
};

}  // namespace

void LobbyRanking::Bind(LobbyBinder& binder)
{
    binder.Bind(*this, kFields);
    // The list is a member object with widgets of its own, so they are bound one by one rather
    // than through kFields.
    RankUserAddList& list = m_RankUserAddList;
    binder.Bind(list.m_objList, "m_objRankGrid");
    binder.Bind(list.m_objPlayerRank, "m_objPlayerRank");
    binder.Bind(list.m_btnRegist, "m_btnRegist");
    binder.Bind(list.m_lbRegist, "m_lbRegist");
}

std::span<const LobbyRoute> LobbyRanking::Routes() const { return kRoutes; }

void LobbyRanking::Init()
{
    InitTodayTopRank();
    SetWaiting(false);
    lobby::SetShown(m_objRagistration, false);
    m_RankUserAddList.Start(Context().GetData().GetTankData());
    lobby::SetShown(m_RankUserAddList.m_objPlayerRank, false);
    lobby::SetShown(m_RankUserAddList.m_btnRegist, false);
}

void LobbyRanking::OnLanguage()
{
    m_RankUserAddList.SetRegistCaption();
    if (lobby::IsShown(m_objRagistration))
        lobby::SetText(m_lbRegistMessage, GetLobbyText(Text::REGIST_ASK));
}

bool LobbyRanking::IsPopupOpen() const { return lobby::IsShown(m_objRagistration) || lobby::IsShown(m_objWaiting); }

void LobbyRanking::InitTodayTopRank()
{
    Account& account = Context().GetAccount();
    const DateTime now = DateTime::Now();
    // Dates are compared, not elapsed time: a record stamped 23:59 is cleared at 00:01, while one
    // stamped 00:01 lasts until midnight. Any differing date clears it, an earlier one included.
    if (now.Date().Ticks() == account.m_tRankTime.Date().Ticks())
        return;
    account.m_nScore = 0;
    account.m_nWave = 0;
    account.m_nKills = 0;
    account.m_nTime = 99999;
    account.m_tRankTime = now;
    Context().GetData().SaveAccount();
}

void LobbyRanking::OnPressBattleRankTab()
{
    // The toggle is set to match because the tab opens on the score order, whichever order was
    // shown last.
    if (m_tgRankScore)
        m_tgRankScore->SetIsOn(true, false);
    ShowBoard(SCORE);
}

void LobbyRanking::OnPressRankTab(mg::GameObject& Button)
{
    // Starting from the current order makes an unknown button name show the same board again.
    int32_t nOption = Context().GetData().m_nRankOption;
    if (Button.Name() == "Tg_RankScore")
        nOption = SCORE;
    else if (Button.Name() == "Tg_RankWave")
        nOption = WAVE;
    else if (Button.Name() == "Tg_RankKill")
        nOption = KILLS;
    ShowBoard(nOption);
}

void LobbyRanking::ShowBoard(int32_t nOption)
{
    DataManager& data = Context().GetData();
    // Stored before anything is shown or asked: SetRankUserList gets no order of its own, and the
    // reply arrives in a later frame.
    data.m_nRankOption = nOption;
    if (m_RankUserAddList.GetListCount() > 0)
        m_RankUserAddList.RemoveAllList();
    // An empty name in the first row means this order has no cached rows. An account without a
    // name goes to the list as well, so nothing is posted for it. nOption indexes m_RankList
    // directly and must be one of SCORE, WAVE or KILLS.
    if (!data.m_RankList[static_cast<size_t>(nOption)][0].strName.empty() || data.GetAccount().GetName().empty()) {
        m_RankUserAddList.SetRankUserList(data);
        return;
    }
    SendUpdateRankReq(nOption);
    SetWaiting(true);
}

// The order is ignored: the same packet goes out whichever board is shown.
void LobbyRanking::SendUpdateRankReq(int32_t) { Context().ServerLink().SendPacket(ServerScripts::UpdateRank()); }

void LobbyRanking::OnPressRegistButton() { ShowRegistration(Text::REGIST_ASK); }

void LobbyRanking::OnPressRegistName()
{
    m_strRegistName = m_ipRegistration ? m_ipRegistration->Text() : std::string();
    // Only spaces and tabs count as nothing typed. The text is not trimmed, so " Bob" is sent with
    // its space.
    if (m_strRegistName.find_first_not_of(" \t") == std::string::npos) {
        // Nothing typed: asked again here rather than refused by the server.
        Context().PlayClip(&LobbySounds::m_acSndUIMsgError);
        lobby::SetText(m_lbRegistMessage, GetLobbyText(Text::REGIST_ASK));
        return;
    }
    Context().ServerLink().SendPacket(ServerScripts::UpdateName(m_strRegistName));
    // The panel closes before the answer is known; a refusal opens it again from OnReply.
    lobby::SetShown(m_objRagistration, false);
    SetWaiting(true);
}

void LobbyRanking::OnPressRegistNameClose() { lobby::SetShown(m_objRagistration, false); }

void LobbyRanking::ShowRegistration(int32_t nText)
{
    lobby::SetText(m_lbRegistMessage, GetLobbyText(nText));
    lobby::SetShown(m_objRagistration, true);
}

void LobbyRanking::SetWaiting(bool bShown) { lobby::SetShown(m_objWaiting, bShown); }

void LobbyRanking::UpdateNetwork()
{
    PHP& link = Context().ServerLink();
    if (link.m_bNoAnswer) {
        // Each flag is lowered before it is acted on, so one answer is handled once and a packet
        // sent from OnReply starts with the flag down.
        link.m_bNoAnswer = false;
        SetWaiting(false);
        Context().PlayClip(&LobbySounds::m_acSndUIMsgError);
        Context().SetMessageBox(true, MessageBoxType::e_OK, GetLobbyText(Text::NO_ANSWER), MESSAGE_TYPE::e_None);
    }
    if (link.m_bRecvComplete) {
        link.m_bRecvComplete = false;
        OnReply(link.m_nMsgID);
    }
}

// A registration runs through three replies: the accepted name posts the record, the stored record
// asks for the rows, and the rows fill the list and end the wait. A plain board request joins at
// the second step.
void LobbyRanking::OnReply(int32_t nMsgID)
{
    switch (nMsgID) {
    case Protocol::RECV_RANK_ACK:
        m_RankUserAddList.SetRankUserList(Context().GetData());
        SetWaiting(false);
        break;
    case Protocol::RECV_REGISTRATION_ACK:
        // The account takes the name only now, so a refused name never replaces the old one.
        Context().GetAccount().SetName(m_strRegistName);
        Context().GetData().SaveAccount();
        SendUpdateRankReq(Context().GetData().m_nRankOption);
        SetWaiting(true);
        break;
    case Protocol::RECV_REGISTRATION_NAK:
        // Also the answer to a record posted under a name the server no longer knows: register again.
        ShowRegistration(Text::REGIST_REFUSED);
        SetWaiting(false);
        Context().PlayClip(&LobbySounds::m_acSndUIMsgError);
        break;
    case Protocol::RECV_RANK_UPDATE_ACK:
        Context().ServerLink().SendPacket(ServerScripts::ReadRankList());
        SetWaiting(true);
        break;
    // Other message ids change nothing, and a spinner that is up stays up.
    default: break;
    }
}
