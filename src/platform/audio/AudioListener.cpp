/*
 * Lends the audio system a callback that reads this object's transform while the component is
 * enabled; the callback captures this, so OnDisable has to remove it.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSystem.h"
#include "platform/engine/Transform.h"

namespace mg {

void AudioListener::Awake() { m_Audio = Require<AudioSystem>(); }

void AudioListener::OnEnable()
{
    if (!m_Audio)
        return;
    m_Handle = m_Audio->AddListener([this] {
        const Transform& t = GetTransform();
        return ListenerPose{t.Position(), t.Forward(), t.Up()};
    });
}

void AudioListener::OnDisable()
{
    if (m_Audio)
        m_Audio->RemoveListener(m_Handle);
}

}  // namespace mg
