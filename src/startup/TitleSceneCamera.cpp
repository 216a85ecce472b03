/*
 * Moves its object each frame along a cosine ease: Glide turns the time into a share from 0 to 1,
 * and Place sets both position and rotation from it.
 */
#include "startup/TitleSceneCamera.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/MathUtil.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Time.h"

#include <cmath>
#include <glm/common.hpp>

void TitleCameraDrift::Configure(const mg::Properties& props)
{
    m_vecFrom = props.Vec3("from", m_vecFrom);
    m_vecTo = props.Vec3("to", m_vecFrom);
    m_vecLook = props.Vec3("look", m_vecLook);
    m_vecLookDrift = props.Vec3("lookDrift", m_vecLookDrift);
    m_fPeriod = props.Float("period", m_fPeriod);
    // Written as a negation so that NaN is refused too; Glide and fmod divide by the period.
    if (!(m_fPeriod > 0)) {
        props.Error("'period' must be above 0");
        m_fPeriod = 40.0f;
    }
}

void TitleCameraDrift::Awake() { m_Time = Require<mg::Time>(); }

void TitleCameraDrift::Start() { Place(); }

void TitleCameraDrift::LateUpdate()
{
    if (!m_Time)
        return;
    m_fTime = std::fmod(m_fTime + m_Time->DeltaTime(), m_fPeriod);
    Place();
}

// With a period of 40, 10 s gives 0.5, 20 s gives 1 and 30 s gives 0.5 again.
float TitleCameraDrift::Glide() const { return 0.5f - 0.5f * std::cos(m_fTime / m_fPeriod * 6.2831853f); }

void TitleCameraDrift::Place()
{
    const float s = Glide();
    const glm::vec3 eye = glm::mix(m_vecFrom, m_vecTo, s);
    mg::Transform& t = GetTransform();
    t.SetPosition(eye);
    t.SetRotation(mg::LookRotation(m_vecLook + m_vecLookDrift * s - eye));
}
