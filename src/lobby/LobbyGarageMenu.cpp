/*
 * Runs the garage, where a tank is looked at, bought, assembled, tiered up or driven. Entering the
 * menu or pressing a list row goes through SetTankInfoBox, which records the tank's ID and slot in
 * the shared workshop; the action and tier-up buttons then work on that recorded pair. Account
 * changes are followed by a redraw of the box and then the list, because the list reads the slot
 * the box has just set. A gold purchase finishes within the press, while a gem purchase stops at a
 * question and is completed by OnAnswer. The press and answer handlers save the account, not the
 * helpers they call.
 */
#include "lobby/LobbyGarageMenu.h"

#include "core/Account.h"
#include "core/DataManager.h"
#include "core/MercenaryLineup.h"
#include "core/PartsUpgrade.h"
#include "core/TankData.h"
#include "lobby/LobbyBinder.h"
#include "lobby/LobbyContext.h"
#include "lobby/LobbyMessageBox.h"
#include "lobby/LobbyPurchase.h"
#include "lobby/LobbyText.h"
#include "lobby/LobbyWidgets.h"
#include "lobby/LobbyWorkshop.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprite.h"

#include <algorithm>
#include <string>

using lobby::SetEnabled;
using lobby::SetText;

namespace {

// Text numbers handed to GetLobbyText, which gives the wording.
struct Text {
    static constexpr int32_t BOUGHT = 1006;
    static constexpr int32_t ASSEMBLED = 1007;
    static constexpr int32_t TIERED_UP = 1008;
    static constexpr int32_t NO_PIECES = 1011;
    static constexpr int32_t ASK_BUY = 1021;
    static constexpr int32_t COLLECT = 1042;
    static constexpr int32_t ASSEMBLE = 1401;
    static constexpr int32_t GEMS = 1403;
    static constexpr int32_t DRIVING = 1404;
    static constexpr int32_t DRIVE = 1405;
    static constexpr int32_t TIER_UP = 1406;
};

constexpr const char* kGold = "ui_coin_gold";
constexpr const char* kGem = "ui_coin_gem";

const LobbyField<LobbyGarageMenu> kFields[] = {
    {&LobbyGarageMenu::m_objTankGarageList, "m_objTankGarageList"},
};

// Neither button lies below this menu's own root, m_menuGarage, so each route names the root to
// search.
constexpr LobbyRoute kRoutes[] = {
    LobbyPress<&LobbyGarageMenu::OnPressGarageButton>("btn_GarageButton", "m_menuTop"),
    LobbyPress<&LobbyGarageMenu::OnPressTierupTank>("m_btnTierUp", "Workshop"),
};

// The first slot holding tank nID; slot 0 when none does.
int32_t FirstSlotOf(const Account& account, int32_t nID)
{
    for (int32_t i = 0; i < PlayerTank::MAX_TANK; ++i)
        if (account.GetPlayer(i).GetID() == nID)
            return i;
    return 0;
}

}  // namespace

void LobbyGarageMenu::Bind(LobbyBinder& binder) { binder.Bind(*this, kFields); }

std::span<const LobbyRoute> LobbyGarageMenu::Routes() const { return kRoutes; }

// The list object may be missing after Bind; the list is then not started. The row callback
// captures this, and the list is a member, so both belong to the same menu.
void LobbyGarageMenu::Init()
{
    if (!m_objTankGarageList)
        return;
    DataManager& data = Context().GetData();
    m_GarageTankAddList.Start(*m_objTankGarageList, data.GetAccount(), data.GetTankData(),
                              [this](mg::GameObject& objItem) { OnPressSelectTankList(objItem); });
}

void LobbyGarageMenu::Open() { Context().Workshop().Show(true, true, LobbyWorkshop::INFO_PANEL::e_Collect); }

void LobbyGarageMenu::Leave() { Context().LoadTank(0); }

void LobbyGarageMenu::OnLanguage()
{
    // The workshop's info label is also written by the mercenary menu, so the garage may relabel
    // it only while it is the open menu.
    if (Context().GetLobbyStatus() != LOBBY_STATUS::e_GARAGE)
        return;
    SetTankInfoBox(Context().Workshop().m_nTankSelectID);
    SetGarageTankListAll();
}

void LobbyGarageMenu::OnPressGarageButton()
{
    // The switch calls Open, which shows the workshop with the collect panel; the lines below then
    // fill it with the driven tank. When the garage is open already nothing is touched, so the
    // player's selection stays.
    if (!EnterMenu())
        return;
    const Account& account = Context().GetAccount();
    const Player& driven = account.GetPlayer(LobbyWorkshop::DrivenSlot(account));
    Context().Workshop().SetStatBox(driven);
    SetTankInfoBox(driven.GetID());
    SetGarageTankListAll();
}

void LobbyGarageMenu::OnPressSelectTankList(mg::GameObject& objItem)
{
    // ShowRowTank turns the row into a tank ID. The box comes before the list because it sets the
    // slot the list is drawn with.
    SetTankInfoBox(Context().Workshop().ShowRowTank(objItem));
    SetGarageTankListAll();
    Context().PlayClip(&LobbySounds::m_acUI_Garage);
}

// The catalogue's bill picks the currency: bill 1 with a cash price of 50 gives 50 and true, bill
// 0 with a gold price of 3000 gives 3000 and false. Any other bill gives 0 and false.
void LobbyGarageMenu::GetPrice(int32_t nID, int32_t& nPrice, bool& bCash) const
{
    const TankData& tanks = Context().GetData().GetTankData();
    const int32_t nBill = tanks.GetBill(nID);
    bCash = nBill == 1;
    nPrice = nBill == 1 ? tanks.GetCash(nID) : nBill == 0 ? tanks.GetGold(nID) : 0;
}

// Besides drawing, this sets the selection that OnAction and OnPressTierupTank act on, so it must
// run before either is pressed and again after ownership, pieces or tier change.
void LobbyGarageMenu::SetTankInfoBox(int32_t nID)
{
    LobbyWorkshop& w = Context().Workshop();
    const Account& account = Context().GetAccount();
    const TankData& tanks = Context().GetData().GetTankData();
    w.m_nTankSelectID = nID;
    // Searches from the last slot down, so the highest slot wins if several hold the ID. When none
    // does, the index keeps its former value.
    for (int32_t i = PlayerTank::MAX_TANK - 1; i >= 0; --i)
        if (account.GetPlayer(i).GetID() == nID) {
            w.m_nTankSelectIndex = i;
            break;
        }
    const int32_t nSlot = w.m_nTankSelectIndex;
    const Player& player = account.GetPlayer(nSlot);

    SetText(w.m_lbTankInfo, tanks.GetName(nID).value_or(std::string()) + " (Tier." + std::to_string(player.GetLevel()) +
                                ")\n\n" + tanks.GetComment(nID, account.m_eLanguageOption).value_or(std::string()));
    SetText(w.m_lbTankCollect, GetLobbyText(Text::COLLECT));

    int32_t nPrice = 0;
    bool bCash = false;
    GetPrice(nID, nPrice, bCash);
    const int32_t nBill = tanks.GetBill(nID);
    lobby::SetShown(w.m_sprTankPrice, true);
    // With another bill the icon is left as it was; for an owned tank it is cleared further down,
    // since there is no price to show.
    if (nBill == 0 || nBill == 1)
        w.SetPriceIcon(bCash ? kGem : kGold);

    const bool bOwned = LobbyWorkshop::IsOwned(account, nSlot);
    // The need depends on ownership as well as tier: the same count serves assembling a tank not
    // yet owned and raising one that is.
    const int32_t nNeeded = PartsUpgrade::GetPiecesNeeded(tanks.GetPiece(nID), player.GetLevel(), bOwned);
    const float fFill = PartsUpgrade::GetPieceFill(player.GetPiece(), nNeeded);
    SetText(w.m_lbTankPiece, std::to_string(player.GetPiece()) + "/" + std::to_string(nNeeded));
    if (w.m_sldTankPiece)
        w.m_sldTankPiece->SetValue(fFill, false);
    // A need of zero or less counts as met. With 3 pieces of 10 the label reads 3/10 and the
    // button stays off; at 10 of 10 it comes on.
    const bool bEnough = nNeeded <= 0 || player.GetPiece() >= nNeeded;
    if (bOwned) {
        // An owned tank at tier 4 can still be raised if the pieces suffice; at tier 5 the button
        // is off whatever the pieces.
        SetEnabled(w.m_btnTierUp, player.GetLevel() <= 4 && bEnough);
        SetText(w.m_lbTierUp, GetLobbyText(Text::TIER_UP));
        w.SetPriceIcon(std::string());
        if (nSlot == LobbyWorkshop::DrivenSlot(account))
            w.SetAction(GetLobbyText(Text::DRIVING), false);
        else
            w.SetAction(GetLobbyText(Text::DRIVE), true);
    } else {
        SetEnabled(w.m_btnTierUp, bEnough);
        SetText(w.m_lbTierUp, GetLobbyText(Text::ASSEMBLE));
        w.SetAction(DataManager::GetThousandCommaText(nPrice), true);
    }
}

// Reads the workshop's slot index, so call it after SetTankInfoBox whenever the selection changes.
void LobbyGarageMenu::SetGarageTankListAll()
{
    m_GarageTankAddList.SetGarageTankListAll(Context().GetAccount(), Context().Workshop().m_nTankSelectIndex);
}

// One button, two meanings: an owned tank becomes the driven one, another is bought. Ownership is
// read from the account at the press, not from the caption.
void LobbyGarageMenu::OnAction()
{
    LobbyWorkshop& w = Context().Workshop();
    Account& account = Context().GetAccount();
    const int32_t nSlot = w.m_nTankSelectIndex, nID = w.m_nTankSelectID;
    if (LobbyWorkshop::IsOwned(account, nSlot)) {
        DriveTank(nSlot);
        w.SetAction(GetLobbyText(Text::DRIVING), false);
        SetGarageTankListAll();
    } else {
        int32_t nPrice = 0;
        bool bCash = false;
        GetPrice(nID, nPrice, bCash);
        // Nothing has been paid or changed yet, so this path returns without saving. The ID is
        // kept because the answer arrives in a later call.
        if (bCash) {
            // Gems are asked for first; the Yes buys (OnAnswer).
            m_nAskedTankID = nID;
            const std::string strAsk = Context().GetData().GetTankData().GetName(nID).value_or(std::string()) + " (" +
                                       DataManager::GetThousandCommaText(nPrice) + " " + GetLobbyText(Text::GEMS) +
                                       ")\n" + GetLobbyText(Text::ASK_BUY);
            Context().MessageBox().m_strMessage = strAsk;
            Context().SetMessageBox(true, MessageBoxType::e_YESNO, strAsk, MESSAGE_TYPE::e_BuyTank);
            Context().PlayClip(&LobbySounds::m_acUI_SubBtn);
            return;
        }
        BuyTank(nSlot, nID);
    }
    Context().PlayClip(&LobbySounds::m_acUI_SubBtn);
    Context().GetData().SaveAccount();
}

// Returns true for the tank question even if nothing is bought, as the question was this menu's
// either way.
bool LobbyGarageMenu::OnAnswer(MESSAGE_TYPE eMessageType)
{
    if (eMessageType != MESSAGE_TYPE::e_BuyTank)
        return false;
    const Account& account = Context().GetAccount();
    // The remembered ID decides what is bought, not the current selection. FirstSlotOf also gives
    // 0 when it finds nothing, so the slot's ID is compared again, and a tank owned by now is not
    // paid for twice.
    const int32_t nSlot = FirstSlotOf(account, m_nAskedTankID);
    if (m_nAskedTankID != 0 && account.GetPlayer(nSlot).GetID() == m_nAskedTankID &&
        !LobbyWorkshop::IsOwned(account, nSlot)) {
        BuyTank(nSlot, m_nAskedTankID);
        Context().PlayClip(&LobbySounds::m_acUI_SubBtn);
        Context().GetData().SaveAccount();
    }
    // Clearing the ID makes a repeated Yes do nothing, since 0 fails the test above.
    m_nAskedTankID = 0;
    return true;
}

void LobbyGarageMenu::DriveTank(int32_t nSlot)
{
    // A driven tank cannot also serve beside itself: it leaves the mercenaries' line-up.
    Context().GetAccount().m_nSelectTankSlot = nSlot;
    MercenaryLineup::Leave(Context().GetAccount(), nSlot);
}

void LobbyGarageMenu::BuyTank(int32_t nSlot, int32_t nID)
{
    int32_t nPrice = 0;
    bool bCash = false;
    GetPrice(nID, nPrice, bCash);
    // A refused payment ends here, before the slot is opened and before the purchase notice.
    if (!CalcBuyItem(Context(), nPrice, bCash))
        return;
    Context().GetAccount().m_bOpenTank[static_cast<size_t>(nSlot)] = true;
    SetTankInfoBox(Context().Workshop().m_nTankSelectID);
    SetGarageTankListAll();
    Notice(Text::BOUGHT);
}

// The redraw and the save follow whether TierUp succeeded or not; its notice tells the player
// which.
void LobbyGarageMenu::OnPressTierupTank()
{
    LobbyWorkshop& w = Context().Workshop();
    TierUp(w.m_nTankSelectIndex, w.m_nTankSelectID);
    SetTankInfoBox(w.m_nTankSelectID);
    SetGarageTankListAll();
    Context().PlayClip(&LobbySounds::m_acUI_SubBtn);
    Context().GetData().SaveAccount();
}

// For a tank not owned this assembles it at its present tier; for an owned one it raises the tier
// and starts its parts afresh.
void LobbyGarageMenu::TierUp(int32_t nSlot, int32_t nID)
{
    Account& account = Context().GetAccount();
    const TankData& tanks = Context().GetData().GetTankData();
    // The range is checked before the slot is used to index the players and the open flags.
    if (nSlot < 0 || nSlot >= PlayerTank::MAX_TANK)
        return;
    Player& player = account.GetPlayer(nSlot);
    const bool bOwned = LobbyWorkshop::IsOwned(account, nSlot);
    // At the top tier there is nothing to raise: no pieces are taken and no parts reset.
    if (bOwned && player.GetLevel() >= PartsUpgrade::MAX_TIER)
        return;
    const int32_t nNeeded = PartsUpgrade::GetPiecesNeeded(tanks.GetPiece(nID), player.GetLevel(), bOwned);
    // Taking the pieces is also the test for having them: false leads to the notice, with
    // ownership, tier and parts untouched.
    if (!player.RemovePiece(nNeeded)) {
        Notice(Text::NO_PIECES);
        return;
    }
    if (!bOwned) {
        account.m_bOpenTank[static_cast<size_t>(nSlot)] = true;
        Notice(Text::ASSEMBLED);
        return;
    }
    // Tier 2 becomes 3. This must come before the stats are set, because nTier is read back from
    // the player.
    player.SetLevel(std::min(player.GetLevel() + 1, PartsUpgrade::MAX_TIER));
    for (int32_t nPart = 0; nPart < PartsUpgrade::PARTS_COUNT; ++nPart)
        player.InitPartsLevel(nPart);
    // The four stats of parts level 1 at the new tier; fire speed is not a part.
    const int32_t nTier = player.GetLevel();
    LobbyWorkshop& w = Context().Workshop();
    // Attack and HP are cut to whole numbers, so 57.9 becomes 57; accuracy and move speed are
    // passed on as they come.
    player.SetAttack(PartsUpgrade::TruncateToInt(w.GetPartsLevelUpAbility(nTier, PartsUpgrade::CANNON, 1)));
    player.SetAccuracy(w.GetPartsLevelUpAbility(nTier, PartsUpgrade::TURRET, 1));
    player.SetHP(PartsUpgrade::TruncateToInt(w.GetPartsLevelUpAbility(nTier, PartsUpgrade::ARMOR, 1)));
    player.SetMoveSpeed(w.GetPartsLevelUpAbility(nTier, PartsUpgrade::ENGINE, 1));
    w.SetStatBox(player);
    Notice(Text::TIERED_UP);
}

// Shows a message that asks nothing: its type e_None is one that OnAnswer here turns down.
void LobbyGarageMenu::Notice(int32_t nText)
{
    LobbyMessageBox& box = Context().MessageBox();
    box.m_strMessage = GetLobbyText(nText);
    Context().SetMessageBox(true, MessageBoxType::e_None, box.m_strMessage, MESSAGE_TYPE::e_None);
}
