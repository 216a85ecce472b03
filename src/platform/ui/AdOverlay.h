#pragma once
// The simulated advertisement on screen, drawn with the widget kit above everything: a dimmed screen
// that swallows every touch, a panel with the countdown and a progress bar, and the close button,
// which works once the ad can be closed. It lives in a scene of its own, so it stays up across scene
// loads and automation finds it by name ("btn_AdClose", "lb_AdCountdown").
#include "platform/engine/Scene.h"

#include <memory>

namespace mg {

class AdService;
class Button;
class Label;
class Slider;
class Sprite;
class SpriteLibrary;

class AdOverlay {
public:
    static constexpr int kDepth = 1000000;

    AdOverlay();
    ~AdOverlay();

    void SetService(AdService* ads) { m_Ads = ads; }
    // Shows and fills the overlay for the ad on screen, or hides it.
    void Update(const SpriteLibrary& sprites);
    bool Showing() const;
    Scene& GetScene() { return *m_Scene; }

private:
    void Build();
    void PickArt(const SpriteLibrary& sprites);

    std::unique_ptr<Scene> m_Scene;
    AdService* m_Ads = nullptr;
    GameObject* m_Root = nullptr;
    Sprite* m_Panel = nullptr;
    Label* m_Title = nullptr;
    Label* m_Countdown = nullptr;
    Label* m_Hint = nullptr;
    Slider* m_Progress = nullptr;
    Button* m_Close = nullptr;
    Sprite* m_CloseSprite = nullptr;
    Label* m_CloseLabel = nullptr;
    bool m_ArtPicked = false;
};

}  // namespace mg
