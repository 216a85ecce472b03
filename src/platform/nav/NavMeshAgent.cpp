/*
 * Keeps an agent's settings and destination here and passes them on to the NavSystem that moves
 * it. Awake finds that system, OnEnable joins it, and OnDisable or destruction leaves it. Calls
 * that reach into the crowd first check the holding system and the slot index, so they do nothing
 * or give a fallback while the agent is unplaced. The destination, arrived and stopped flags
 * together decide when a path is requested: only for a set destination, not yet reached, with the
 * agent not stopped.
 */
#include "platform/nav/NavMeshAgent.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavSystem.h"

#include <DetourCrowd.h>

#include <algorithm>
#include <cmath>

namespace mg {

namespace {
// NaN fails the first comparison, so NaN, infinities and negatives all become 0.
float NonNegative(float v) { return v > 0 && std::isfinite(v) ? v : 0; }
}  // namespace

NavMeshAgent::~NavMeshAgent()
{
    if (m_System)
        m_System->Remove(*this);
}

void NavMeshAgent::Awake() { m_Nav = Require<NavSystem>(); }

void NavMeshAgent::OnEnable()
{
    if (m_Nav)
        m_Nav->Add(*this);
}

void NavMeshAgent::OnDisable()
{
    if (m_System)
        m_System->Remove(*this);
}

void NavMeshAgent::Configure(const Properties& props)
{
    // Each setting falls back to its present value, so a template changes only what it names.
    const float speed = props.Float("speed", m_Speed);
    const float acceleration = props.Float("acceleration", m_Acceleration);
    const float angular = props.Float("angularSpeed", m_AngularSpeed);
    const float stopping = props.Float("stoppingDistance", m_StoppingDistance);
    const float radius = props.Float("radius", m_Radius);
    const float height = props.Float("height", m_Height);
    if (speed < 0 || acceleration < 0 || angular < 0 || stopping < 0 || radius < 0 || height < 0)
        props.Error("speeds, distances and sizes cannot be negative");
    if (radius > NavSystem::kMaxAgentRadius)
        props.Error("'radius' is larger than the crowd allows");
    // A NaN slips through the negative checks above, as comparing it is false; NonNegative turns
    // it into 0 here.
    m_Speed = NonNegative(speed);
    m_Acceleration = NonNegative(acceleration);
    m_AngularSpeed = NonNegative(angular);
    m_StoppingDistance = NonNegative(stopping);
    m_Radius = std::min(NonNegative(radius), NavSystem::kMaxAgentRadius);
    m_Height = NonNegative(height);
    m_BaseOffset = props.Float("baseOffset", m_BaseOffset);
    m_AutoBraking = props.Bool("autoBraking", m_AutoBraking);
    m_UpdatePosition = props.Bool("updatePosition", m_UpdatePosition);
    m_UpdateRotation = props.Bool("updateRotation", m_UpdateRotation);
}

bool NavMeshAgent::SetDestination(const glm::vec3& target)
{
    if (!m_System || m_Index < 0 || !m_System->Mesh() || !std::isfinite(target.x) || !std::isfinite(target.y) ||
        !std::isfinite(target.z))
        return false;
    const auto onMesh = m_System->Mesh()->NearestPointWidening(target);
    if (!onMesh)
        return false;
    m_Destination = *onMesh;
    m_HasDestination = true;
    m_Arrived = false;
    // A stopped agent only records the destination; SetStopped(false) requests the path later.
    if (m_Stopped)
        return true;
    return m_System->RequestTarget(*this);
}

void NavMeshAgent::ResetPath()
{
    m_HasDestination = false;
    m_Arrived = false;
    if (m_System && m_Index >= 0 && m_System->m_Crowd)
        m_System->m_Crowd->resetMoveTarget(m_Index);
}

bool NavMeshAgent::HasPath() const
{
    if (!m_HasDestination || !m_System || m_Index < 0 || !m_System->m_Crowd)
        return false;
    const dtCrowdAgent* ag = m_System->m_Crowd->getAgent(m_Index);
    // Once arrived or halted, the agent is judged by the corridor it still holds and not by its
    // target state.
    return m_Arrived || m_Stopped ? ag->corridor.getPathCount() > 0 : ag->targetState == DT_CROWDAGENT_TARGET_VALID;
}

bool NavMeshAgent::PathPending() const
{
    if (!m_HasDestination || m_Arrived || m_Stopped || !m_System || m_Index < 0 || !m_System->m_Crowd)
        return false;
    const unsigned char state = m_System->m_Crowd->getAgent(m_Index)->targetState;
    return state == DT_CROWDAGENT_TARGET_REQUESTING || state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

bool NavMeshAgent::PathPartial() const
{
    return m_HasDestination && m_System && m_Index >= 0 && m_System->m_Crowd &&
           m_System->m_Crowd->getAgent(m_Index)->partial;
}

float NavMeshAgent::RemainingDistance() const
{
    // No destination means nothing left to travel, while a destination without a system counts as
    // out of reach.
    if (!m_HasDestination)
        return 0;
    return m_System ? m_System->Remaining(*this, nullptr) : std::numeric_limits<float>::infinity();
}

void NavMeshAgent::SetStopped(bool stopped)
{
    // Repeating the present state does nothing, so the path is not requested again.
    if (m_Stopped == stopped)
        return;
    m_Stopped = stopped;
    if (!m_System)
        return;
    if (stopped)
        m_System->Halt(*this);
    else if (m_HasDestination && !m_Arrived)
        m_System->RequestTarget(*this);
}

bool NavMeshAgent::Warp(const glm::vec3& position)
{
    if (!m_System || !m_System->Mesh())
        return false;
    const auto onMesh = m_System->Mesh()->NearestPointWidening(position, 8.0f);
    if (!onMesh)
        return false;
    // The old slot is given up before the object moves, and Place then takes one at the new spot.
    m_System->Unplace(*this);
    const glm::vec3 at = *onMesh + glm::vec3(0, m_BaseOffset, 0);
    if (m_UpdatePosition)
        GetTransform().SetPosition(at);
    m_System->Place(*this, at);
    // The path has to start from the new place, so it is requested again unless the agent is
    // halted or done.
    if (m_HasDestination && !m_Stopped && !m_Arrived)
        m_System->RequestTarget(*this);
    return m_Index >= 0;
}

glm::vec3 NavMeshAgent::Velocity() const
{
    if (!m_System || m_Index < 0 || !m_System->m_Crowd)
        return glm::vec3(0.0f);
    const float* v = m_System->m_Crowd->getAgent(m_Index)->vel;
    return {v[0], v[1], v[2]};
}

glm::vec3 NavMeshAgent::NextPosition() const
{
    // The offset is taken off so both branches mean the same point: an object at height 1.5 with
    // offset 0.5 gives 1.0.
    if (!m_System || m_Index < 0 || !m_System->m_Crowd)
        return GetTransform().Position() - glm::vec3(0, m_BaseOffset, 0);
    const float* p = m_System->m_Crowd->getAgent(m_Index)->npos;
    return {p[0], p[1], p[2]};
}

void NavMeshAgent::SetOwner(GameObject* owner)
{
    m_OwnerObject.Reset(owner);
    // Kept beside the reference so that an owner that is gone can be told from one never set.
    m_HasOwner = owner != nullptr;
}

void NavMeshAgent::ParamsChanged()
{
    // While braking the lower cap holds: a cap of 1.2 with speed 3.5 sends 1.2.
    if (m_System)
        m_System->ApplyParams(*this, m_BrakeSpeed >= 0 ? std::min(m_BrakeSpeed, m_Speed) : m_Speed);
}

void NavMeshAgent::SetSpeed(float speed)
{
    m_Speed = NonNegative(speed);
    // Drops the braking cap first, so ParamsChanged sends the new speed in full.
    m_BrakeSpeed = -1;
    ParamsChanged();
}

void NavMeshAgent::SetAcceleration(float acceleration)
{
    m_Acceleration = NonNegative(acceleration);
    ParamsChanged();
}

void NavMeshAgent::SetAngularSpeed(float degreesPerSecond) { m_AngularSpeed = NonNegative(degreesPerSecond); }

void NavMeshAgent::SetStoppingDistance(float distance) { m_StoppingDistance = NonNegative(distance); }

void NavMeshAgent::SetRadius(float radius)
{
    m_Radius = std::min(NonNegative(radius), NavSystem::kMaxAgentRadius);
    ParamsChanged();
}

void NavMeshAgent::SetHeight(float height)
{
    m_Height = NonNegative(height);
    ParamsChanged();
}

}  // namespace mg
