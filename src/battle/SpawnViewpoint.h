#pragma once
// Frames the battlefield from behind and above "PlayerSpawn", looking up the field toward the enemy
// base (+Z), when the battle scene starts. The battle cameras that follow the player's tank take the
// camera over from there. Settings: "behind" (metres, 14), "height" (metres, 6), "pitch" (degrees, 12).
#include "platform/engine/Component.h"

class SpawnViewpoint : public mg::Component {
public:
    void Configure(const mg::Properties& props) override;
    void Start() override;

    float m_fBehind = 14.0f;
    float m_fHeight = 6.0f;
    float m_fPitch = 12.0f;
};
