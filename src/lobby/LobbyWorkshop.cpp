/*
 * Runs the stat box and info box that the workshop menus share. Bind fills the widget fields by
 * name, Show and Hide decide which panels are visible, and a press on the action button goes
 * through the context to the open menu. Both SetStatBox overloads end in one comparison with the
 * driven tank, which ShowStat turns into two bars and a text line per stat. The stat tables are
 * parallel, so one index means the same stat in all of them. DrivenSlot and IsOwned check slot
 * numbers before they are used as indices.
 */
#include "lobby/LobbyWorkshop.h"

#include "core/Account.h"
#include "core/DataManager.h"
#include "core/PartsUpgrade.h"
#include "lobby/GarageTankAddList.h"
#include "lobby/LobbyBinder.h"
#include "lobby/LobbyContext.h"
#include "lobby/LobbyText.h"
#include "lobby/LobbyWidgets.h"
#include "platform/engine/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprite.h"

#include <algorithm>
#include <string>

using lobby::SetShown;
using lobby::SetText;

namespace {

using W = LobbyWorkshop;

// Each string is the name the binder gets for that field, so a widget renamed in the layout must
// be renamed here too; the last one differs from its member's name. The m_lbStatName array is
// absent because Bind builds its names in a loop.
const LobbyField<W> kFields[] = {
    {&W::m_objTankStat, "m_objTankStat"},
    {&W::m_objTankInfo, "m_objTankInfo"},
    {&W::m_objTankInfoCollect, "m_objTankInfoCollect"},
    {&W::m_objTankInfoEmploy, "m_objTankInfoEmploy"},
    {&W::m_objTankInfoUpgrade, "m_objTankInfoUpgrade"},
    {&W::m_sprAttackStat1, "m_sprAttackStat1"},
    {&W::m_sprAttackStat2, "m_sprAttackStat2"},
    {&W::m_sprArmorStat1, "m_sprArmorStat1"},
    {&W::m_sprArmorStat2, "m_sprArmorStat2"},
    {&W::m_sprAccuracyStat1, "m_sprAccuracyStat1"},
    {&W::m_sprAccuracyStat2, "m_sprAccuracyStat2"},
    {&W::m_sprMoveSpeedStat1, "m_sprMoveSpeedStat1"},
    {&W::m_sprMoveSpeedStat2, "m_sprMoveSpeedStat2"},
    {&W::m_sprFireSpeedStat1, "m_sprFireSpeedStat1"},
    {&W::m_sprFireSpeedStat2, "m_sprFireSpeedStat2"},
    {&W::m_lbAttackStat1, "m_lbAttackStat1"},
    {&W::m_lbArmorStat1, "m_lbArmorStat1"},
    {&W::m_lbAccuracyStat1, "m_lbAccuracyStat1"},
    {&W::m_lbMoveSpeedStat1, "m_lbMoveSpeedStat1"},
    {&W::m_lbFireSpeedStat1, "m_lbFireSpeedStat1"},
    {&W::m_lbTankInfo, "m_lbTankInfo"},
    {&W::m_sprTankPrice, "m_sprTankPrice"},
    {&W::m_btnTankacquireBtn, "m_btnTankacquireBtn"},
    {&W::m_lbTankacquireBtn, "m_lbTankacquireBtn"},
    {&W::m_lbTankCollect, "m_lbTankCollect"},
    {&W::m_lbTankPiece, "m_lbTankPiece"},
    {&W::m_sldTankPiece, "m_sldTankPiece"},
    {&W::m_btnTierUp, "m_btnTierUp"},
    {&W::m_lbTierUp, "m_lbTierUp"},
    {&W::m_lbUpgradeInfoUpgrade, "m_lbUpgradeInfoUpgrade"},
    {&W::m_lbUpgradeInfoLevel, "m_lbUpgradeInfoLevel"},
    {&W::m_sprUpgradePart, "spr_UpgradePart"},
};

constexpr LobbyRoute kRoutes[] = {
    LobbyPress<&W::OnPressSelectTankGarage>("m_btnTankacquireBtn"),
};

// Stat names in widget order: attack, armor, accuracy, move speed, fire speed.
constexpr int32_t kStatNames[W::STAT_COUNT] = {3011, 3013, 3012, 3014, 3015};

// Member pointers let one ShowStat serve every stat: an entry says which fields to use, and the
// workshop object is supplied at the call.
struct StatWidgets {
    mg::Ref<mg::Sprite> W::*bar1;
    mg::Ref<mg::Sprite> W::*bar2;
    mg::Ref<mg::Label> W::*label;
};

// Must keep the order of kStatNames and of the values array in SetStatBox; a swapped row would
// draw one stat's numbers beside another's name.
constexpr StatWidgets kStats[W::STAT_COUNT] = {
    {&W::m_sprAttackStat1, &W::m_sprAttackStat2, &W::m_lbAttackStat1},
    {&W::m_sprArmorStat1, &W::m_sprArmorStat2, &W::m_lbArmorStat1},
    {&W::m_sprAccuracyStat1, &W::m_sprAccuracyStat2, &W::m_lbAccuracyStat1},
    {&W::m_sprMoveSpeedStat1, &W::m_sprMoveSpeedStat2, &W::m_lbMoveSpeedStat1},
    {&W::m_sprFireSpeedStat1, &W::m_sprFireSpeedStat2, &W::m_lbFireSpeedStat1},
};

constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kRise{101.0f / 255.0f, 199.0f / 255.0f, 70.0f / 255.0f, 1.0f};
constexpr glm::vec4 kFall{1.0f, 0.0f, 0.0f, 1.0f};

// The driven tank's value (fCur) beside the compared one (fNew). fScale is the value that fills a
// whole bar.
struct StatValues {
    float fCur, fNew;
    bool bInteger;  // attack and hit points: whole numbers; the rest "N2"
    float fScale;
};

std::string StatText(float f, bool bInteger)
{
    return bInteger ? std::to_string(PartsUpgrade::TruncateToInt(f)) : GetN2Text(f);
}

// Bar 1 gets the lower value and bar 2 the higher, whichever side it comes from, so the part of
// bar 2 that sticks out is the difference. Attack 200 against 300 on a scale of 800 fills 0.25 and
// 0.375, with bar 2 green and the text "[ffffff]200  >>  [00ff00]300". Equal values give the
// current number alone. Each widget is tested by itself, so one missing binding does not stop the
// others.
void ShowStat(const LobbyWorkshop& w, const StatWidgets& widgets, const StatValues& v)
{
    const float fLow = std::min(v.fCur, v.fNew), fHigh = std::max(v.fCur, v.fNew);
    if (const auto& bar1 = w.*widgets.bar1) {
        bar1->SetFillAmount(fLow / v.fScale);
        bar1->SetColor(kWhite);
    }
    if (const auto& bar2 = w.*widgets.bar2) {
        bar2->SetFillAmount(fHigh / v.fScale);
        // Equal values take the rise colour, but bar 2 is then exactly as long as bar 1 and stays
        // covered by it.
        bar2->SetColor(v.fCur <= v.fNew ? kRise : kFall);
    }
    const std::string strCur = StatText(v.fCur, v.bInteger), strNew = StatText(v.fNew, v.bInteger);
    std::string text = "[ffffff]" + strCur;
    if (v.fCur < v.fNew)
        text += "  >>  [00ff00]" + strNew;
    else if (v.fCur > v.fNew)
        text += "  >>  [ff0000]" + strNew;
    if (const auto& label = w.*widgets.label) {
        label->SetColor(kWhite);
        label->SetText(text);
    }
}

}  // namespace

void LobbyWorkshop::Bind(LobbyBinder& binder)
{
    binder.Bind(*this, kFields);
    for (int32_t i = 0; i < STAT_COUNT; ++i)
        binder.Bind(m_lbStatName[i], "m_lbStatName_" + std::to_string(i));
}

std::span<const LobbyRoute> LobbyWorkshop::Routes() const { return kRoutes; }

void LobbyWorkshop::OnLanguage()
{
    for (int32_t i = 0; i < STAT_COUNT; ++i)
        SetText(m_lbStatName[i], GetLobbyText(kStatNames[i]));
}

void LobbyWorkshop::Hide() { Show(false, false, INFO_PANEL::e_None); }

// Sets all five objects on every call, so nothing of an earlier choice remains. At most one extra
// panel matches ePanel, and e_None matches none of them.
void LobbyWorkshop::Show(bool bStatBox, bool bInfoBox, INFO_PANEL ePanel)
{
    SetShown(m_objTankStat, bStatBox);
    SetShown(m_objTankInfo, bInfoBox);
    SetShown(m_objTankInfoCollect, ePanel == INFO_PANEL::e_Collect);
    SetShown(m_objTankInfoEmploy, ePanel == INFO_PANEL::e_Employ);
    SetShown(m_objTankInfoUpgrade, ePanel == INFO_PANEL::e_Upgrade);
}

// The model, the stats and the returned identifier all come from the same Player, so they agree
// even when the row's slot fell back to 0.
int32_t LobbyWorkshop::ShowRowTank(const mg::GameObject& objItem)
{
    const Account& account = Context().GetAccount();
    const Player& player =
        account.GetPlayer(GarageTankAddList::GetRowSlot(objItem, account, Context().GetData().GetTankData()));
    Context().LoadTank(player.GetID());
    SetStatBox(player);
    return player.GetID();
}

void LobbyWorkshop::SetStatBox(const Player& player)
{
    SetStatBox(player.GetHP(), player.GetAttack(), player.GetAccuracy(), player.GetMoveSpeed(), player.GetFireSpeed());
}

// Reads the driven tank through DrivenSlot, so a stored slot out of range compares with slot 0
// instead of indexing outside the account's tanks.
void LobbyWorkshop::SetStatBox(int32_t nHP, int32_t nAttack, float fAccuracy, float fMoveSpeed, float fFireSpeed)
{
    for (int32_t i = 0; i < STAT_COUNT; ++i)
        SetText(m_lbStatName[i], GetLobbyText(kStatNames[i]));
    const Player& cur = Context().GetAccount().GetPlayer(DrivenSlot(Context().GetAccount()));
    const float fCurHP = static_cast<float>(cur.GetHP()), fNewHP = static_cast<float>(nHP);
    // Same order as kStats. Hit points change scale with the direction: 600 against 900 fills 0.6
    // and 0.9 at 1000, while 900 against 600 fills 0.4 and 0.6 at 1500. Both bars of a stat share
    // one scale, so their lengths stay comparable.
    const StatValues values[STAT_COUNT] = {
        {static_cast<float>(cur.GetAttack()), static_cast<float>(nAttack), true, 800.0f},
        {fCurHP, fNewHP, true, fCurHP <= fNewHP ? 1000.0f : 1500.0f},
        {cur.GetAccuracy(), fAccuracy, false, 100.0f},
        {cur.GetMoveSpeed(), fMoveSpeed, false, 100.0f},
        {cur.GetFireSpeed(), fFireSpeed, false, 100.0f},
    };
    for (int32_t i = 0; i < STAT_COUNT; ++i)
        ShowStat(*this, kStats[i], values[i]);
}

void LobbyWorkshop::OnPressSelectTankGarage() { Context().OnPressSelectTankGarage(); }

// The result comes from the DataManager alone; the level 1 ability and the rate are fetched just
// for the log. m_nTankSelectID must already be set to the tank on show.
float LobbyWorkshop::GetPartsLevelUpAbility(int32_t nTier, int32_t nParts, int32_t nPartsLevel) const
{
    const DataManager& data = Context().GetData();
    const float fAbility = data.GetPartsLevelUpAbility(m_nTankSelectID, nTier, nParts, 1);
    const float fRate = PartsUpgrade::GetRate(nTier, nParts);
    const float fResult = data.GetPartsLevelUpAbility(m_nTankSelectID, nTier, nParts, nPartsLevel);
    mg::LogDebug("fAbility : ", fAbility);
    mg::LogDebug("fRate : ", fRate);
    mg::LogDebug("calc fAbility : ", fResult);
    return fResult;
}

void LobbyWorkshop::SetAction(const std::string& strCaption, bool bEnabled)
{
    SetText(m_lbTankacquireBtn, strCaption);
    lobby::SetEnabled(m_btnTankacquireBtn, bEnabled);
}

// An empty name only hides the icon and leaves its last sprite set; the next non-empty name shows
// it again with the new picture.
void LobbyWorkshop::SetPriceIcon(const std::string& strSprite)
{
    SetShown(m_sprTankPrice, !strSprite.empty());
    if (m_sprTankPrice && !strSprite.empty())
        m_sprTankPrice->SetSpriteName(strSprite);
}

int32_t LobbyWorkshop::DrivenSlot(const Account& account)
{
    const int32_t nSlot = account.m_nSelectTankSlot;
    return nSlot >= 0 && nSlot < PlayerTank::MAX_TANK ? nSlot : 0;
}

// The range test comes first and short-circuits, so a negative slot is never cast to size_t and
// used as an index.
bool LobbyWorkshop::IsOwned(const Account& account, int32_t nSlot)
{
    return nSlot >= 0 && nSlot < PlayerTank::MAX_TANK && account.m_bOpenTank[static_cast<size_t>(nSlot)];
}
