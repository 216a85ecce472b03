#pragma once
// The screen's aiming mark in the middle of the view: its sprite ("hud_crosshair") is hidden while the
// gun sight is zoomed in (PlayData::m_bZoom), which has a reticle of its own.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class PlayData;
namespace mg {
class Sprite;
}

class Crosshair : public mg::Component {
public:
    void Awake() override;
    void LateUpdate() override;

private:
    PlayData* m_Play = nullptr;
    mg::Ref<mg::Sprite> m_Sprite;
};
