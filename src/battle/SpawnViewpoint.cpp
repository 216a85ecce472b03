/*
 * Moves its own object once, at start, to a place worked out from the spawn object; if the scene
 * has none, the transform stays untouched.
 */
#include "battle/SpawnViewpoint.h"

#include "core/ContentNames.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Transform.h"

void SpawnViewpoint::Configure(const mg::Properties& props)
{
    m_fBehind = props.Float("behind", m_fBehind);
    m_fHeight = props.Float("height", m_fHeight);
    m_fPitch = props.Float("pitch", m_fPitch);
}

void SpawnViewpoint::Start()
{
    const mg::GameObject* spawn = GetScene().Find(ContentNames::PLAYER_SPAWN);
    if (!spawn)
        return;
    const mg::Transform& at = spawn->GetTransform();
    GetTransform().SetPosition(at.Position() - at.Forward() * m_fBehind + glm::vec3(0, m_fHeight, 0));
    // Only the yaw comes from the spawn; pitch is the setting and roll stays level.
    GetTransform().SetEulerAngles({m_fPitch, at.EulerAngles().y, 0});
}
