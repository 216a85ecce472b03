// The start and clear banners: their timing, their blinking, the campaign's victory and the next wave.
#include "battle/TankHUD.h"

#include "core/DataManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/Label.h"
#include "startup/SoundManager.h"

namespace {

constexpr float kBlinkHalf = 0.5f;
constexpr float kStartBlinkFrom = 1.0f, kStartEnd = 4.0f;
constexpr float kCampaignBlinkFrom = 2.0f, kCampaignEnd = 5.0f;
constexpr float kWaveBlinkFrom = 1.0f, kWaveBlinkEnd = 4.0f, kWaveEnd = 8.0f;

// On for half a second, off for half a second: the phase falls while the label is on and rises while
// it is off. True when the label has just turned on.
bool Blink(mg::Label& label, float& fPhase, float dt)
{
    mg::GameObject& object = label.Owner();
    if (object.ActiveSelf()) {
        fPhase -= dt;
        if (fPhase < 0) {
            fPhase = 0;
            object.SetActive(false);
        }
        return false;
    }
    fPhase += dt;
    if (fPhase <= kBlinkHalf)
        return false;
    fPhase = kBlinkHalf;
    object.SetActive(true);
    return true;
}

void Hide(const mg::Ref<mg::Label>& label)
{
    if (label)
        label->Owner().SetActive(false);
}

}  // namespace

// The end came (the player's tank fell, or the campaign was won): no banner runs on into the result.
void TankHUD::HideBanners()
{
    Hide(m_lbWaveStart);
    Hide(m_lbWaveClear);
}

void TankHUD::UpdateCampaign()
{
    if (m_Data->m_nGameState != GameState::PLAY || IsWaveMode() || !m_bWaveClear || !m_lbWaveClear)
        return;
    m_fWaveClearTime += m_Time->DeltaTime();
    if (m_fWaveClearTime >= kCampaignBlinkFrom)
        Blink(*m_lbWaveClear, m_fWaveClearBlink, m_Time->DeltaTime());
    if (m_fWaveClearTime > kCampaignEnd) {
        Hide(m_lbWaveClear);
        m_bWaveClear = false;
        m_Data->m_nGameState = GameState::GAMEOVER;
        m_bVictory = true;
    }
}

void TankHUD::UpdateWave()
{
    if (m_Data->m_nGameState != GameState::PLAY) {
        HideBanners();
        return;
    }
    UpdateStartBanner();
    if (!IsWaveMode() || !m_bWaveClear || !m_lbWaveClear)
        return;
    const float dt = m_Time->DeltaTime();
    m_fWaveClearTime += dt;
    if (m_fWaveClearTime >= kWaveBlinkFrom && m_fWaveClearTime <= kWaveBlinkEnd)
        Blink(*m_lbWaveClear, m_fWaveClearBlink, dt);
    else if (m_fWaveClearTime > kWaveBlinkEnd)
        Hide(m_lbWaveClear);
    if (m_fWaveClearTime > kWaveEnd) {
        m_bWaveClear = false;
        m_bWaveStart = true;
        PlayData& play = m_Data->GetPlayData();
        play.m_nWave += 1;
        play.m_bWaveStart = true;
    }
}

// Both modes open with it; the wave mode's names the wave each time it turns on, and the title
// follows once it ends.
void TankHUD::UpdateStartBanner()
{
    if (!m_bWaveStart || !m_lbWaveStart)
        return;
    const float dt = m_Time->DeltaTime();
    const bool bWave = IsWaveMode();
    const std::string strWave = "Wave " + std::to_string(m_Data->GetPlayData().m_nWave);
    m_fWaveStartTime += dt;
    if (m_fWaveStartTime >= kStartBlinkFrom && Blink(*m_lbWaveStart, m_fWaveStartBlink, dt) && bWave)
        m_lbWaveStart->SetText(strWave);
    if (m_fWaveStartTime > kStartEnd) {
        Hide(m_lbWaveStart);
        m_fWaveStartTime = 0;
        m_bWaveClearEvent = false;
        m_bWaveStart = false;
        m_Sound->PlayVoiceMove();
        if (bWave && m_lbWave)
            m_lbWave->SetText(strWave);
    }
}
