#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSystem.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Transform.h"

namespace mg {

void AudioListener::OnEnable()
{
    m_Audio = Registry::Current().Find<AudioSystem>();
    if (!m_Audio)
        return;
    m_Handle = m_Audio->AddListener([this] {
        const Transform& t = GetTransform();
        return ListenerPose{t.Position(), t.Forward(), t.Up()};
    });
}

void AudioListener::OnDisable()
{
    // The system may have gone before the scene at program exit.
    if (m_Audio && Registry::Current().Find<AudioSystem>() == m_Audio)
        m_Audio->RemoveListener(m_Handle);
    m_Audio = nullptr;
}

}  // namespace mg
