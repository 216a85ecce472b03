/*
 * Runs a check-in board of 28 cells out of three account fields: the count of days checked in, the
 * date of the last check-in and whether a second reward is still open. InitAttendance turns those
 * fields into the state of cells, buttons and badges, so it needs the widgets that Bind fills. A
 * check-in raises the count, pays through AttendanceReward, saves and reports to the server. The
 * second reward goes by way of LobbyAds, whose granted video comes back through OnReward and pays
 * the same day again.
 */
#include "lobby/LobbyAttendance.h"

#include "core/Account.h"
#include "core/AttendanceRules.h"
#include "core/DataManager.h"
#include "core/SpriteNames.h"
#include "lobby/LobbyAds.h"
#include "lobby/LobbyBinder.h"
#include "lobby/LobbyContext.h"
#include "lobby/LobbyNotify.h"
#include "lobby/LobbyRandomBox.h"
#include "lobby/LobbyText.h"
#include "lobby/LobbyWidgets.h"
#include "net/MoneyReport.h"
#include "net/PHP.h"
#include "net/ServerScripts.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"

#include <string>

using Self = LobbyAttendance;
using lobby::SetEnabled;
using lobby::SetShown;

namespace {

struct Text {
    static constexpr int32_t CLOSE = 1305;
    static constexpr int32_t TITLE = 1314;
    static constexpr int32_t CHECK_IN = 1315;
    static constexpr int32_t REWARD_2X = 1316;
};

// A name's place in this list is its cell's index, shared by Bind and the routes, so the order
// must follow the board's days.
constexpr const char* kCells[Self::CELLS] = {
    "m_btnAttendance_0",  "m_btnAttendance_1",  "m_btnAttendance_2",  "m_btnAttendance_3",  "m_btnAttendance_4",
    "m_btnAttendance_5",  "m_btnAttendance_6",  "m_btnAttendance_7",  "m_btnAttendance_8",  "m_btnAttendance_9",
    "m_btnAttendance_10", "m_btnAttendance_11", "m_btnAttendance_12", "m_btnAttendance_13", "m_btnAttendance_14",
    "m_btnAttendance_15", "m_btnAttendance_16", "m_btnAttendance_17", "m_btnAttendance_18", "m_btnAttendance_19",
    "m_btnAttendance_20", "m_btnAttendance_21", "m_btnAttendance_22", "m_btnAttendance_23", "m_btnAttendance_24",
    "m_btnAttendance_25", "m_btnAttendance_26", "m_btnAttendance_27",
};

const LobbyField<Self> kFields[] = {
    {&Self::m_objAttendance, "m_objAttendance"},
    {&Self::m_btnAttendanceCheck, "m_btnAttendanceCheck"},
    {&Self::m_btnAttendanceReward, "m_btnAttendanceReward"},
    {&Self::m_lbAttendance, "m_lbAttendance"},
    {&Self::m_lbAttendanceCheck, "m_lbAttendanceCheck"},
    {&Self::m_lbAttendanceReward2X, "m_lbAttendanceReward2X"},
    {&Self::m_lbAttendanceClose, "m_lbAttendanceClose"},
    {&Self::m_sprAttendanceNew, "m_sprAttendanceNew"},
    {&Self::m_sprAttendCheckNew, "m_sprAttendCheckNew"},
    {&Self::m_sprAttendRewardNew, "m_sprAttendRewardNew"},
};

// Counts the routes set by hand below. The cells' routes start at this index, so a new fixed route
// has to raise it.
constexpr size_t kFixedRoutes = 4;

// The board's opener on the top menu and its own close button share a name, so each is routed below
// its root; the offered cell checks in like the check-in button.
constexpr std::array<LobbyRoute, kFixedRoutes + Self::CELLS> MakeRoutes()
{
    std::array<LobbyRoute, kFixedRoutes + Self::CELLS> routes{};
    routes[0] = LobbyPress<&Self::OnPressAttendance>("btn_Attendance", "m_menuTop");
    routes[1] = LobbyPress<&Self::OnPressAttendance>("btn_Attendance", "m_objAttendance");
    routes[2] = LobbyPress<&Self::OnPressAttendanceCheck>("m_btnAttendanceCheck");
    routes[3] = LobbyPress<&Self::OnPressAttendanceReward>("m_btnAttendanceReward");
    for (size_t i = 0; i < Self::CELLS; ++i)
        routes[kFixedRoutes + i] = LobbyPress<&Self::OnPressAttendanceCheck>(kCells[i], "m_objAttendance");
    return routes;
}

// Routes() hands out a span over this table, so it needs static storage; a local array would leave
// the span dangling.
constexpr auto kRoutes = MakeRoutes();

}  // namespace

void LobbyAttendance::Bind(LobbyBinder& binder)
{
    binder.Bind(*this, kFields);
    for (size_t i = 0; i < CELLS; ++i)
        binder.Bind(m_objAttendanceCell[i], kCells[i]);
}

std::span<const LobbyRoute> LobbyAttendance::Routes() const { return kRoutes; }

// Works on a reference into the account, so a count outside the board is corrected in the account
// itself. Callers still check for a full board, where the count equals CELLS and is no valid
// index.
int32_t LobbyAttendance::Count()
{
    int32_t& nCount = Context().GetAccount().m_nAttendanceCount;
    nCount = AttendanceRules::ClampCount(nCount);
    return nCount;
}

void LobbyAttendance::InitAttendance()
{
    Account& account = Context().GetAccount();
    const DateTime tNow = DateTime::Now();
    // The stored date is that of the last check-in: one on the 31st and a lobby start on the 1st
    // give a count of 0. This comes before Count() is read, or last month's marks would be drawn.
    if (!AttendanceRules::SameMonth(tNow, account.m_tAttendanceDate))
        account.m_nAttendanceCount = 0;
    const int32_t nCount = Count();

    // Each cell is tied to its object before the setters below are called on it; an object that
    // was not bound is passed over.
    for (size_t i = 0; i < CELLS; ++i)
        if (m_objAttendanceCell[i])
            m_btnAttendance[i].InitComponent(*m_objAttendanceCell[i]);
    m_bEnableAttendance = false;
    SetShown(m_objAttendance, false);

    // Cells and check-in go off first, so the early return further down leaves no check-in on
    // offer, only a second reward that is still open.
    for (AttendanceButton& cell : m_btnAttendance) {
        cell.SetEnableButton(false);
        cell.SetAttendanceCheck(false);
    }
    SetEnabled(m_btnAttendanceCheck, false);
    SetShown(m_sprAttendCheckNew, false);

    const bool b2X = account.m_bAttendanceReward2X;
    SetEnabled(m_btnAttendanceReward, b2X);
    SetShown(m_sprAttendRewardNew, b2X);
    SetShown(m_sprAttendanceNew, b2X);

    // With a count of 5, cells 0 to 4 get their mark and cell 5 is the next to be offered.
    for (int32_t i = 0; i < nCount; ++i)
        m_btnAttendance[static_cast<size_t>(i)].SetAttendanceCheck(true);

    // Already checked in today, or all cells used: nothing new is offered, and an open second
    // reward stays available. The bound also keeps the index below inside the array.
    if (AttendanceRules::SameDay(tNow, account.m_tAttendanceDate) || nCount >= CELLS)
        return;
    m_btnAttendance[static_cast<size_t>(nCount)].SetEnableButton(true);
    SetEnabled(m_btnAttendanceCheck, true);
    SetShown(m_sprAttendanceNew, true);
    SetShown(m_sprAttendCheckNew, true);
    SetShown(m_sprAttendRewardNew, false);
    // An earlier day's second reward expires with the new day's offer; its button goes with it, or a
    // video would pay the last day's reward once more.
    account.m_bAttendanceReward2X = false;
    SetEnabled(m_btnAttendanceReward, false);
}

void LobbyAttendance::Update()
{
    for (AttendanceButton& cell : m_btnAttendance)
        cell.Update();
    mg::Sprite* const sprites[] = {m_sprAttendanceNew.Get(), m_sprAttendCheckNew.Get(), m_sprAttendRewardNew.Get()};
    lobby::PulseNotify(sprites, m_bAttendanceNotifyBlink, Context().DeltaTime());
}

void LobbyAttendance::OnPressAttendance() { EnableAttendance(!m_bEnableAttendance); }

void LobbyAttendance::EnableAttendance(bool bEnable)
{
    // The captions are fetched on each opening and closing, so a language changed in between shows
    // at the next press.
    m_bEnableAttendance = bEnable;
    SetShown(m_objAttendance, bEnable);
    lobby::SetText(m_lbAttendance, GetLobbyText(Text::TITLE));
    lobby::SetText(m_lbAttendanceCheck, GetLobbyText(Text::CHECK_IN));
    lobby::SetText(m_lbAttendanceReward2X, GetLobbyText(Text::REWARD_2X));
    lobby::SetText(m_lbAttendanceClose, GetLobbyText(Text::CLOSE));
}

void LobbyAttendance::OnPressAttendanceCheck()
{
    // The count before the press is the index of the cell to mark, since cells count from 0 and
    // days from 1.
    const int32_t nCount = Count();
    if (nCount >= CELLS)
        return;
    AttendanceButton& cell = m_btnAttendance[static_cast<size_t>(nCount)];
    cell.SetAttendanceCheck(true);
    cell.SetEnableButton(false);
    SetEnabled(m_btnAttendanceCheck, false);
    // Only the check-in badge goes. The top badge m_sprAttendanceNew is left as it is, because the
    // second reward is now waiting.
    SetShown(m_sprAttendCheckNew, false);
    SetEnabled(m_btnAttendanceReward, true);
    SetShown(m_sprAttendRewardNew, true);

    Account& account = Context().GetAccount();
    // Raised before AttendanceReward, which pays by the stored count: 4 becomes 5 and day 5 is
    // paid. Paying first would hand out day 4 again.
    account.m_nAttendanceCount = nCount + 1;
    account.m_bAttendanceReward2X = true;
    account.m_tAttendanceDate = DateTime::Now();
    AttendanceReward();
    // Saved after the payout, so the mark, the date, the second reward's flag and the money go
    // into the same save.
    Context().GetData().SaveAccount();
    Context().ServerLink().SendPacket(ServerScripts::UpdateAttendance());
}

void LobbyAttendance::OnPressAttendanceReward()
{
    // The press itself pays nothing and changes no state here; without a ready video the button
    // stays enabled for another try.
    Context().Ads().OnClickAddMobShowRewardVideo(ADS_REWARD::e_ATTENDANCE);
}

void LobbyAttendance::OnReward(ADS_REWARD eKind)
{
    // The ads step around it saves and reports.
    if (eKind != ADS_REWARD::e_ATTENDANCE)
        return;
    // The count has not moved since the check-in, so the same day is paid a second time. The flag
    // then falls along with the button, or the next InitAttendance would offer the reward again.
    AttendanceReward();
    SetEnabled(m_btnAttendanceReward, false);
    SetShown(m_sprAttendRewardNew, false);
    SetShown(m_sprAttendanceNew, false);
    Context().GetAccount().m_bAttendanceReward2X = false;
}

void LobbyAttendance::AttendanceReward()
{
    // The day is the count after the check-in, 1 for the first cell.
    const AttendanceDayReward reward = AttendanceRules::RewardOf(Count());
    LobbyRandomBox& boxes = Context().RandomBox();
    switch (reward.ePay) {
    case AttendancePay::Gold: AttendRewardGold(reward.nAmount); break;
    case AttendancePay::FreeCash: AttendRewardCash(reward.nAmount); break;
    case AttendancePay::ItemBox: boxes.OpenRandomBoxItem(); break;
    case AttendancePay::PieceBox: boxes.OpenRandomPieces(); break;
    case AttendancePay::None: break;
    }
    // The top bar redraws the amounts by itself.
}

void LobbyAttendance::AttendRewardGold(int32_t nGold)
{
    // Saving is left to the caller: the check-in saves after paying, and a video's reward is saved
    // by LobbyAds.
    Context().GetAccount().AddGold(nGold);
    MoneyReport::Send(MoneyType::GOLD, nGold);
    Context().RandomBox().ShowBuyItem(std::string(mg::sprite::StoreGold[5]), std::to_string(nGold) + " Golds", "");
}

void LobbyAttendance::AttendRewardCash(int32_t nCash)
{
    Context().GetAccount().AddFreeCash(nCash);
    // Free cash, reported as cash: the server's books have always counted it so.
    MoneyReport::Send(MoneyType::CASH, nCash);
    Context().RandomBox().ShowBuyItem(std::string(mg::sprite::StoreGem[5]), std::to_string(nCash) + " Gems", "");
}
