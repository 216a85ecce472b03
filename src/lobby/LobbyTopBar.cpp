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
    {&LobbyTopBar::m_lbName, "m_lbName"},
    {&LobbyTopBar::m_lbGold, "m_lbGold"},
    {&LobbyTopBar::m_lbCash, "m_lbCash"},
    {&LobbyTopBar::m_lbStamina, "m_lbStamina"},
    {&LobbyTopBar::m_sprStamina, "m_sprStamina"},
    {&LobbyTopBar::m_sldExp, "m_sldExp"},
};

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

void LobbyTopBar::UpdateAccountInfo(const Account& account)
{
    Show(m_lbName, account.GetName());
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
