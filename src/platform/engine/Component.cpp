/*
 * Links a component to its scene and delivers named messages; m_Owner must be set before the
 * owner, scene or enabling calls are used.
 */
#include "platform/engine/Component.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

namespace mg {

Transform& Component::GetTransform() const { return m_Owner->GetTransform(); }
Scene& Component::GetScene() const { return m_Owner->GetScene(); }

void Component::SetEnabled(bool enabled)
{
    if (m_Enabled == enabled)
        return;
    m_Enabled = enabled;
    // The flag is stored even while the object is inactive, but the scene is told only when the
    // object is active.
    if (m_Destroyed || !m_Owner->ActiveInHierarchy())
        return;
    if (enabled)
        GetScene().AwakeAndEnable(*this);
    else
        GetScene().Disable(*this);
}

bool Component::HandleMessage(std::string_view name, const std::any& arg)
{
    bool handled = false;
    // Indexing and re-reading the size stay valid when a handler grows the list; a handler added
    // under the same name also runs for this message.
    for (size_t i = 0; i < m_Handlers.size(); ++i)
        if (m_Handlers[i].first == name) {
            auto handler = m_Handlers[i].second;  // a handler may add handlers
            handler(arg);
            handled = true;
        }
    return handled;
}

}  // namespace mg
