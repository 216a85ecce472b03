#include "lobby/LobbyTopBar.h"

#include "core/Account.h"
#include "core/DataManager.h"
#include "lobby/LobbyBinder.h"
#include "lobby/LobbyContext.h"
#include "lobby/LobbyText.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprite.h"

#include <algorithm>

namespace {

// A label is only touched when its text changes, so an unchanged bar costs nothing to lay out.
void Show(const mg::Ref<mg::Label>& label, const std::string& text)
{
    if (label && label->Text() != text)
        label->SetText(text);
}

const LobbyField<LobbyTopBar> kFields[] = {
    {&LobbyTopBar::m_lbName, "m_lbName"},         {&LobbyTopBar::m_lbGold, "m_lbGold"},
    {&LobbyTopBar::m_lbCash, "m_lbCash"},         {&LobbyTopBar::m_lbStamina, "m_lbStamina"},
    {&LobbyTopBar::m_sprStamina, "m_sprStamina"}, {&LobbyTopBar::m_sldExp, "m_sldExp"},
    {&LobbyTopBar::m_lbLevel, "m_lbLevel"},       {&LobbyTopBar::m_lbExp, "m_lbExp"},
};

// The hint in place of a name, dimmed so it never reads as one.
constexpr const char* NAME_HINT_COLOR = "[9fb2cf]";

}  // namespace

void LobbyTopBar::Bind(LobbyBinder& binder) { binder.Bind(*this, kFields); }

void LobbyTopBar::Update() { UpdateAccountInfo(Context().GetAccount()); }

std::string LobbyTopBar::GetStaminaText(int32_t nStamina, int32_t nMaxStamina)
{
    if (nMaxStamina <= 0)
        return "0%";
    // Single precision, truncated, as the gauge has always read: 2 of 3 is 66%, not 67%.
    const float fPercent = static_cast<float>(nStamina) / static_cast<float>(nMaxStamina) * 100.0f;
    const float fBounded = std::clamp(fPercent, -2.0e9f, 2.0e9f);
    return std::to_string(static_cast<int64_t>(fBounded)) + "%";
}

float LobbyTopBar::GetStaminaFill(int32_t nStamina, int32_t nMaxStamina)
{
    if (nMaxStamina <= 0)
        return 0;
    return std::clamp(static_cast<float>(nStamina) / static_cast<float>(nMaxStamina), 0.0f, 1.0f);
}

std::string LobbyTopBar::GetExpText(int32_t nExp, int32_t nMaxExp)
{
    return DataManager::GetThousandCommaText(nExp) + " / " + DataManager::GetThousandCommaText(nMaxExp);
}

float LobbyTopBar::GetExpFill(int32_t nExp, int32_t nMaxExp)
{
    if (nMaxExp <= 0)
        return 0;
    return std::clamp(static_cast<float>(nExp) / static_cast<float>(nMaxExp), 0.0f, 1.0f);
}

void LobbyTopBar::UpdateName(const Account& account)
{
    const std::string& strName = account.GetName();
    if (!strName.empty()) {
        Show(m_lbName, strName);
        return;
    }
    // Follows a language switch on the next frame, as every other text of the bar does.
    Show(m_lbName, NAME_HINT_COLOR + GetLobbyText(LobbyTextID::NAME_HINT) + "[-]");
}

void LobbyTopBar::UpdateLevel(const Account& account)
{
    // Checked here, not through the account's accessors: a damaged slot or tier would log every frame.
    const int32_t nSlot = account.m_nSelectTankSlot;
    if (nSlot < 0 || nSlot >= PlayerTank::MAX_TANK)
        return;
    const Player& player = account.m_Player[static_cast<size_t>(nSlot)];
    const int32_t nTier = std::clamp(player.GetLevel(), 1, PlayerTank::MAX_LEVEL);
    const int32_t nMaxExp = account.m_nMaxExp[static_cast<size_t>(nTier - 1)];
    Show(m_lbLevel, std::to_string(player.GetLevel()));
    Show(m_lbExp, GetExpText(player.GetExp(), nMaxExp));
    if (m_sldExp)
        m_sldExp->SetValue(GetExpFill(player.GetExp(), nMaxExp), false);
}

void LobbyTopBar::UpdateAccountInfo(const Account& account)
{
    UpdateName(account);
    UpdateLevel(account);
    // Amounts are decoded only when their stored text changes: a damaged amount is then reported once,
    // not every frame.
    if (!m_bShown || account.m_strGold != m_strShownGold) {
        m_strShownGold = account.m_strGold;
        Show(m_lbGold, DataManager::GetThousandCommaText(account.GetGold()));
    }
    if (!m_bShown || account.m_strCash != m_strShownCash || account.m_strFreeCash != m_strShownFreeCash) {
        m_strShownCash = account.m_strCash;
        m_strShownFreeCash = account.m_strFreeCash;
        Show(m_lbCash, DataManager::GetThousandCommaText(int64_t{account.GetCash()} + account.GetFreeCash()));
    }
    m_bShown = true;
    Show(m_lbStamina, GetStaminaText(account.m_nStamina, account.m_nMaxStamina));
    if (m_sprStamina)
        m_sprStamina->SetFillAmount(GetStaminaFill(account.m_nStamina, account.m_nMaxStamina));
}
