// The pause panel with its options, and auto control.
#include "battle/TankAI.h"
#include "battle/Tank.h"
#include "battle/TankHUD.h"
#include "core/DataManager.h"
#include "core/Sensitivity.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

#include <cstdio>

void TankHUD::OnPressPause()
{
    if (m_bPause)
        return;
    m_Time->SetTimeScale(0);
    m_bPause = true;
    if (m_objPause)
        m_objPause->SetActive(true);
    const int32_t nSensitivity = m_Data->GetAccount().m_nSensitivity;
    if (m_lbOptSensor)
        m_lbOptSensor->SetText(std::to_string(nSensitivity));
    // The account keeps sensitivity in hundredths of the slider's value, so 50 puts the slider at
    // 0.5.
    if (m_sldSensitiveOption)
        m_sldSensitiveOption->SetValue(static_cast<float>(nSensitivity) / 100.0f, false);
}

void TankHUD::UpdateOption()
{
    // Until OnPressPause has set the slider from the account, reading it back here would overwrite
    // the player's stored sensitivity.
    if (!m_bPause)
        return;
    if (m_sldSensitiveOption) {
        // Read back as the lobby's options do, so opening and closing the panel keeps the value.
        int32_t& nSensitivity = m_Data->GetAccount().m_nSensitivity;
        nSensitivity = SensitivityFromSlider(m_sldSensitiveOption->Value());
        if (m_lbOptSensor && m_lbOptSensor->Text() != std::to_string(nSensitivity))
            m_lbOptSensor->SetText(std::to_string(nSensitivity));
    }
    // A speed slider at 0.25 gives a scale of 1.5, shown as "1.50X".
    char strSpeed[16];
    std::snprintf(strSpeed, sizeof strSpeed, "%.2fX", static_cast<double>(AutoTimeScale()));
    if (m_lbOptAutoSpeed && m_lbOptAutoSpeed->Text() != strSpeed)
        m_lbOptAutoSpeed->SetText(strSpeed);
}

void TankHUD::OnPressResume()
{
    if (!m_bPause)
        return;
    m_bPause = false;
    // However often the toggle was flipped during the pause, only the state it ends in is applied,
    // once.
    if (m_bAutoPending) {
        m_bAutoPending = false;
        SetAutoControl(m_tgAutoControl && m_tgAutoControl->IsOn());
    }
    // Worked out anew even when the toggle was left alone, because the speed slider may have moved
    // during the pause.
    m_Time->SetTimeScale(m_tgAutoControl && m_tgAutoControl->IsOn() ? AutoTimeScale() : 1.0f);
    if (m_objPause)
        m_objPause->SetActive(false);
    // UpdateOption changed the sensitivity only in the account in memory; this stores it.
    m_Data->SaveAccount();
}

void TankHUD::OnPressLobby()
{
    // The pause left the scale at 0, and the lobby must not be entered with time stopped.
    m_Time->SetTimeScale(1);
    OnShowAdMobInterstitialAd();
}

void TankHUD::OnPressAutoControl()
{
    const bool bOn = m_tgAutoControl && m_tgAutoControl->IsOn();
    // Behind the pause panel time must stay stopped: the resume applies the toggle.
    if (m_bPause) {
        m_bAutoPending = true;
        return;
    }
    SetAutoControl(bOn);
    m_Time->SetTimeScale(bOn ? AutoTimeScale() : 1.0f);
}

void TankHUD::SetAutoControl(bool bOn)
{
    m_bAutoControl = bOn;
    if (Tank* tank = PlayerTank())
        if (TankAI* ai = tank->Owner().GetComponent<TankAI>())
            ai->SetEnabled(bOn);
}

// The slider's 0, 0.5 and 1 give scales of 1, 2 and 3; a missing slider counts as 0, which is
// normal speed.
float TankHUD::AutoTimeScale() const { return (m_sldAutoSpeed ? m_sldAutoSpeed->Value() : 0.0f) * 2.0f + 1.0f; }

void TankHUD::OnPressHideAuto()
{
    // Only the toggle's object is hidden. Its on or off state is untouched, so auto control
    // carries on as it was.
    if (m_tgAutoControl && m_tgHideAutoControl)
        m_tgAutoControl->Owner().SetActive(!m_tgHideAutoControl->IsOn());
}
