/*
 * Runs the mercenary menu, where tanks are put into or taken out of the squad and refuelled, with
 * a second tab for the hiring box. SetMercenaryInfoBox records the tank shown and sets the action
 * button's caption; OnAction tests the same conditions in the same order, so caption and effect
 * must be changed together. The selection is this menu's own, apart from the garage's, though both
 * draw into the shared workshop. After a change the box is redrawn before the list, which needs
 * the slot index the box finds. Squad changes also call ShowSlots, and fuel from a rewarded video
 * arrives later through OnReward.
 */
#include "lobby/LobbyMercenaryMenu.h"

#include "core/Account.h"
#include "core/DataManager.h"
#include "core/MercenaryLineup.h"
#include "core/TankData.h"
#include "lobby/LobbyAds.h"
#include "lobby/LobbyBinder.h"
#include "lobby/LobbyContext.h"
#include "lobby/LobbyMessageBox.h"
#include "lobby/LobbyPurchase.h"
#include "lobby/LobbyTabs.h"
#include "lobby/LobbyText.h"
#include "lobby/LobbyWidgets.h"
#include "lobby/LobbyWorkshop.h"
#include "platform/engine/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprite.h"

#include <string>

using lobby::SetEnabled;
using lobby::SetShown;
using lobby::SetText;

namespace {

using M = LobbyMercenaryMenu;

// Text numbers for GetLobbyText. DRIVING is the caption on the action button, IS_DRIVEN the
// message shown if it is pressed all the same.
struct Text {
    static constexpr int32_t BOX_COMMENT = 1505;
    static constexpr int32_t OWNED = 1506;
    static constexpr int32_t NOT_HIRED = 1507;
    static constexpr int32_t HIRED = 1508;
    static constexpr int32_t FUEL = 1509;
    static constexpr int32_t REFUEL = 1510;
    static constexpr int32_t DRIVING = 1511;
    static constexpr int32_t IN_SQUAD = 1512;
    static constexpr int32_t DEPLOY = 1513;
    static constexpr int32_t NO_HIRES = 1514;
    static constexpr int32_t HIRES = 1515;
    static constexpr int32_t IS_DRIVEN = 1516;
    static constexpr int32_t SQUAD_FULL = 1518;
    static constexpr int32_t SQUAD = 1520;
};

constexpr const char* kGold = "ui_coin_gold";
// The position in this array is the squad slot: binding, routes and the unequip handler all rely
// on the same order.
constexpr const char* kSlotButtons[MercenaryLineup::SLOTS] = {"btn_MercenarySlot1", "btn_MercenarySlot2",
                                                              "btn_MercenarySlot3", "btn_MercenarySlot4"};

const LobbyField<M> kFields[] = {
    {&M::m_objMercenaryList, "m_objMercenaryList"},
    {&M::m_objMercenaryBox, "m_objMercenaryBox"},
    {&M::m_objTankMercenaryList, "m_objTankMercenaryList"},
    {&M::m_ibMercenaryTab, "ib_Mercenary"},
    {&M::m_ibEmployTab, "ib_Employ"},
    {&M::m_lbMercenaryComment, "m_lbMercenaryComment"},
    {&M::m_lbMercenarySquad, "m_lbMercenarySquad"},
};

// Below "UI Root": the workshop's employ panel and the box result above the menus.
const LobbyField<M> kSharedFields[] = {
    {&M::m_objBuyRandomMercenary, "m_objBuyRandomMercenary"},
    {&M::m_sldMercenaryFuel, "m_sldMercenaryFuel"},
    {&M::m_lbMercenaryFuel, "m_lbMercenaryFuel"},
    {&M::m_lbMercenaryFuelCount, "m_lbMercenaryFuelCount"},
    {&M::m_lbMercenaryRefuel, "m_lbMercenaryRefuel"},
    {&M::m_ibMercenaryRefuel, "m_ibMercenaryRefuel"},
    {&M::m_lbMercenarySelect, "m_lbTankacquireBtn"},
};

// The order matters, as OpenLobbyTab is called with the index: 0 is the mercenary list, 1 the box.
const LobbyTab<M> kTabs[] = {
    {&M::m_objMercenaryList, &M::m_ibMercenaryTab},
    {&M::m_objMercenaryBox, &M::m_ibEmployTab},
};

// The two tabs share one handler and the four slots another; each tells its buttons apart by
// object name, so a renamed button needs changing there too.
constexpr LobbyRoute kRoutes[] = {
    LobbyPress<&M::OnPressMercenaryButton>("btn_MercenaryButton", "m_menuTop"),
    LobbyPress<&M::OnPressMercenarySubTab>("ib_Mercenary"),
    LobbyPress<&M::OnPressMercenarySubTab>("ib_Employ"),
    LobbyPress<&M::OnPressUnequipMercenary>(kSlotButtons[0]),
    LobbyPress<&M::OnPressUnequipMercenary>(kSlotButtons[1]),
    LobbyPress<&M::OnPressUnequipMercenary>(kSlotButtons[2]),
    LobbyPress<&M::OnPressUnequipMercenary>(kSlotButtons[3]),
    LobbyPress<&M::OnPressRefuelADS>("m_ibMercenaryRefuel", "Workshop"),
    LobbyPress<&M::OnPressBuyMercenaryClose>("btn_BuyMercenaryClose", "m_objBuyRandomMercenary"),
};

// The last slot holding tank nID; nKeep when none does.
int32_t LastSlotOf(const Account& account, int32_t nID, int32_t nKeep)
{
    for (int32_t i = PlayerTank::MAX_TANK - 1; i >= 0; --i)
        if (account.GetPlayer(i).GetID() == nID)
            return i;
    return nKeep;
}

// Without mercenary data the fuel reads as 0, so callers need no null check of their own.
int32_t Fuel(const Account& account, int32_t nIndex)
{
    const ItemMercenary* merc = account.GetItemMercenary();
    return merc ? merc->GetFuel(nIndex) : 0;
}

// Without mercenary data the hires read as 0, and a tank not owned then shows as not hired.
int32_t Hires(const Account& account, int32_t nIndex)
{
    const ItemMercenary* merc = account.GetItemMercenary();
    return merc ? merc->GetCount(nIndex) : 0;
}

}  // namespace

// Binds in three steps: widgets below the menu's root, the widgets of each squad slot, then those
// shared widgets that lie outside the root.
void LobbyMercenaryMenu::Bind(LobbyBinder& binder)
{
    binder.Bind(*this, kFields);
    for (int32_t k = 0; k < MercenaryLineup::SLOTS; ++k) {
        // Buttons count from 1 but the widgets in them from 0: for k = 0 the picture is at
        // btn_MercenarySlot1/m_sprMercenaryPic_0.
        const std::string strSlot = std::string(kSlotButtons[k]) + "/", strIndex = std::to_string(k);
        binder.Bind(m_MercenarySlots.m_sprPic[k], strSlot + "m_sprMercenaryPic_" + strIndex);
        binder.Bind(m_MercenarySlots.m_lbName[k], strSlot + "m_lbMercenaryName_" + strIndex);
        binder.Bind(m_MercenarySlots.m_lbTier[k], strSlot + "m_lbMercenaryTier_" + strIndex);
        binder.Bind(m_objSlotEmpty[k], strSlot + "spr_Empty");
    }
    // A second binder starts at the root's parent, because the shared widgets are not below this
    // menu's root. Without a parent they stay unbound.
    if (mg::Transform* uiRoot = binder.Root().GetTransform().Parent()) {
        LobbyBinder shared(uiRoot->Owner());
        shared.Bind(*this, kSharedFields);
    }
}

std::span<const LobbyRoute> LobbyMercenaryMenu::Routes() const { return kRoutes; }

void LobbyMercenaryMenu::Init()
{
    // Comes before the check for the list object, so the line-up is cleaned even if there is no
    // list to start.
    InitMercenary();
    if (!m_objTankMercenaryList)
        return;
    DataManager& data = Context().GetData();
    m_MercenaryTankAddList.Start(*m_objTankMercenaryList, data.GetAccount(), data.GetTankData(),
                                 [this](mg::GameObject& objItem) { OnPressSelectMercenaryList(objItem); });
}

void LobbyMercenaryMenu::InitMercenary()
{
    SetShown(m_objBuyRandomMercenary, false);
    Account& account = Context().GetAccount();
    // The driven slot is passed along because a driven tank may not serve in the line-up as well.
    MercenaryLineup::CleanUp(account, LobbyWorkshop::DrivenSlot(account));
    mg::LogDebug("DataManager.Instance.GetAccount().m_nMercenarySelectCount : ", account.m_nMercenarySelectCount);
}

void LobbyMercenaryMenu::Open()
{
    Context().Workshop().Show(true, true, LobbyWorkshop::INFO_PANEL::e_Employ);
    // Each entry starts on the list tab, whichever tab was open before.
    OpenLobbyTab(*this, kTabs, 0);
    SetCaptions();
}

void LobbyMercenaryMenu::Leave() { Context().LoadTank(0); }

void LobbyMercenaryMenu::SetCaptions()
{
    SetText(m_lbMercenaryComment, GetLobbyText(Text::BOX_COMMENT));
    SetText(m_lbMercenarySquad, GetLobbyText(Text::SQUAD));
}

void LobbyMercenaryMenu::OnLanguage()
{
    // The captions belong to this menu and can change at any time; the info box is shared with the
    // garage, so it is redrawn only while this menu is open.
    SetCaptions();
    if (Context().GetLobbyStatus() != LOBBY_STATUS::e_MERCENARY)
        return;
    SetMercenaryInfoBox(m_nMercenarySelectID);
    SetGarageTankListAll();
}

void LobbyMercenaryMenu::OnPressMercenaryButton()
{
    // The switch calls Open first, which shows the workshop and the list tab; the rest then
    // selects the driven tank and draws the squad.
    if (!EnterMenu())
        return;
    const Account& account = Context().GetAccount();
    const Player& driven = account.GetPlayer(LobbyWorkshop::DrivenSlot(account));
    Context().Workshop().SetStatBox(driven);
    SetMercenaryInfoBox(driven.GetID());
    SetGarageTankListAll();
    ShowSlots();
}

void LobbyMercenaryMenu::OnPressMercenarySubTab(mg::GameObject& Button)
{
    SetEnabled(m_ibMercenaryTab, true);
    SetEnabled(m_ibEmployTab, true);
    SetText(m_lbMercenaryComment, GetLobbyText(Text::BOX_COMMENT));
    LobbyWorkshop& w = Context().Workshop();
    if (Button.Name() == "ib_Mercenary") {
        w.Show(true, true, LobbyWorkshop::INFO_PANEL::e_Employ);
        OpenLobbyTab(*this, kTabs, 0);
        // The employ panel goes with the tank shown: none for a tank that cannot be sent.
        SetMercenaryInfoBox(m_nMercenarySelectID);
    } else if (Button.Name() == "ib_Employ") {
        // The box tab has no tank on show, so the workshop is hidden; the other branch brings it
        // back.
        w.Hide();
        OpenLobbyTab(*this, kTabs, 1);
    }
    Context().PlayClip(&LobbySounds::m_acUI_Tab);
}

void LobbyMercenaryMenu::OnPressSelectMercenaryList(mg::GameObject& objItem)
{
    // ShowRowTank gives the ID of the row's tank. The list is redrawn second, with the index found
    // for that ID.
    SetMercenaryInfoBox(Context().Workshop().ShowRowTank(objItem));
    SetGarageTankListAll();
    Context().PlayClip(&LobbySounds::m_acUI_Garage);
}

// Sets the selection and draws one of five states: driven, short of fuel, ready, not hired or
// hired. It has to run again after a change to fuel, hires or squad, or the caption no longer
// matches what OnAction does.
void LobbyMercenaryMenu::SetMercenaryInfoBox(int32_t nID)
{
    LobbyWorkshop& w = Context().Workshop();
    const Account& account = Context().GetAccount();
    const TankData& tanks = Context().GetData().GetTankData();
    // The panel, the refuel button and the action button are turned on first because the branches
    // below only turn them off; otherwise a former tank's state would linger.
    SetShown(w.m_objTankInfoEmploy, true);
    SetShown(m_ibMercenaryRefuel, true);
    w.SetPriceIcon(std::string());
    SetEnabled(w.m_btnTankacquireBtn, true);

    m_nMercenarySelectID = nID;
    // An ID that no slot holds keeps the former index, so the index stays usable for the account
    // lookups below.
    m_nMercenarySelectIndex = LastSlotOf(account, nID, m_nMercenarySelectIndex);
    const int32_t i = m_nMercenarySelectIndex;
    std::string strInfo = tanks.GetName(nID).value_or(std::string()) + " (Tier." +
                          std::to_string(account.GetPlayer(i).GetLevel()) + ")\n\n";

    const int32_t nFuel = Fuel(account, i);
    SetText(m_lbMercenaryFuelCount, std::to_string(nFuel) + "/" + std::to_string(PlayerTank::MAX_FUEL));
    // Both sides are cast to float since whole-number division would give 0 for any tank less than
    // full.
    if (m_sldMercenaryFuel)
        m_sldMercenaryFuel->SetValue(static_cast<float>(nFuel) / static_cast<float>(PlayerTank::MAX_FUEL), false);
    SetText(m_lbMercenaryFuel, GetLobbyText(Text::FUEL));
    SetText(m_lbMercenaryRefuel, GetLobbyText(Text::REFUEL));

    // SlotOf gives a squad slot from 0 up, or a negative number for a tank outside the squad.
    const bool bInSquad = MercenaryLineup::SlotOf(account, i) >= 0;
    const std::string strToggle = GetLobbyText(bInSquad ? Text::IN_SQUAD : Text::DEPLOY);
    if (LobbyWorkshop::IsOwned(account, i)) {
        // A video tops up to half a tank: offered only while that is more than there is.
        SetEnabled(m_ibMercenaryRefuel, nFuel < REFUEL_VIDEO_FUEL);
        strInfo += GetLobbyText(Text::OWNED);
        // Tested before fuel, so the driven tank shows as driven even when it is nearly empty and
        // offers no refuelling.
        if (i == LobbyWorkshop::DrivenSlot(account)) {
            SetShown(m_ibMercenaryRefuel, false);
            SetEnabled(w.m_btnTankacquireBtn, false);
            SetText(m_lbMercenarySelect, GetLobbyText(Text::DRIVING));
        } else if (nFuel < MercenaryLineup::MIN_FUEL) {
            w.SetPriceIcon(kGold);
            SetText(m_lbMercenarySelect, GetLobbyText(Text::REFUEL) + ":" + std::to_string(REFUEL_PRICE));
        } else {
            SetText(m_lbMercenarySelect, strToggle);
        }
    } else if (Hires(account, i) < 1) {
        // With no hires there is nobody to send, so the employ panel goes and the button is off.
        strInfo += GetLobbyText(Text::NOT_HIRED);
        SetShown(w.m_objTankInfoEmploy, false);
        SetEnabled(w.m_btnTankacquireBtn, false);
        SetText(m_lbMercenarySelect, GetLobbyText(Text::NO_HIRES));
    } else {
        strInfo +=
            GetLobbyText(Text::HIRED) + "\n\n" + GetLobbyText(Text::HIRES) + " : " + std::to_string(Hires(account, i));
        // Refuelling is offered for owned tanks only; a hired one goes straight to the squad
        // caption.
        SetShown(m_ibMercenaryRefuel, false);
        SetText(m_lbMercenarySelect, strToggle);
    }
    SetText(w.m_lbTankInfo, strInfo);
}

// Uses the index that SetMercenaryInfoBox stored, so it has to be called after it.
void LobbyMercenaryMenu::SetGarageTankListAll()
{
    m_MercenaryTankAddList.SetGarageTankListAll(Context().GetAccount(), m_nMercenarySelectIndex);
}

// The conditions run from what forbids a deployment to the toggle itself. Paths that reach the end
// play the sound and save; a refused payment or a full squad returns early with nothing to save.
void LobbyMercenaryMenu::OnAction()
{
    Account& account = Context().GetAccount();
    const int32_t i = m_nMercenarySelectIndex, nID = m_nMercenarySelectID;
    const bool bOwned = LobbyWorkshop::IsOwned(account, i);
    if (bOwned && i == LobbyWorkshop::DrivenSlot(account)) {
        Context().SetMessageBox(true, MessageBoxType::e_OK, GetLobbyText(Text::IS_DRIVEN), MESSAGE_TYPE::e_None);
        Refresh();
    } else if (bOwned && Fuel(account, i) < MercenaryLineup::MIN_FUEL) {
        // Payment in gold comes first, and the tank is filled to MAX_FUEL only if it went through.
        // The tank does not join in the same press; that takes another.
        if (!CalcBuyItem(Context(), REFUEL_PRICE, false))
            return;
        if (ItemMercenary* merc = account.GetItemMercenary())
            merc->SetFuel(i, PlayerTank::MAX_FUEL);
        SetMercenaryInfoBox(nID);
    } else if (!bOwned && Hires(account, i) < 1) {
        Context().SetMessageBox(true, MessageBoxType::e_OK, GetLobbyText(Text::NOT_HIRED), MESSAGE_TYPE::e_None);
        // Leave doubles as the test for membership: true means the tank was in the squad and is
        // now out, so Join is not tried. The next press on the same tank would bring it back.
        Refresh();
    } else if (MercenaryLineup::Leave(account, i)) {
        ShowSlots();
        // A negative result means no place was found, and the squad is as it was.
        Refresh();
    } else if (MercenaryLineup::Join(account, i) < 0) {
        Context().SetMessageBox(true, MessageBoxType::e_OK, GetLobbyText(Text::SQUAD_FULL), MESSAGE_TYPE::e_None);
        return;
    } else {
        ShowSlots();
        Refresh();
    }
    Finish();
}

// Empties the pressed squad slot and then selects the tank that stood in it, so one press of the
// action button can send it again.
void LobbyMercenaryMenu::OnPressUnequipMercenary(mg::GameObject& Button)
{
    Account& account = Context().GetAccount();
    int32_t nSlot = -1;
    // Turns the name into a slot: btn_MercenarySlot3 gives 2. An unknown name leaves -1 and ends
    // the handler.
    for (int32_t k = 0; k < MercenaryLineup::SLOTS; ++k)
        if (Button.Name() == kSlotButtons[k])
            nSlot = k;
    if (nSlot < 0)
        return;
    // The ID has to be read before ClearSlot empties the slot, as the info box needs it
    // afterwards.
    const int32_t nFormerID = account.m_nMercenarySlot[static_cast<size_t>(nSlot)];
    // A negative result means nothing was cleared, so there is nothing to redraw or save.
    if (MercenaryLineup::ClearSlot(account, nSlot) < 0)
        return;
    ShowSlots();
    SetMercenaryInfoBox(nFormerID);
    SetGarageTankListAll();
    Context().GetData().SaveAccount();
}

// Only asks for the video; no fuel is added here. The grant comes back through OnReward.
void LobbyMercenaryMenu::OnPressRefuelADS() { Context().Ads().OnClickAddMobShowRewardVideo(ADS_REWARD::e_REFUEL); }

void LobbyMercenaryMenu::OnReward(ADS_REWARD eKind)
{
    // The ads step around it saves and reports.
    if (eKind == ADS_REWARD::e_REFUEL)
        ApplyRefuelReward();
}

// The shown tank may have gone from no hires to some, which brings back its employ panel and
// action button.
void LobbyMercenaryMenu::OnHired()
{
    SetMercenaryInfoBox(m_nMercenarySelectID);
    SetGarageTankListAll();
}

void LobbyMercenaryMenu::OnPressBuyMercenaryClose() { SetShown(m_objBuyRandomMercenary, false); }

// Raises the selected tank to REFUEL_VIDEO_FUEL if it has less. The box is redrawn in either case,
// which also updates whether another video is offered.
void LobbyMercenaryMenu::ApplyRefuelReward()
{
    // A watched video never takes fuel away.
    if (ItemMercenary* merc = Context().GetAccount().GetItemMercenary())
        if (merc->GetFuel(m_nMercenarySelectIndex) < REFUEL_VIDEO_FUEL)
            merc->SetFuel(m_nMercenarySelectIndex, REFUEL_VIDEO_FUEL);
    SetMercenaryInfoBox(m_nMercenarySelectID);
}

void LobbyMercenaryMenu::ShowSlots()
{
    const Account& account = Context().GetAccount();
    m_MercenarySlots.Show(account, Context().GetData().GetTankData());
    // A squad entry of zero or less is an empty place and shows the empty marker; a positive one
    // is a tank ID.
    for (size_t s = 0; s < m_objSlotEmpty.size(); ++s)
        SetShown(m_objSlotEmpty[s], account.m_nMercenarySlot[s] <= 0);
}

// Redraws the same selection; the order matters because the list takes its index from the box.
void LobbyMercenaryMenu::Refresh()
{
    SetMercenaryInfoBox(m_nMercenarySelectID);
    SetGarageTankListAll();
}

// The common end of OnAction, called once the account holds its new state so that the save
// includes it.
void LobbyMercenaryMenu::Finish()
{
    Context().PlayClip(&LobbySounds::m_acUI_SubBtn);
    Context().GetData().SaveAccount();
}
