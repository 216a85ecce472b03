/*
 * Drives the loading screen from two numbers, the fade value and the progress kept in PlayData.
 * Start binds the widgets and picks a picture and a tip; Update then advances the fades and the
 * bar by frame time alone, not by any measure of work done. A full bar starts the closing pause,
 * and the end of that pause picks the battle scene and asks for it.
 */
#include "startup/Loading.h"

#include "core/DataManager.h"
#include "core/TextData.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/ui/Binding.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteLibrary.h"

// Campaign stages are grouped in twenties: stage 39 gives World_02 and stage 40 World_03, while
// those below 20 or from 80 up give World_01. Ultimate mode goes by m_nBattle instead, again with
// World_01 for values not listed.
std::string Loading::BattleSceneOf(int32_t nBattleMode, const PlayData& playData)
{
    if (nBattleMode == BattleMode::CAMPAIGN) {
        const int32_t nStage = playData.m_nStage;
        if (nStage >= 20 && nStage < 40)
            return "World_02";
        if (nStage >= 40 && nStage < 60)
            return "World_03";
        if (nStage >= 60 && nStage < 80)
            return "World_04";
        return "World_01";
    }
    if (nBattleMode == BattleMode::ULTIMATE) {
        switch (playData.m_nBattle) {
        case 1: return "World_02";
        case 2: return "World_03";
        case 3: return "World_04";
        default: return "World_01";
        }
    }
    // The empty name tells LoadBattleScene to log an error and stay in this scene.
    return {};
}

std::string Loading::BackgroundName(int32_t n) { return "loading_0" + std::to_string(n); }

float Loading::Delta() const { return m_Time->DeltaTime(); }

void Loading::Awake()
{
    m_Time = Require<mg::Time>();
    m_Random = Require<mg::Random>();
    m_Sprites = Require<mg::SpriteLibrary>();
    m_Scenes = Require<mg::SceneManager>();
}

bool Loading::BindWidgets()
{
    mg::Scene& scene = GetScene();
    m_sprLoadingBG = mg::Bind<mg::Sprite>(scene, "m_sprLoadingBG");
    m_sldProgress = mg::Bind<mg::Slider>(scene, "m_sldProgress");
    m_lbTip = mg::Bind<mg::Label>(scene, "m_lbTip");
    mg::Button* tipButton = mg::Bind<mg::Button>(scene, "btn_RandomTip");
    if (tipButton)
        tipButton->AddOnClick([this](mg::GameObject&) { OnPressRandomTip(); });
    // Tested only after all four lookups, so one missing widget does not keep the others from
    // being looked up.
    return m_sprLoadingBG && m_sldProgress && m_lbTip && tipButton;
}

void Loading::Start()
{
    DataManager::Instance().m_nGameState = GameState::LOADING;
    // Without a service or a widget the scene stands still: Update needs the background bound.
    if (!m_Time || !m_Random || !m_Sprites || !m_Scenes || !BindWidgets())
        return;  // reported; the run stops at the end of the frame
    ShowBackground();
    OnPressRandomTip();
    m_sldProgress->SetValue(DataManager::Instance().GetPlayData().m_fLoading, false);
}

void Loading::ShowBackground()
{
    // The upper bound is exclusive: with four pictures, Range(1, 5) gives 1 to 4.
    const int32_t n = m_Random->Range(1, BACKGROUND_COUNT + 1);
    const std::string name = BackgroundName(n);
    // The atlas goes in before the sprite is named, as the picture is found in it by that name.
    m_Sprites->AddAtlas(BACKGROUND_FOLDER + name);
    m_sprLoadingBG->SetSpriteName(name);
    m_sprLoadingBG->SetAlpha(m_fFadeCount);
}

void Loading::OnPressRandomTip()
{
    if (!m_Random)
        return;
    // A roll of 3 shows text 1203. Nothing excludes the current tip, so a touch may bring up the
    // same one again.
    m_nTipCount = m_Random->Range(1, TIP_COUNT + 1);
    DataManager& dm = DataManager::Instance();
    const auto text = dm.GetTextData().GetText(TIP_TEXT_BASE + m_nTipCount, dm.GetAccount().m_eLanguageOption);
    if (!text)
        mg::LogWarn("loading: no text ", TIP_TEXT_BASE + m_nTipCount, " for the tip");
    // A missing text blanks the label rather than leaving the previous tip standing.
    if (m_lbTip)
        m_lbTip->SetText(text.value_or(std::string()));
}

void Loading::Update()
{
    if (!m_sprLoadingBG)
        return;
    // The bar comes last, so a pause it starts in this frame begins counting down in the next one.
    UpdateFadeIn();
    UpdateFadeOut();
    UpdateLoading();
}

void Loading::UpdateFadeIn()
{
    if (!m_bFadeIn)
        return;
    m_fFadeCount += Delta();
    if (m_fFadeCount >= 1) {
        m_fFadeCount = 1;
        m_bFadeIn = false;
    }
    m_sprLoadingBG->SetAlpha(m_fFadeCount);
}

void Loading::UpdateFadeOut()
{
    if (!m_bFadeOut)
        return;
    // The alpha is not written here, so the picture stays fully visible and the value serves only
    // as a one-second timer.
    m_fFadeCount -= Delta();
    if (m_fFadeCount <= 0) {
        // Cleared before the load is asked for, so the request is made once even if no scene is
        // found.
        m_bFadeOut = false;
        m_fFadeCount = 0;
        LoadBattleScene();
    }
}

void Loading::UpdateLoading()
{
    PlayData& playData = DataManager::Instance().GetPlayData();
    // The value carries on from what PlayData already holds: starting at 0.2, the bar needs 0.8 /
    // 0.25 = 3.2 seconds to fill.
    playData.m_fLoading += LOADING_SPEED * Delta();
    if (playData.m_fLoading >= 1) {
        playData.m_fLoading = 1;
        // This branch is reached again on every frame after the bar is full. Without the flag the
        // fade value would be set back to 1 each time and the pause would never end.
        if (!m_bPauseStarted) {
            m_bPauseStarted = true;
            // The pause counts the shared fade value down from 1: a fade-in still running would add
            // back what the pause takes away, so it ends here with the picture fully shown.
            m_bFadeIn = false;
            m_fFadeCount = 1;
            m_sprLoadingBG->SetAlpha(1);
            m_bFadeOut = true;
        }
    }
    m_sldProgress->SetValue(playData.m_fLoading, false);
}

void Loading::LoadBattleScene()
{
    const DataManager& dm = DataManager::Instance();
    const std::string scene = BattleSceneOf(dm.m_nBattleMode, dm.m_PlayData);
    if (scene.empty()) {
        mg::LogError("loading: battle mode ", dm.m_nBattleMode, " has no battle scene; staying here");
        return;
    }
    m_Scenes->LoadScene(scene);
}
