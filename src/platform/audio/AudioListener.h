#pragma once
// The ears of the scene, usually on the active camera. When several are enabled, the one enabled
// last is heard through; disabling it hands back to the previous one.
#include "platform/engine/Component.h"

namespace mg {

class AudioSystem;

class AudioListener : public Component {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    AudioSystem* m_Audio = nullptr;
    int m_Handle = 0;
};

}  // namespace mg
