/*
 * Lets the player pick a part of the driven tank, see what its next level brings and buy that
 * level. The info and stat panels and the selected tank belong to the shared workshop; this menu
 * keeps only the chosen part, in m_nPartsSelectIndex. PreviewPart fills the stat box and
 * SetUpgradeInfoBox then quotes a line of it, so they run in that order. OnAction changes the
 * account's tank and repeats both calls to refresh the panels. While the menu is open, Update
 * keeps telling the tank view which area the panels leave free.
 */
#include "lobby/LobbyUpgradeMenu.h"

#include "core/Account.h"
#include "core/DataManager.h"
#include "core/PartsUpgrade.h"
#include "lobby/LobbyBinder.h"
#include "lobby/LobbyContext.h"
#include "lobby/LobbyPurchase.h"
#include "lobby/LobbyTankView.h"
#include "lobby/LobbyText.h"
#include "lobby/LobbyWidgets.h"
#include "lobby/LobbyWorkshop.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Registry.h"
#include "platform/render/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/Sprite.h"

#include <optional>
#include <string>

using lobby::SetText;

namespace {

constexpr int32_t kPartName = 3001;  // + part
constexpr int32_t kStatName = 3011;  // + part
constexpr int32_t kUpgrade = 1407;
constexpr const char* kGold = "ui_coin_gold";
constexpr const char* kMaxLevel = "Max Level";

// The position in these arrays is the part's number. The names serve both as binding paths in Bind
// and as the keys by which OnPressUpgradeParts recognizes the pressed button, so they have to
// match the layout's object names.
constexpr const char* kPartButtons[PartsUpgrade::PARTS_COUNT] = {"btn_Cannon", "btn_Turret", "btn_Armor", "btn_Engine"};
constexpr const char* kPartPictures[PartsUpgrade::PARTS_COUNT] = {"ui_part_cannon", "ui_part_turret", "ui_part_armor",
                                                                  "ui_part_engine"};

// The part buttons share one handler, which tells them apart by the object's name.
constexpr LobbyRoute kRoutes[] = {
    LobbyPress<&LobbyUpgradeMenu::OnPressUpgradeButton>("btn_UpgradeButton", "m_menuTop"),
    LobbyPress<&LobbyUpgradeMenu::OnPressUpgradeParts>("btn_Cannon"),
    LobbyPress<&LobbyUpgradeMenu::OnPressUpgradeParts>("btn_Turret"),
    LobbyPress<&LobbyUpgradeMenu::OnPressUpgradeParts>("btn_Armor"),
    LobbyPress<&LobbyUpgradeMenu::OnPressUpgradeParts>("btn_Engine"),
};

// The stat box's value line of each part's stat.
mg::Ref<mg::Label> LobbyWorkshop::*const kStatLabels[PartsUpgrade::PARTS_COUNT] = {
    &LobbyWorkshop::m_lbAttackStat1, &LobbyWorkshop::m_lbAccuracyStat1, &LobbyWorkshop::m_lbArmorStat1,
    &LobbyWorkshop::m_lbMoveSpeedStat1};

// Canvas units kept clear between a close-up's part and the panels around it.
constexpr float kCloseUpMargin = 16.0f;

bool IsPart(int32_t nParts) { return nParts >= 0 && nParts < PartsUpgrade::PARTS_COUNT; }

// Where a panel lay in the last layout; none while it is hidden or was never laid out.
std::optional<mg::CanvasRect> LaidOut(const mg::Ref<mg::GameObject>& panel)
{
    // A hidden panel may still carry the rectangle of an earlier layout, hence the test for being
    // active.
    const mg::RectLayout* rect = panel && panel->ActiveInHierarchy() ? panel->GetComponent<mg::RectLayout>() : nullptr;
    if (!rect || rect->LaidOut().width <= 0 || rect->LaidOut().height <= 0)
        return std::nullopt;
    return rect->LaidOut();
}

// Stores a part's stat as the tank keeps it: attack and hit points whole.
void SetPartStat(Player& player, int32_t nParts, float fAbility)
{
    switch (nParts) {
    case PartsUpgrade::CANNON: player.SetAttack(PartsUpgrade::TruncateToInt(fAbility)); break;
    case PartsUpgrade::TURRET: player.SetAccuracy(fAbility); break;
    case PartsUpgrade::ARMOR: player.SetHP(PartsUpgrade::TruncateToInt(fAbility)); break;
    case PartsUpgrade::ENGINE: player.SetMoveSpeed(fAbility); break;
    default: break;
    }
}

}  // namespace

void LobbyUpgradeMenu::Bind(LobbyBinder& binder)
{
    for (int32_t i = 0; i < PartsUpgrade::PARTS_COUNT; ++i) {
        const std::string strButton = kPartButtons[i];
        // Part 0 binds "btn_Cannon/m_lbUpgradePartsName_0"; the button object itself supplies the
        // sprite that shows the selection.
        binder.Bind(m_lbUpgradePartsName[i], strButton + "/m_lbUpgradePartsName_" + std::to_string(i));
        binder.Bind(m_lbUpgradePartsLevel[i], strButton + "/m_lbUpgradePartsLevel_" + std::to_string(i));
        binder.Bind(m_sprPartButton[i], strButton);
    }
    binder.Bind(m_objTitle, "Title");
    binder.Bind(m_objUpgradeParts, "UpgradeParts");
}

void LobbyUpgradeMenu::Init()
{
    m_nPartsSelectIndex = 0;
    m_Canvas = &mg::Registry::Current().Get<mg::Canvas>();
}

void LobbyUpgradeMenu::Update()
{
    // Repeated each frame because panels can be laid out later than Open, or move when the layout
    // changes.
    if (Context().GetLobbyStatus() == LOBBY_STATUS::e_UPGRADE)
        FrameCloseUps();
}

void LobbyUpgradeMenu::FrameCloseUps()
{
    LobbyTankView* view = Context().GetTankView();
    const LobbyWorkshop& w = Context().Workshop();
    const auto title = LaidOut(m_objTitle), parts = LaidOut(m_objUpgradeParts);
    const auto info = LaidOut(w.m_objTankInfo), stats = LaidOut(w.m_objTankStat);
    // When a panel has no rectangle yet, the view keeps the frame it was last given and the next
    // Update tries again.
    if (!view || !m_Canvas || !title || !parts || !info || !stats)
        return;
    // With the part list ending at 300 and the info panel starting at 900, the free span is 316 to
    // 884.
    const float x0 = parts->Right() + kCloseUpMargin, x1 = info->x - kCloseUpMargin;
    const float y0 = title->y + kCloseUpMargin, y1 = stats->y - kCloseUpMargin;
    // Panels that leave no room between them would give an empty or inverted rectangle, so the old
    // frame stays.
    if (x1 <= x0 || y1 <= y0)
        return;
    // Canvas y runs down, viewport y up.
    const glm::vec2 lo = m_Canvas->CanvasToViewport({x0, y1}), hi = m_Canvas->CanvasToViewport({x1, y0});
    view->SetCloseUpFrame({lo.x, lo.y, hi.x, hi.y});
}

std::span<const LobbyRoute> LobbyUpgradeMenu::Routes() const { return kRoutes; }

void LobbyUpgradeMenu::Open()
{
    Context().Workshop().Show(true, true, LobbyWorkshop::INFO_PANEL::e_Upgrade);
    // Comes after Show because LaidOut accepts only active panels.
    FrameCloseUps();
}

void LobbyUpgradeMenu::Leave()
{
    // Starts the way back from wherever the close-up glide stands; the view moves home once the
    // status is the top menu.
    if (LobbyTankView* view = Context().GetTankView())
        view->InitUpgradeCam();
}

void LobbyUpgradeMenu::OnLanguage()
{
    if (Context().GetLobbyStatus() != LOBBY_STATUS::e_UPGRADE)
        return;
    for (int32_t i = 0; i < PartsUpgrade::PARTS_COUNT; ++i)
        SetText(m_lbUpgradePartsName[i], GetLobbyText(kPartName + i));
    // Rewrites the translated lines of the info box for the part already chosen. The level labels
    // use a fixed English word and need no refresh.
    SetUpgradeInfoBox(m_nPartsSelectIndex);
}

// Sets up the menu in dependent steps: the selected tank first, since the preview, the info box
// and the level labels all read it, then the stat box, then the info box that quotes it.
void LobbyUpgradeMenu::OnPressUpgradeButton()
{
    if (!EnterMenu())
        return;
    // The viewer frames the cannon first.
    if (LobbyTankView* view = Context().GetTankView()) {
        view->InitUpgradeCam();
        view->m_nSelectPartsIndex = 0;
    }
    LobbyWorkshop& w = Context().Workshop();
    const Account& account = Context().GetAccount();
    // The menu works on the driven tank, whatever tank was selected in the workshop before.
    w.m_nTankSelectIndex = LobbyWorkshop::DrivenSlot(account);
    w.m_nTankSelectID = account.GetPlayer(w.m_nTankSelectIndex).GetID();
    PreviewPart(PartsUpgrade::CANNON);
    SetUpgradeInfoBox(PartsUpgrade::CANNON);
    ShowPartLevels();
    for (int32_t i = 0; i < PartsUpgrade::PARTS_COUNT; ++i)
        SetText(m_lbUpgradePartsName[i], GetLobbyText(kPartName + i));
}

void LobbyUpgradeMenu::OnPressUpgradeParts(mg::GameObject& Button)
{
    // Stays -1 when the name matches no part button; the part already selected is then shown
    // again.
    int32_t nParts = -1;
    for (int32_t i = 0; i < PartsUpgrade::PARTS_COUNT; ++i)
        if (Button.Name() == kPartButtons[i])
            nParts = i;
    LobbyTankView* view = Context().GetTankView();
    // The clock restarts on each press, so the pivot glides from its present pose to the newly
    // chosen part.
    if (view)
        view->InitUpgradeCam();
    if (view && nParts >= 0)
        view->m_nSelectPartsIndex = nParts;
    if (nParts < 0)
        nParts = view ? view->m_nSelectPartsIndex : m_nPartsSelectIndex;
    // The fallback index may come from the view's public field, so it is checked before it is used
    // as an array index.
    if (!IsPart(nParts))
        return;
    const Player preview = PreviewPart(nParts);
    mg::LogDebug("nAttack : ", preview.GetAttack());
    mg::LogDebug("fAccuracy : ", preview.GetAccuracy());
    SetUpgradeInfoBox(nParts);
    Context().PlayClip(&LobbySounds::m_acUI_Upgrade);
}

// Works on a copy of the player, so the account keeps its real stats. Only the chosen part's stat
// is raised: with that part at level 3, the box shows its level 4 value beside the tank's other
// present stats.
Player LobbyUpgradeMenu::PreviewPart(int32_t nParts)
{
    LobbyWorkshop& w = Context().Workshop();
    Player preview = Context().GetAccount().GetPlayer(w.m_nTankSelectIndex);
    const int32_t nLevel = preview.GetPartsLevel(nParts);
    // At the top level there is no next one: the box shows the present stats, unchanged.
    if (nLevel < PartsUpgrade::MAX_PARTS_LEVEL)
        SetPartStat(preview, nParts, w.GetPartsLevelUpAbility(preview.GetLevel(), nParts, nLevel + 1));
    w.SetStatBox(preview);
    return preview;
}

void LobbyUpgradeMenu::SetUpgradeInfoBox(int32_t nPartsIndex)
{
    if (!IsPart(nPartsIndex))
        return;
    LobbyWorkshop& w = Context().Workshop();
    const Account& account = Context().GetAccount();
    const Player& player = account.GetPlayer(w.m_nTankSelectIndex);
    // Remembered for OnAction, which buys for this part, and for OnLanguage.
    m_nPartsSelectIndex = nPartsIndex;
    for (int32_t i = 0; i < PartsUpgrade::PARTS_COUNT; ++i)
        if (m_sprPartButton[i])
            m_sprPartButton[i]->SetSpriteName(i == nPartsIndex ? "ui_list_item_selected" : "ui_list_item");
    if (w.m_sprUpgradePart)
        w.m_sprUpgradePart->SetSpriteName(kPartPictures[nPartsIndex]);
    const int32_t nTier = player.GetLevel(), nLevel = player.GetPartsLevel(nPartsIndex);
    const int32_t nCost = PartsUpgrade::GetCost(nTier, nPartsIndex, nLevel);

    // Reads the text PreviewPart has just put into the stat box; run first, this would quote the
    // previous tank or part.
    const mg::Ref<mg::Label>& statLine = w.*kStatLabels[nPartsIndex];
    SetText(w.m_lbTankInfo, GetLobbyText(kPartName + nPartsIndex) + "\n\n" + GetLobbyText(kStatName + nPartsIndex) +
                                "\n" + (statLine ? statLine->Text() : std::string()));
    SetText(w.m_lbUpgradeInfoUpgrade, GetLobbyText(kUpgrade));
    // At the top level there is nothing to buy: the price icon is cleared and the action shows
    // kMaxLevel, disabled.
    if (nLevel >= PartsUpgrade::MAX_PARTS_LEVEL) {
        SetText(w.m_lbUpgradeInfoLevel, "Level : " + std::to_string(nLevel));
        w.SetPriceIcon(std::string());
        w.SetAction(kMaxLevel, false);
        return;
    }
    SetText(w.m_lbUpgradeInfoLevel, "Level : " + std::to_string(nLevel) + "  >>  " + std::to_string(nLevel + 1));
    w.SetPriceIcon(kGold);
    // Gold equal to the cost is enough: 500 gold enables a price of 500.
    w.SetAction(DataManager::GetThousandCommaText(nCost), account.GetGold() >= nCost);
}

void LobbyUpgradeMenu::OnAction()
{
    LobbyWorkshop& w = Context().Workshop();
    const int32_t nParts = m_nPartsSelectIndex;
    if (!IsPart(nParts))
        return;
    // A reference this time, not a copy as in PreviewPart, so the purchase changes the account
    // itself.
    Player& player = Context().GetAccount().GetPlayer(w.m_nTankSelectIndex);
    // Both values are read before the purchase. AddPartsLevel raises the stored level, while
    // nLevel keeps the old one, so nLevel + 1 below is the level just bought. The condition stops
    // at its first failed test: a part at the top level never reaches the payment, and no level is
    // added unless the payment succeeds.
    const int32_t nTier = player.GetLevel(), nLevel = player.GetPartsLevel(nParts);
    // Gold is taken only for a level that can be bought.
    if (nLevel < PartsUpgrade::MAX_PARTS_LEVEL &&
        CalcBuyItem(Context(), PartsUpgrade::GetCost(nTier, nParts, nLevel), false) && player.AddPartsLevel(nParts))
        SetPartStat(player, nParts, w.GetPartsLevelUpAbility(nTier, nParts, nLevel + 1));
    // The stat box first, so the description quotes the stats as they are now.
    PreviewPart(nParts);
    // Works out the price and the button's state again, since both the level and the gold may have
    // changed.
    SetUpgradeInfoBox(nParts);
    // Only the chosen part can have gained a level, so the other labels stay as ShowPartLevels
    // wrote them.
    SetText(m_lbUpgradePartsLevel[nParts], "Level " + std::to_string(player.GetPartsLevel(nParts)));
    Context().PlayClip(&LobbySounds::m_acUI_SubBtn);
    // Reached whether or not a level was bought; only an invalid part index returns earlier.
    Context().GetData().SaveAccount();
}

// Fills the level labels of all parts when the menu is entered, after the selected tank has been
// set.
void LobbyUpgradeMenu::ShowPartLevels()
{
    const Player& player = Context().GetAccount().GetPlayer(Context().Workshop().m_nTankSelectIndex);
    for (int32_t i = 0; i < PartsUpgrade::PARTS_COUNT; ++i)
        SetText(m_lbUpgradePartsLevel[i], "Level " + std::to_string(player.GetPartsLevel(i)));
}
