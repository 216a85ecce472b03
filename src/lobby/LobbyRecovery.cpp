/*
 * Measures elapsed time against saved stamps and turns it into stamina points or into videos the
 * player may watch. Two tables of member pointers describe the gold and cash clocks and the three
 * box clocks, so one routine serves each group, while stamina has its own code. Init copies the
 * account's stamps into the lobby and lowers the ready flags; Update then pulses the notices and
 * measures the clocks that are not ready. A ready clock rests until OnReward restarts it, which
 * moves the account's stamp and the lobby's copy together.
 */
#include "lobby/LobbyRecovery.h"

#include "core/Account.h"
#include "core/DataManager.h"
#include "lobby/LobbyAds.h"
#include "lobby/LobbyBinder.h"
#include "lobby/LobbyContext.h"
#include "lobby/LobbyWidgets.h"
#include "net/MoneyReport.h"
#include "net/ServerScripts.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"

#include <algorithm>
#include <limits>

using Self = LobbyRecovery;

// What every free clock has: its video's kind, the account's stamp and the lobby's copy, the seconds
// measured, the ready flag and the countdown.
struct LobbyRecovery::ClockBase {
    // OnReward finds a clock by this kind, so it must be unique across both tables.
    ADS_REWARD eKind;
    DateTime Account::*tAccountStamp;
    DateTime Self::*tStamp;
    int32_t Self::*nSeconds;
    bool Self::*bReady;
    std::string Self::*strCountdown;
    mg::Ref<mg::Label> Self::*lbCountdown;
    // In seconds, the unit MeasureClock compares it with.
    int32_t nRecoverTime;
};

// Free gold and free cash: a badge on the top bar while ready, a countdown beside it while not.
struct LobbyRecovery::FreeClock : ClockBase {
    // Seconds the countdown has been on screen so far.
    float Self::*fViewTime;
    mg::Ref<mg::Label> Self::*lbFree;
    // What the video gives: an amount added to the account and reported.
    void (Account::*Add)(int32_t);
    int32_t nMoneyType;
    int32_t nAmount;
};

// The three boxes: a video button, its countdown label and its three notices, and for two of them
// the videos counted toward the next box.
struct LobbyRecovery::BoxClock : ClockBase {
    mg::Ref<mg::Button> Self::*ibVideo;
    mg::Ref<mg::Sprite> Self::*sprNotify[3];  // title (the top-menu entry), sub (the tab), the button
    bool Self::*bNotifyBlink;
    int32_t Account::*nViews;  // null for the item box
    // Read only where nViews is set, so the item box's value has no effect.
    int32_t nViewsPerBox;
};

namespace {

const LobbyField<Self> kFields[] = {
    {&Self::m_lbStaminaRecoverTime, "m_lbStaminaRecoverTime"},
    {&Self::m_lbFreeGoldCharge, "m_lbFreeGoldCharge"},
    {&Self::m_lbFreeCashCharge, "m_lbFreeCashCharge"},
    {&Self::m_lbFreeStatminaCharge, "m_lbFreeStatminaCharge"},
    {&Self::m_lbAddGold_Time, "m_lbAddGold_Time"},
    {&Self::m_lbAddCash_Time, "m_lbAddCash_Time"},
    {&Self::m_lbRandomBox_Time, "m_lbRandomBox_Time"},
    {&Self::m_lbRandomPieces_Time, "m_lbRandomPieces_Time"},
    {&Self::m_lbRandomEmploy_Time, "m_lbRandomEmploy_Time"},
    {&Self::m_ibRadomBox_AD, "ib_BuyRandomBox_AD"},
    {&Self::m_ibRadomPieces_AD, "ib_BuyPiecesBox_AD"},
    {&Self::m_ibRadomEmploy_AD, "ib_BuyEmployBox_AD"},
    {&Self::m_sprRadomBoxNotify_Title, "m_sprRadomBoxNotify_Title"},
    {&Self::m_sprRadomBoxNotify_Sub, "m_sprRadomBoxNotify_Sub"},
    {&Self::m_sprRadomBoxNotify_Button, "m_sprRadomBoxNotify_Button"},
    {&Self::m_sprRadomPiecesNotify_Title, "m_sprRadomPiecesNotify_Title"},
    {&Self::m_sprRadomPiecesNotify_Sub, "m_sprRadomPiecesNotify_Sub"},
    {&Self::m_sprRadomPiecesNotify_Button, "m_sprRadomPiecesNotify_Button"},
    {&Self::m_sprEmployNotify_Title, "m_sprEmployNotify_Title"},
    {&Self::m_sprEmployNotify_Sub, "m_sprEmployNotify_Sub"},
    {&Self::m_sprEmployNotify_Button, "m_sprEmployNotify_Button"},
};

constexpr LobbyRoute kRoutes[] = {
    LobbyPress<&Self::OnPressAddGold>("btn_AddGold"),
    LobbyPress<&Self::OnPressAddCash>("btn_AddCash"),
    LobbyHold<&Self::OnPressedRecoverTimeView>("m_sprStamina"),
    LobbyRelease<&Self::OnReleaseRecoverTimeView>("m_sprStamina"),
};

// The order matters: OnPressAddGold takes entry 0 and OnPressAddCash entry 1.
const Self::FreeClock kFreeClocks[] = {
    {{ADS_REWARD::e_GOLD, &Account::m_tAddGoldTime, &Self::m_tAddGoldTime, &Self::m_nAddGoldRecoverTime,
      &Self::m_bAddGoldRecover, &Self::m_strAddGoldRecoverTime, &Self::m_lbAddGold_Time, Contents::RECOVER_TIME_GOLD},
     &Self::m_fAddGoldRecoverViewTime,
     &Self::m_lbFreeGoldCharge,
     &Account::AddGold,
     MoneyType::GOLD,
     500},
    {{ADS_REWARD::e_CASH, &Account::m_tAddCashTime, &Self::m_tAddCashTime, &Self::m_nAddCashRecoverTime,
      &Self::m_bAddCashRecover, &Self::m_strAddCashRecoverTime, &Self::m_lbAddCash_Time, Contents::RECOVER_TIME_CASH},
     &Self::m_fAddCashRecoverViewTime,
     &Self::m_lbFreeCashCharge,
     &Account::AddFreeCash,
     MoneyType::FREECASH,
     50},
};

// The view counts 3 and 2 serve only the "(2/3)" text here. They repeat PIECE_BOX_VIEWS and
// MERCENARY_BOX_VIEWS of LobbyRandomBox and have to change with them, or the label would promise a
// different number.
const Self::BoxClock kBoxClocks[] = {
    {{ADS_REWARD::e_RANDOMBOX, &Account::m_tRandomBoxTime, &Self::m_tRandomBoxTime, &Self::m_nRandomBoxRecoverTime,
      &Self::m_bRandomBoxRecover, &Self::m_strRandomBoxRecoverTime, &Self::m_lbRandomBox_Time,
      Contents::RECOVER_TIME_ITEMBOX},
     &Self::m_ibRadomBox_AD,
     {&Self::m_sprRadomBoxNotify_Title, &Self::m_sprRadomBoxNotify_Sub, &Self::m_sprRadomBoxNotify_Button},
     &Self::m_bRandomBoxNotifyBlink,
     nullptr,
     1},
    {{ADS_REWARD::e_PIECESBOX, &Account::m_tRandomPiecesTime, &Self::m_tRandomPiecesTime,
      &Self::m_nRandomPiecesRecoverTime, &Self::m_bRandomPiecesRecover, &Self::m_strRandomPiecesRecoverTime,
      &Self::m_lbRandomPieces_Time, Contents::RECOVER_TIME_PIECEBOX},
     &Self::m_ibRadomPieces_AD,
     {&Self::m_sprRadomPiecesNotify_Title, &Self::m_sprRadomPiecesNotify_Sub, &Self::m_sprRadomPiecesNotify_Button},
     &Self::m_bRandomPiecesNotifyBlink,
     &Account::m_nPieceBoxView,
     3},
    {{ADS_REWARD::e_MERCENARY, &Account::m_tRandomMercenaryTime, &Self::m_tRandomMercenaryTime,
      &Self::m_nRandomMercenaryRecoverTime, &Self::m_bRandomMercenaryRecover, &Self::m_strRandomMercenaryRecoverTime,
      &Self::m_lbRandomEmploy_Time, Contents::RECOVER_TIME_MERCENARY},
     &Self::m_ibRadomEmploy_AD,
     {&Self::m_sprEmployNotify_Title, &Self::m_sprEmployNotify_Sub, &Self::m_sprEmployNotify_Button},
     &Self::m_bRandomMercenaryNotifyBlink,
     &Account::m_nEmployBoxView,
     2},
};

constexpr const char* kNextRecover = "Next Recover ";
constexpr const char* kNextWatch = "Next Watch ";
constexpr const char* kFuelFull = "Fuel is full";
constexpr float kCountdownSeconds = 3.0f;  // how long a countdown stays up once shown

// A label that was not bound counts as hidden, so after a true result the callers can use the
// label without a null check of their own.
bool IsShown(const mg::Ref<mg::Label>& label) { return label && label->Owner().ActiveSelf(); }

// Clamps instead of wrapping: the 63 billion seconds since a zero stamp become 2147483647, not
// some unrelated or negative number.
int32_t Narrow(int64_t n)
{
    return static_cast<int32_t>(
        std::clamp<int64_t>(n, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// "(2/3)": the videos counted toward the next box; empty for a box without a count.
std::string ViewCount(const Account& account, const Self::BoxClock& clock)
{
    // A null member pointer must not be applied to the account, so the box without a count leaves
    // here.
    if (!clock.nViews)
        return {};
    return "(" + std::to_string(account.*clock.nViews) + "/" + std::to_string(clock.nViewsPerBox) + ")";
}

}  // namespace

void LobbyRecovery::Bind(LobbyBinder& binder) { binder.Bind(*this, kFields); }

std::span<const LobbyRoute> LobbyRecovery::Routes() const { return kRoutes; }

std::string LobbyRecovery::GetCountdownText(int64_t nSeconds)
{
    // Minutes are not split into hours: 3600 seconds give "60:0".
    return std::to_string(nSeconds / 60) + ":" + std::to_string(nSeconds % 60);
}

int64_t LobbyRecovery::WholeSecondsSince(const DateTime& tNow, const DateTime& tEarlier)
{
    // Both stamps hold 0..MAX_TICKS, so their difference fits in 64 bits.
    return (tNow.Ticks() - tEarlier.Ticks()) / DateTime::TICKS_PER_SECOND;
}

void LobbyRecovery::Init()
{
    lobby::SetShown(m_lbStaminaRecoverTime, false);
    lobby::SetShown(m_lbFreeGoldCharge, false);
    lobby::SetShown(m_lbFreeCashCharge, false);
    lobby::SetShown(m_lbFreeStatminaCharge, false);
    // The stamina countdown and the free badges are hidden above because InitNotify does not touch
    // them.
    InitNotify();
}

// Takes the stamps from the account, so the account must be loaded first. With the ready flags
// down, the next Update measures each clock afresh, and a reward already due comes back in that
// frame.
void LobbyRecovery::InitNotify()
{
    const Account& account = Context().GetAccount();
    for (const FreeClock& clock : kFreeClocks) {
        this->*clock.tStamp = account.*clock.tAccountStamp;
        this->*clock.bReady = false;
        lobby::SetShown(this->*clock.lbCountdown, false);
        this->*clock.fViewTime = 0;
    }
    for (const BoxClock& clock : kBoxClocks) {
        this->*clock.tStamp = account.*clock.tAccountStamp;
        this->*clock.bReady = false;
        lobby::SetEnabled(this->*clock.ibVideo, false);
        for (auto sprite : clock.sprNotify)
            lobby::SetShown(this->*sprite, false);
    }
    m_fAddStaminaRecoverViewTime = 0;
}

void LobbyRecovery::Update()
{
    // The pulse runs first, so a notice switched on by this frame's measuring starts to fade in
    // the next frame.
    UpdateNotify();
    UpdateRecover();
}

void LobbyRecovery::UpdateRecover()
{
    UpdateStaminaRecover();
    for (const FreeClock& clock : kFreeClocks)
        UpdateFreeClock(clock);
    for (const BoxClock& clock : kBoxClocks)
        UpdateBoxClock(clock);
}

void LobbyRecovery::UpdateStaminaRecover()
{
    Account& account = Context().GetAccount();
    // Stands before the return for a full tank below; after it, a jump from empty to the maximum
    // would leave the badge on screen.
    if (account.m_nStamina > 0 && IsShown(m_lbFreeStatminaCharge))
        lobby::SetShown(m_lbFreeStatminaCharge, false);
    if (IsShown(m_lbStaminaRecoverTime)) {
        // Only here does the timer return to 0: a countdown shown again after an early release hides
        // when its shown time adds up to the whole while.
        m_fAddStaminaRecoverViewTime += Context().DeltaTime();
        if (m_fAddStaminaRecoverViewTime > kCountdownSeconds) {
            m_fAddStaminaRecoverViewTime = 0;
            lobby::SetShown(m_lbStaminaRecoverTime, false);
        }
    }
    // A damaged maximum measures nothing.
    if (account.m_nMaxStamina <= 0 || account.m_nStamina >= account.m_nMaxStamina)
        return;
    // A reference to the context's own stamp: the assignment below moves the shared value, and the
    // account then gets the same one.
    DateTime& tStamp = Context().StaminaUsedTime();
    const int64_t nSeconds = WholeSecondsSince(DateTime::Now(), tStamp);
    m_nStaminaRecoverTime = Narrow(nSeconds);
    if (nSeconds >= Contents::RECOVER_TIME_STAMINA) {
        // With 3600 seconds a point, 9000 seconds give 2 points and move the stamp on by 7200,
        // leaving 1800 to count.
        const int64_t nHours = nSeconds / Contents::RECOVER_TIME_STAMINA;
        // The sum is made in 64 bits and then capped, because a very old stamp yields far more
        // hours than the tank holds. The stamp still moves by all of them: 4 of 5 points after
        // three hours becomes 5 of 5, and the spare hours are gone.
        account.m_nStamina = Narrow(std::min<int64_t>(int64_t{account.m_nStamina} + nHours, account.m_nMaxStamina));
        // The part below a whole hour keeps counting toward the next point.
        tStamp = DateTime(tStamp.Ticks() + nHours * Contents::RECOVER_TIME_STAMINA * DateTime::TICKS_PER_SECOND,
                          tStamp.Kind());
        account.m_tStaminaUsedTime = tStamp;
        Context().GetData().SaveAccount();
    } else {
        // Composed even while the label is hidden, because OnPressedRecoverTimeView shows this
        // string at once, before the next Update.
        m_strStaminaRecoverTime = kNextRecover + GetCountdownText(Contents::RECOVER_TIME_STAMINA - nSeconds);
        if (IsShown(m_lbStaminaRecoverTime))
            m_lbStaminaRecoverTime->SetText(m_strStaminaRecoverTime);
    }
    // Tested after the points are added, so a tank that has just recovered one does not raise the
    // badge.
    if (account.m_nStamina <= 0 && !IsShown(m_lbFreeStatminaCharge))
        lobby::SetShown(m_lbFreeStatminaCharge, true);
}

int64_t LobbyRecovery::MeasureClock(const ClockBase& clock)
{
    // Past its recovery time a clock reads the recovery time itself.
    const int64_t nSeconds =
        std::min<int64_t>(WholeSecondsSince(DateTime::Now(), this->*clock.tStamp), clock.nRecoverTime);
    this->*clock.nSeconds = Narrow(nSeconds);
    // The cap makes a due clock return exactly nRecoverTime, so the callers' remaining time never
    // falls below zero.
    return nSeconds;
}

void LobbyRecovery::RestartClock(const ClockBase& clock)
{
    // Both stamps take the same instant. Measuring reads only the copy, and InitNotify refills
    // that copy from the account, so moving just one would bring the old time back or leave the
    // clock due.
    Context().GetAccount().*clock.tAccountStamp = this->*clock.tStamp = DateTime::Now();
    this->*clock.bReady = false;
}

void LobbyRecovery::UpdateFreeClock(const FreeClock& clock)
{
    // The switch to ready happens once. Without this return the badge would be shown again each
    // frame, even after PressFreeClock hid it for a video.
    if (this->*clock.bReady)
        return;
    const int64_t nSeconds = MeasureClock(clock);
    const mg::Ref<mg::Label>& lbCountdown = this->*clock.lbCountdown;
    if (nSeconds >= clock.nRecoverTime) {
        lobby::SetShown(this->*clock.lbFree, true);
        lobby::SetShown(lbCountdown, false);
        this->*clock.bReady = true;
        // A timer left near its end would hide the next grant's countdown after one frame.
        this->*clock.fViewTime = 0;
        return;
    }
    // The text is built only while visible, so a label just shown keeps its old text until this
    // next runs.
    if (!IsShown(lbCountdown))
        return;
    this->*clock.strCountdown = kNextWatch + GetCountdownText(clock.nRecoverTime - nSeconds);
    lbCountdown->SetText(this->*clock.strCountdown);
    float& fViewTime = this->*clock.fViewTime;
    fViewTime += Context().DeltaTime();
    if (fViewTime > kCountdownSeconds) {
        fViewTime = 0;
        lobby::SetShown(lbCountdown, false);
    }
}

// Unlike the free clocks, the box labels have no display timer and are never hidden here; they
// change between the countdown and "Free".
void LobbyRecovery::UpdateBoxClock(const BoxClock& clock)
{
    if (this->*clock.bReady)
        return;
    const Account& account = Context().GetAccount();
    const int64_t nSeconds = MeasureClock(clock);
    const mg::Ref<mg::Label>& label = this->*clock.lbCountdown;
    if (nSeconds >= clock.nRecoverTime) {
        // The button is enabled only here, so a box video can be started only once its clock is
        // due.
        lobby::SetEnabled(this->*clock.ibVideo, true);
        for (auto sprite : clock.sprNotify)
            lobby::SetShown(this->*sprite, true);
        this->*clock.bReady = true;
        const std::string strViews = ViewCount(account, clock);
        // Written once on becoming ready, with the count of that moment: "Free" for the item box,
        // "Free (2/3)" for a piece box with two views counted.
        lobby::SetText(label, strViews.empty() ? "Free" : "Free " + strViews);
        return;
    }
    // Seven seconds left with one view counted reads "Next Watch 0:7(1/3)". The count is read from
    // the account each frame, so a view added after the restart appears by itself.
    this->*clock.strCountdown =
        kNextWatch + GetCountdownText(clock.nRecoverTime - nSeconds) + ViewCount(account, clock);
    if (IsShown(label))
        label->SetText(this->*clock.strCountdown);
}

void LobbyRecovery::UpdateNotify()
{
    const float fDeltaTime = Context().DeltaTime();
    for (const BoxClock& clock : kBoxClocks) {
        // A box's three notices go in together with one fade flag, which keeps them in step
        // wherever they sit in the lobby.
        mg::Sprite* const sprites[] = {(this->*clock.sprNotify[0]).Get(), (this->*clock.sprNotify[1]).Get(),
                                       (this->*clock.sprNotify[2]).Get()};
        lobby::PulseNotify(sprites, this->*clock.bNotifyBlink, fDeltaTime);
    }
}

// ------------------------------------------------------------------------------------------ Buttons

void LobbyRecovery::OnPressAddGold() { PressFreeClock(kFreeClocks[0]); }

void LobbyRecovery::OnPressAddCash() { PressFreeClock(kFreeClocks[1]); }

void LobbyRecovery::PressFreeClock(const FreeClock& clock)
{
    // Counting: only the countdown, which hides itself again.
    if (!(this->*clock.bReady)) {
        // The display timer is not reset: a second press two seconds in leaves the countdown up
        // for about one more second.
        lobby::SetShown(this->*clock.lbCountdown, true);
        return;
    }
    // The badge goes only once a video is on screen: with none loaded yet the reward stays on offer.
    if (Context().Ads().OnClickAddMobShowRewardVideo(clock.eKind))
        lobby::SetShown(this->*clock.lbFree, false);
}

// Holding the stamina icon does two things: it shows the countdown last composed by
// UpdateStaminaRecover, or the full notice, and with an empty tank it also asks for the stamina
// video.
void LobbyRecovery::OnPressedRecoverTimeView()
{
    const Account& account = Context().GetAccount();
    lobby::SetShown(m_lbStaminaRecoverTime, true);
    lobby::SetText(m_lbStaminaRecoverTime,
                   account.m_nStamina >= account.m_nMaxStamina ? std::string(kFuelFull) : m_strStaminaRecoverTime);
    OnPressAddStamina();
}

void LobbyRecovery::OnReleaseRecoverTimeView() { lobby::SetShown(m_lbStaminaRecoverTime, false); }

void LobbyRecovery::OnPressAddStamina()
{
    // The video is offered only at zero; with a single point left, the hold shows just the
    // countdown.
    if (Context().GetAccount().m_nStamina <= 0)
        Context().Ads().OnClickAddMobShowRewardVideo(ADS_REWARD::e_STAMINA);
}

// ------------------------------------------------------------------------------------------ Rewards

const LobbyRecovery::FreeClock* LobbyRecovery::FindFreeClock(ADS_REWARD eKind) const
{
    for (const FreeClock& clock : kFreeClocks)
        if (clock.eKind == eKind)
            return &clock;
    // Null tells OnReward to try the box clocks next.
    return nullptr;
}

const LobbyRecovery::BoxClock* LobbyRecovery::FindBoxClock(ADS_REWARD eKind) const
{
    for (const BoxClock& clock : kBoxClocks)
        if (clock.eKind == eKind)
            return &clock;
    // Null here means that no clock has this kind, and OnReward then does nothing.
    return nullptr;
}

// Stamina is handled first because it is in neither table. For the others the two searches decide:
// a free clock pays out here, while a box clock is only restarted.
void LobbyRecovery::OnReward(ADS_REWARD eKind)
{
    if (eKind == ADS_REWARD::e_STAMINA) {
        // The stamp stays: a point given is not a point recovered.
        ++Context().GetAccount().m_nStamina;
        return;
    }
    if (const FreeClock* clock = FindFreeClock(eKind))
        GrantFreeClock(*clock);
    else if (const BoxClock* box = FindBoxClock(eKind))
        RestartBoxClock(*box);
}

void LobbyRecovery::GrantFreeClock(const FreeClock& clock)
{
    Account& account = Context().GetAccount();
    (account.*clock.Add)(clock.nAmount);
    // Reports the same amount that was just added, 500 gold or 50 free cash, so the report and the
    // account agree.
    MoneyReport::Send(clock.nMoneyType, clock.nAmount);
    RestartClock(clock);
    // Shown at once as the answer to the video. The timer was zeroed when the clock became ready,
    // so the countdown gets its full three seconds, and UpdateFreeClock fills in the text.
    lobby::SetShown(this->*clock.lbCountdown, true);
}

// Gives nothing itself; LobbyRandomBox::OnReward opens the box or counts the view. Turning the
// button and notices off again matters because UpdateBoxClock only ever switches them on.
void LobbyRecovery::RestartBoxClock(const BoxClock& clock)
{
    RestartClock(clock);
    lobby::SetEnabled(this->*clock.ibVideo, false);
    for (auto sprite : clock.sprNotify)
        lobby::SetShown(this->*sprite, false);
}
