/*
 * Shows the store's two tabs and sells gold packs for gems. Pressing a pack's button records the
 * pack in m_eBuyItemType and opens a yes/no box tagged e_BuyGold. The Yes returns through OnAnswer
 * to BuyGoldPack, which finds the recorded pack, lets CalcBuyGold move the money and saves the
 * account. Buttons, captions, questions and amounts come from the one table kGoldPacks, whose row
 * order also fixes the label numbers.
 */
#include "lobby/LobbyStoreMenu.h"

#include "core/DataManager.h"
#include "lobby/LobbyBinder.h"
#include "lobby/LobbyContext.h"
#include "lobby/LobbyMessageBox.h"
#include "lobby/LobbyTabs.h"
#include "lobby/LobbyText.h"
#include "lobby/LobbyWidgets.h"
#include "net/MoneyReport.h"
#include "net/ServerScripts.h"
#include "platform/engine/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

#include <algorithm>
#include <string>

namespace {

// Pairs each member with the name of the layout object it is bound to, so renaming an object in
// the layout means changing its string here.
const LobbyField<LobbyStoreMenu> kFields[] = {
    {&LobbyStoreMenu::m_objStoreTabRandomBox, "m_objStoreTabRandomBox"},
    {&LobbyStoreMenu::m_objStoreTabBuyGold, "m_objStoreTabBuyGold"},
    {&LobbyStoreMenu::m_ibRandomBoxTab, "ib_storeRandomBox"},
    {&LobbyStoreMenu::m_ibBuyGoldTab, "ib_storeGold"},
    {&LobbyStoreMenu::m_lbRandomBoxComment, "m_lbRandomBoxComment"},
};

// Runs parallel to kTabButtons: the position of a pressed button's name there is the index opened
// here. Open() relies on row 0 being the random box tab.
const LobbyTab<LobbyStoreMenu> kTabs[] = {
    {&LobbyStoreMenu::m_objStoreTabRandomBox, &LobbyStoreMenu::m_ibRandomBoxTab},
    {&LobbyStoreMenu::m_objStoreTabBuyGold, &LobbyStoreMenu::m_ibBuyGoldTab},
};
constexpr const char* kTabButtons[] = {"ib_storeRandomBox", "ib_storeGold"};

// The price is held twice: nCash is what is charged and strPrice is only what the label shows, so
// the two must be changed together.
struct GoldPack {
    const char* strButton;
    BUY_ITEM eItem;
    int32_t nGold;
    int32_t nCash;
    const char* strPrice;  // after text 1041
    int32_t nQuestion;     // the question's first line
};

// Row i fills the labels ending in _i and is shown as number i + 1. Larger packs give more gold
// per gem: 1200 for 100 is 12 each, 7000 for 500 is 14, and 80000 for 5000 is 16. Keep
// GOLD_PACK_COUNT equal to the number of rows, since a row left out would have a null button name.
constexpr GoldPack kGoldPacks[LobbyStoreMenu::GOLD_PACK_COUNT] = {
    {"ib_Gold01_BuyButton", BUY_ITEM::e_GOLD_1, 1200, 100, "100 Gems", 1015},
    {"ib_Gold02_BuyButton", BUY_ITEM::e_GOLD_2, 2500, 200, "200 Gems", 1016},
    {"ib_Gold03_BuyButton", BUY_ITEM::e_GOLD_3, 7000, 500, "500 Gems", 1017},
    {"ib_Gold04_BuyButton", BUY_ITEM::e_GOLD_4, 15000, 1000, "1,000 Gems", 1018},
    {"ib_Gold05_BuyButton", BUY_ITEM::e_GOLD_5, 31000, 2000, "2,000 Gems", 1019},
    {"ib_Gold06_BuyButton", BUY_ITEM::e_GOLD_6, 80000, 5000, "5,000 Gems", 1020},
};

// Each pack has its own line here, so a new row in kGoldPacks also needs a route or its button
// does nothing. All six share one handler, which tells them apart by button name.
constexpr LobbyRoute kRoutes[] = {
    LobbyPress<&LobbyStoreMenu::OnPressStoreButton>("btn_StoreButton", "m_menuTop"),
    LobbyPress<&LobbyStoreMenu::OnPressStoreSubTab>(kTabButtons[0]),
    LobbyPress<&LobbyStoreMenu::OnPressStoreSubTab>(kTabButtons[1]),
    LobbyPress<&LobbyStoreMenu::OnPressBuyGoldButton>(kGoldPacks[0].strButton),
    LobbyPress<&LobbyStoreMenu::OnPressBuyGoldButton>(kGoldPacks[1].strButton),
    LobbyPress<&LobbyStoreMenu::OnPressBuyGoldButton>(kGoldPacks[2].strButton),
    LobbyPress<&LobbyStoreMenu::OnPressBuyGoldButton>(kGoldPacks[3].strButton),
    LobbyPress<&LobbyStoreMenu::OnPressBuyGoldButton>(kGoldPacks[4].strButton),
    LobbyPress<&LobbyStoreMenu::OnPressBuyGoldButton>(kGoldPacks[5].strButton),
};

// Text rows for GetLobbyText. The first line of each pack's question is in kGoldPacks instead.
constexpr int32_t kNoGems = 1010;
constexpr int32_t kBuyQuestion = 1021;
constexpr int32_t kGoldPurchased = 1022;
constexpr int32_t kBuyLabel = 1038;
constexpr int32_t kPackName = 1039;
constexpr int32_t kPriceLabel = 1041;
constexpr int32_t kTooMuchGold = 1043;
constexpr int32_t kRandomBoxComment = 1502;

// Null for an item that no row carries, e_None among them; BuyGoldPack relies on that to notice a
// Yes with no pack recorded.
const GoldPack* PackOf(BUY_ITEM eItem)
{
    const auto* it = std::find_if(std::begin(kGoldPacks), std::end(kGoldPacks),
                                  [eItem](const GoldPack& pack) { return pack.eItem == eItem; });
    return it == std::end(kGoldPacks) ? nullptr : it;
}

}  // namespace

void LobbyStoreMenu::Bind(LobbyBinder& binder)
{
    binder.Bind(*this, kFields);
    // Pack i + 1's labels sit on its button.
    for (size_t i = 0; i < GOLD_PACK_COUNT; ++i) {
        // Button names count from 01 but label names from 0: i = 0 gives
        // "ib_Gold01_BuyButton/m_lbStoreGoldProduct_Name_0".
        const std::string strButton = std::string(kGoldPacks[i].strButton) + "/";
        const std::string strIndex = std::to_string(i);
        binder.Bind(m_lbStoreGoldProduct_Name[i], strButton + "m_lbStoreGoldProduct_Name_" + strIndex);
        binder.Bind(m_lbStoreGoldProduct_Price[i], strButton + "m_lbStoreGoldProduct_Price_" + strIndex);
        // The buy caption sits one level deeper than the name and price, under the pack's
        // "BuyButton" child.
        binder.Bind(m_lbStoreGoldProduct_Btn[i], strButton + "BuyButton/m_lbStoreGoldProduct_Btn_" + strIndex);
    }
}

std::span<const LobbyRoute> LobbyStoreMenu::Routes() const { return kRoutes; }

void LobbyStoreMenu::Open() { OpenLobbyTab(*this, kTabs, 0); }

// Needs no status check, because it writes only the store's own labels and none of them depends on
// a selection.
void LobbyStoreMenu::OnLanguage()
{
    SetStoreText();
    lobby::SetText(m_lbRandomBoxComment, GetLobbyText(kRandomBoxComment));
}

// True means the answer was this menu's, not that the purchase worked; it stops the controller
// from asking further menus.
bool LobbyStoreMenu::OnAnswer(MESSAGE_TYPE eMessageType)
{
    if (eMessageType != MESSAGE_TYPE::e_BuyGold)
        return false;
    BuyGoldPack();
    return true;
}

void LobbyStoreMenu::OnPressStoreButton()
{
    // When the store is already open nothing is rewritten. On a fresh entry the controller has
    // already called Open(), which chooses the tab but writes no text.
    if (!EnterMenu())
        return;
    SetStoreText();
    // The box tab is open, so its comment is shown at once, not only after a tab is pressed.
    lobby::SetText(m_lbRandomBoxComment, GetLobbyText(kRandomBoxComment));
}

void LobbyStoreMenu::SetStoreText()
{
    const std::string strName = GetLobbyText(kPackName) + " #";
    const std::string strBuy = GetLobbyText(kBuyLabel);
    const std::string strPrice = GetLobbyText(kPriceLabel);
    for (size_t i = 0; i < GOLD_PACK_COUNT; ++i) {
        lobby::SetText(m_lbStoreGoldProduct_Name[i], strName + std::to_string(i + 1));
        lobby::SetText(m_lbStoreGoldProduct_Btn[i], strBuy);
        // The two parts are joined without a space, so any gap must come from the translated text.
        // The third pack reads as text 1041 followed by "500 Gems".
        lobby::SetText(m_lbStoreGoldProduct_Price[i], strPrice + kGoldPacks[i].strPrice);
    }
}

void LobbyStoreMenu::OnPressStoreSubTab(mg::GameObject& Button)
{
    lobby::SetText(m_lbRandomBoxComment, GetLobbyText(kRandomBoxComment));
    // The button's place in kTabButtons is the tab index: "ib_storeGold" is at 1 and opens the
    // gold tab. An unlisted name changes no tab and plays no clip.
    const auto* it = std::find(std::begin(kTabButtons), std::end(kTabButtons), Button.Name());
    if (it == std::end(kTabButtons))
        return;
    OpenLobbyTab(*this, kTabs, static_cast<size_t>(it - std::begin(kTabButtons)));
    Context().PlayClip(&LobbySounds::m_acUI_Tab);
}

void LobbyStoreMenu::OnPressBuyGoldButton(mg::GameObject& Button)
{
    LobbyMessageBox& box = Context().MessageBox();
    // Only the gold held now counts, not the gold the pack would add. At 299,999 even the 80,000
    // pack may be asked for; at 300,000 each pack is refused before any question.
    if (Context().GetAccount().GetGold() >= MAX_GOLD_TO_BUY) {
        box.m_strMessage = GetLobbyText(kTooMuchGold);
        Context().SetMessageBox(true, MessageBoxType::e_OK, box.m_strMessage, MESSAGE_TYPE::e_None);
        return;
    }
    const auto* pack = std::find_if(std::begin(kGoldPacks), std::end(kGoldPacks),
                                    [&](const GoldPack& p) { return Button.Name() == p.strButton; });
    if (pack == std::end(kGoldPacks))
        return;
    // Recorded before the question is shown, because the Yes carries only the message type and
    // BuyGoldPack has no other way to know the pack.
    m_eBuyItemType = pack->eItem;
    box.m_strMessage = GetLobbyText(pack->nQuestion) + "\n" + GetLobbyText(kBuyQuestion);
    Context().SetMessageBox(true, MessageBoxType::e_YESNO, box.m_strMessage, MESSAGE_TYPE::e_BuyGold);
    Context().PlayClip(&LobbySounds::m_acUI_SubBtn);
}

void LobbyStoreMenu::BuyGoldPack()
{
    const GoldPack* pack = PackOf(m_eBuyItemType);
    // There are three outcomes. A completed purchase shows its notice, a shortage of gems has
    // already been announced by CalcBuyGold and adds nothing here, and a missing pack is only
    // logged.
    if (pack && CalcBuyGold(pack->nGold, pack->nCash)) {
        LobbyMessageBox& box = Context().MessageBox();
        box.m_strMessage = GetLobbyText(kGoldPurchased);
        Context().SetMessageBox(true, MessageBoxType::e_None, box.m_strMessage, MESSAGE_TYPE::e_None);
    } else if (!pack) {
        mg::LogError("store: a Yes with no gold pack waiting (", static_cast<int32_t>(m_eBuyItemType), ")");
    }
    // The account is saved whether or not a pack went through.
    Context().GetData().SaveAccount();
}

// The balance is checked before anything moves because the gold is added ahead of the payment and
// is not taken back here. For the third pack, 500 gems must be payable before 7000 gold is added.
bool LobbyStoreMenu::CalcBuyGold(int32_t nAddGold, int32_t nRemoveCash)
{
    Account& account = Context().GetAccount();
    if (!MoneyReport::CanPayCash(account, nRemoveCash)) {
        LobbyMessageBox& box = Context().MessageBox();
        box.m_strMessage = GetLobbyText(kNoGems);
        Context().SetMessageBox(true, MessageBoxType::e_None, box.m_strMessage, MESSAGE_TYPE::e_None);
        return false;
    }
    // The gold and its report come first, then the payment and its reports.
    account.AddGold(nAddGold);
    MoneyReport::Send(MoneyType::GOLD, nAddGold);
    // The payment's own result is passed on, so the caller shows the purchase notice only if this
    // step succeeds too.
    return MoneyReport::PayCash(account, nRemoveCash);
}
