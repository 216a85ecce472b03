/*
 * Spins a sprite: Start finds it, and Update advances an angle by frame time and writes it to the
 * sprite, doing nothing without a sprite or time.
 */
#include "startup/Waiting.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Time.h"
#include "platform/ui/Sprite.h"

#include <cmath>

void waiting::Awake() { m_Time = Require<mg::Time>(); }

void waiting::Start()
{
    mg::Sprite* sprite = nullptr;
    if (mg::Transform* child = GetTransform().Find("m_sprWaiting"))
        sprite = child->Owner().GetComponent<mg::Sprite>();
    if (!sprite)
        sprite = Owner().GetComponent<mg::Sprite>();
    if (!sprite)
        mg::ReportDataError(mg::Str("scene \"", GetScene().Name(), "\": spinner \"", Owner().Path(),
                                    "\" has no Sprite on \"m_sprWaiting\""));
    m_sprWaiting = sprite;
}

void waiting::Update()
{
    if (!m_sprWaiting || !m_Time)
        return;
    // From 350 degrees, a 0.3 s frame adds 30, wraps to 20 and sets the sprite to 340; fmod keeps
    // the angle below 360 in long runs.
    m_fAngle = std::fmod(m_fAngle + m_Time->DeltaTime() * DEGREES_PER_SECOND, 360.0f);
    // The canvas turns clockwise for positive angles.
    m_sprWaiting->SetRotation(m_fAngle == 0 ? 0.0f : 360.0f - m_fAngle);
}
