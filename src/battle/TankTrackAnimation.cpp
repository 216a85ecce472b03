/*
 * Moves the renderer's texture offset a little on each MoveTrack call, scaled by the frame time.
 */
#include "battle/TankTrackAnimation.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Time.h"
#include "platform/render/MeshRenderer.h"

void TankTrackAnimation::Configure(const mg::Properties& props)
{
    UVDirection = props.Vec2("uvDirection", UVDirection);
}

void TankTrackAnimation::Awake()
{
    m_Time = &mg::Registry::Current().Get<mg::Time>();
    render = Owner().GetComponent<mg::MeshRenderer>();
}

void TankTrackAnimation::MoveTrack(glm::vec2 vector)
{
    if (!render)
        return;
    // Only vector.x counts. At 0.5, with direction (1, 0) and 0.02 seconds, the offset grows by
    // 0.01; a negative value scrolls backwards.
    render->SetTextureOffset(render->TextureOffset() + vector.x * UVDirection * m_Time->DeltaTime());
}
