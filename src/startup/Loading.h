#pragma once
// The loading scene's controller, between the lobby and a battle. A random background fades in over a
// second, a random tip is shown (another on a touch of it), and the bar shows PlayData's loading value
// rising a quarter per second from where the lobby left it. One second after the bar is full the
// battle scene of the chosen mission or map is loaded.
//
// Layout objects: "m_sprLoadingBG" (Sprite), "m_sldProgress" (Slider), "m_lbTip" (Label) and
// "btn_RandomTip" (a Button over the tip).
#include "core/PlayData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <cstdint>
#include <string>

namespace mg {
class Label;
class Random;
class SceneManager;
class Slider;
class Sprite;
class SpriteLibrary;
class Time;
}  // namespace mg

class Loading : public mg::Component {
public:
    static constexpr float LOADING_SPEED = 0.25f;  // of the bar per second
    static constexpr int32_t BACKGROUND_COUNT = 4;
    static constexpr int32_t TIP_COUNT = 7;
    static constexpr int32_t TIP_TEXT_BASE = 1200;  // tip n is text 1200 + n
    // Each background picture is an atlas of its own, loaded only here.
    inline static constexpr const char* BACKGROUND_FOLDER = "UI/Loading/";

    // The battle scene for the battle mode and selection; empty when the mode has none.
    static std::string BattleSceneOf(int32_t nBattleMode, const PlayData& playData);
    // "loading_01" .. "loading_04".
    static std::string BackgroundName(int32_t n);

    void Awake() override;
    void Start() override;
    void Update() override;

    void OnPressRandomTip();
    void UpdateFadeIn();
    void UpdateFadeOut();
    void UpdateLoading();

    mg::Ref<mg::Sprite> m_sprLoadingBG;
    mg::Ref<mg::Slider> m_sldProgress;
    mg::Ref<mg::Label> m_lbTip;
    int32_t m_nTipCount = 1;
    bool m_bFadeIn = true;
    bool m_bFadeOut = false;
    float m_fFadeCount = 0;
    // The final pause has begun: the battle scene is asked for once, when it ends.
    bool m_bPauseStarted = false;

private:
    bool BindWidgets();
    void ShowBackground();
    void LoadBattleScene();
    float Delta() const;

    const mg::Time* m_Time = nullptr;
    mg::Random* m_Random = nullptr;
    mg::SpriteLibrary* m_Sprites = nullptr;
    mg::SceneManager* m_Scenes = nullptr;
};
