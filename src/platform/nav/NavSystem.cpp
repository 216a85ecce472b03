/*
 * Steers agents with a Detour crowd that lives as long as the current mesh, and copies the results
 * to their objects. Every Update re-syncs agents whose objects were moved, caps speeds for
 * braking, advances the crowd, then lets Follow detect arrival and write transforms. An agent's
 * m_Index is its crowd slot, and -1 means it has none, so methods that talk to the crowd check it
 * or rely on a caller that did. m_LastWritten ties both directions together: a transform that
 * differs from it was moved by other code.
 */
#include "platform/nav/NavSystem.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/MathUtil.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>

namespace mg {

namespace {

// Closer than this to the end of its path an agent has arrived, whatever its stopping distance.
constexpr float kArriveSlack = 0.1f;
// How far from the mesh an agent may start or be warped.
constexpr float kPlacementReach = 8.0f;
// Size of the corner buffers in Remaining. A path with more corners comes back without its end
// flag, and its tail is then estimated.
constexpr int kCornerLimit = 32;

float Distance(const float* a, const float* b) { return std::sqrt(dtVdistSqr(a, b)); }

}  // namespace

NavSystem::NavSystem() = default;

NavSystem::~NavSystem()
{
    // Agents may outlive the system, so they are cut loose and hold no pointer or slot into a
    // freed crowd.
    for (NavMeshAgent* agent : m_Agents) {
        agent->m_System = nullptr;
        agent->m_Index = -1;
    }
    dtFreeCrowd(m_Crowd);
}

void NavSystem::Run(FramePhase) { Update(static_cast<float>(Time::kFixedStep)); }

// Agents stay in m_Agents without a slot, ready for the next mesh.
void NavSystem::OnSceneUnloading(Scene&) { SetNavMesh(nullptr); }

void NavSystem::SetNavMesh(std::shared_ptr<NavMesh> mesh)
{
    // Slots belong to the old crowd, so they are given up while it still exists. The crowd in turn
    // goes before the mesh it points into.
    for (NavMeshAgent* agent : m_Agents)
        Unplace(*agent);
    dtFreeCrowd(m_Crowd);
    m_Crowd = nullptr;
    m_Mesh = std::move(mesh);
    m_ReportedFull = false;
    if (!m_Mesh)
        return;
    m_Crowd = dtAllocCrowd();
    // On failure m_Mesh stays set but m_Crowd is null, which is why the other methods test the
    // crowd and not the mesh.
    if (!m_Crowd || !m_Crowd->init(kMaxAgents, kMaxAgentRadius, m_Mesh->Detour())) {
        LogError("navigation: cannot start the crowd");
        dtFreeCrowd(m_Crowd);
        m_Crowd = nullptr;
        return;
    }
    for (NavMeshAgent* agent : m_Agents) {
        Place(*agent, agent->GetTransform().Position());
        // A new crowd knows no targets, so agents still on their way ask again.
        if (agent->m_HasDestination && !agent->m_Stopped && !agent->m_Arrived)
            RequestTarget(*agent);
    }
}

void NavSystem::Add(NavMeshAgent& agent)
{
    agent.m_System = this;
    // Listed even if Place finds no spot, so that a later SetNavMesh tries again.
    m_Agents.push_back(&agent);
    Place(agent, agent.GetTransform().Position());
}

void NavSystem::Remove(NavMeshAgent& agent)
{
    Unplace(agent);
    std::erase(m_Agents, &agent);
    agent.m_System = nullptr;
}

void NavSystem::Place(NavMeshAgent& agent, const glm::vec3& position)
{
    // Recorded before any early return, so the position counts as known even when the agent gets
    // no slot.
    agent.m_LastWritten = position;
    if (!m_Crowd)
        return;
    // The object sits m_BaseOffset above the mesh point; it is taken off here and added back in
    // Follow.
    const auto onMesh = m_Mesh->NearestPointWidening(position - glm::vec3(0, agent.m_BaseOffset, 0), kPlacementReach);
    if (!onMesh) {
        LogWarn("navigation: ", agent.Owner().Path(), " is not near the navigation mesh");
        return;
    }
    dtCrowdAgentParams params{};
    // Zeroed parameters only claim the slot; ApplyParams below fills in the real ones, which needs
    // m_Index set.
    agent.m_Index = m_Crowd->addAgent(&onMesh->x, &params);
    if (agent.m_Index < 0) {
        // Reported once per mesh, since each further agent would fail the same way.
        if (!m_ReportedFull)
            LogError("navigation: more than ", kMaxAgents, " agents; ", agent.Owner().Path(), " stays put");
        m_ReportedFull = true;
        return;
    }
    // No real cap is -1, so the next braking pass sees a difference and applies its value.
    agent.m_BrakeSpeed = -1;
    ApplyParams(agent, agent.m_Speed);
}

void NavSystem::Unplace(NavMeshAgent& agent)
{
    if (m_Crowd && agent.m_Index >= 0)
        m_Crowd->removeAgent(agent.m_Index);
    agent.m_Index = -1;
}

void NavSystem::ApplyParams(NavMeshAgent& agent, float speedCap)
{
    if (!m_Crowd || agent.m_Index < 0)
        return;
    dtCrowdAgentParams p{};
    // The crowd was initialised for kMaxAgentRadius, so no agent may exceed it. The ranges below
    // scale with the clamped radius: 0.5 gives a query range of 6 and an optimization range of 15.
    p.radius = std::clamp(agent.m_Radius, 0.01f, kMaxAgentRadius);
    p.height = std::max(agent.m_Height, 0.01f);
    p.maxAcceleration = agent.m_Acceleration;
    p.maxSpeed = std::max(0.0f, speedCap);
    p.collisionQueryRange = p.radius * 12.0f;
    p.pathOptimizationRange = p.radius * 30.0f;
    p.separationWeight = 2.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                    DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    p.obstacleAvoidanceType = 0;
    p.queryFilterType = 0;
    p.userData = &agent;
    m_Crowd->updateAgentParameters(agent.m_Index, &p);
}

// Snaps the destination to the mesh and hands it to the crowd. True means the request was
// accepted, not that a path exists: the crowd plans during its updates, and until then Remaining
// returns infinity.
bool NavSystem::RequestTarget(NavMeshAgent& agent)
{
    if (!m_Crowd || agent.m_Index < 0)
        return false;
    const float extents[3] = {2, 4, 2};
    dtPolyRef ref = 0;
    float nearest[3];
    // The search also succeeds when it finds nothing and then leaves ref at 0, hence both tests.
    if (dtStatusFailed(
            m_Mesh->Query()->findNearestPoly(&agent.m_Destination.x, extents, &m_Mesh->Filter(), &ref, nearest)) ||
        !ref)
        return false;
    // Lifts a cap left from braking for the previous destination.
    agent.m_BrakeSpeed = -1;
    ApplyParams(agent, agent.m_Speed);
    return m_Crowd->requestMoveTarget(agent.m_Index, ref, nearest);
}

void NavSystem::Halt(NavMeshAgent& agent)
{
    if (!m_Crowd || agent.m_Index < 0)
        return;
    m_Crowd->resetMoveTarget(agent.m_Index);
    dtCrowdAgent* ag = m_Crowd->getEditableAgent(agent.m_Index);
    // Clearing the target alone would let the agent coast to a stop; zeroed velocities stop it at
    // once. It keeps its slot, so others still avoid it.
    dtVset(ag->vel, 0, 0, 0);
    dtVset(ag->nvel, 0, 0, 0);
    dtVset(ag->dvel, 0, 0, 0);
    ag->desiredSpeed = 0;
}

// Path length left: 0 without a destination, infinity while unknown. Sets pathEnds only when the
// corners reach the path's end, so callers can tell a full measure from an estimate.
float NavSystem::Remaining(const NavMeshAgent& agent, bool* pathEnds) const
{
    if (pathEnds)
        *pathEnds = false;
    if (!agent.m_HasDestination)
        return 0;
    if (!m_Crowd || agent.m_Index < 0)
        return std::numeric_limits<float>::infinity();
    dtCrowdAgent* ag = m_Crowd->getEditableAgent(agent.m_Index);
    const bool following = ag->targetState == DT_CROWDAGENT_TARGET_VALID;
    // Halt drops the target but not the corridor, so arrived or stopped agents can still be
    // measured.
    if (!following && !agent.m_Arrived && !agent.m_Stopped)
        return std::numeric_limits<float>::infinity();
    if (ag->corridor.getPathCount() == 0)
        return std::numeric_limits<float>::infinity();
    float corners[kCornerLimit * 3];
    unsigned char flags[kCornerLimit];
    dtPolyRef polys[kCornerLimit];
    const int n = ag->corridor.findCorners(corners, flags, polys, kCornerLimit, m_Mesh->Query(), &m_Mesh->Filter());
    float total = 0;
    const float* from = ag->npos;
    for (int i = 0; i < n; ++i) {
        total += Distance(from, &corners[i * 3]);
        from = &corners[i * 3];
    }
    const bool ends = n > 0 && (flags[n - 1] & DT_STRAIGHTPATH_END);
    // The rest is taken as a straight line, which can fall short of the real way. Corners after 3
    // and 4 units with the target 5 further on give 12.
    if (!ends)
        total += Distance(from, ag->corridor.getTarget());
    if (pathEnds)
        *pathEnds = ends || n == 0;
    return total;
}

void NavSystem::Update(float deltaTime)
{
    // A copy, because destroying an agent can lead to Remove, which erases from m_Agents.
    const std::vector<NavMeshAgent*> agents(m_Agents);
    // Agents outlive nobody they were made for.
    for (NavMeshAgent* agent : agents)
        if (agent->m_HasOwner && (!agent->m_OwnerObject || agent->m_OwnerObject->IsDestroyed()))
            agent->GetScene().Destroy(agent->Owner());
    if (!m_Crowd)
        return;
    // Objects moved by code take their agents along.
    for (NavMeshAgent* agent : agents) {
        if (agent->m_Index < 0 || !agent->m_UpdatePosition)
            continue;
        const glm::vec3 at = agent->GetTransform().Position();
        // The tolerance keeps rounding in the transform from passing as a move. Placing anew loses
        // the crowd's path, so the target is requested again.
        if (glm::length(at - agent->m_LastWritten) > 1e-3f) {
            Unplace(*agent);
            Place(*agent, at);
            if (agent->m_HasDestination && !agent->m_Stopped && !agent->m_Arrived)
                RequestTarget(*agent);
        }
    }
    // Braking: never faster than what still stops at the stopping distance.
    for (NavMeshAgent* agent : agents) {
        if (agent->m_Index < 0 || !agent->m_HasDestination || agent->m_Arrived || agent->m_Stopped)
            continue;
        float cap = agent->m_Speed;
        bool ends = false;
        const float left = Remaining(*agent, &ends);
        if (agent->m_AutoBraking && ends && std::isfinite(left)) {
            const float room = std::max(0.0f, left - agent->m_StoppingDistance);
            // Speed from which the acceleration stops within the room left, v = sqrt(2ar). With
            // speed 3.5 and acceleration 8, room 4 allows 8, so the cap stays 3.5; room 0.25
            // lowers it to 2. The 0.25 floor keeps the agent from stalling just short of arrival.
            cap = std::min(cap, std::max(0.25f, std::sqrt(2.0f * agent->m_Acceleration * room)));
        }
        // Small changes are skipped to spare a parameter update every step.
        if (std::abs(cap - agent->m_BrakeSpeed) > 0.01f) {
            agent->m_BrakeSpeed = cap;
            ApplyParams(*agent, cap);
        }
    }
    if (deltaTime > 0)
        m_Crowd->update(deltaTime, nullptr);
    // Runs after the whole crowd has moved, and also for a zero step, which still writes
    // positions.
    for (NavMeshAgent* agent : agents)
        if (agent->m_Index >= 0)
            Follow(*agent, deltaTime);
}

void NavSystem::Follow(NavMeshAgent& agent, float deltaTime)
{
    const dtCrowdAgent* ag = m_Crowd->getAgent(agent.m_Index);
    if (!ag || !ag->active)
        return;
    if (agent.m_HasDestination && !agent.m_Arrived && !agent.m_Stopped &&
        ag->targetState == DT_CROWDAGENT_TARGET_VALID) {
        bool ends = false;
        const float left = Remaining(agent, &ends);
        // Without the ends test, an estimated length could count as arrival.
        if (ends && left <= std::max(agent.m_StoppingDistance, kArriveSlack)) {
            agent.m_Arrived = true;
            Halt(agent);
        }
    }
    Transform& t = agent.GetTransform();
    if (agent.m_UpdatePosition) {
        t.SetPosition(glm::vec3(ag->npos[0], ag->npos[1] + agent.m_BaseOffset, ag->npos[2]));
        // Read back rather than reusing the value set, so the next comparison is with what the
        // transform really returns.
        agent.m_LastWritten = t.Position();
    }
    if (agent.m_UpdateRotation && deltaTime > 0) {
        const glm::vec3 flat(ag->vel[0], 0, ag->vel[2]);
        // Below 0.1 units per second the direction is mostly noise, so the heading is kept.
        if (glm::dot(flat, flat) > 0.01f) {
            const glm::quat goal = LookRotation(flat);
            const glm::quat now = t.Rotation();
            const float angle = glm::degrees(glm::angle(glm::normalize(glm::inverse(now) * goal)));
            const float step = agent.m_AngularSpeed * deltaTime;
            // Turns by at most one step and lands on the goal when it is within reach. At 120
            // degrees per second and 0.02 s the step is 2.4, so a 90 degree turn slerps by about
            // 0.027.
            t.SetRotation(angle <= step || angle < 1e-3f ? goal : glm::slerp(now, goal, step / angle));
        }
    }
}

}  // namespace mg
