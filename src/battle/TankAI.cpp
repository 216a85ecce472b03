/*
 * Each frame a living tank either patrols or attacks, depending on whether it holds a target that
 * is still present. Both modes share one plan: with aiMoveState at 0 a new goal goes into
 * positionAround and a time limit into aiTime, and with 1 that goal is followed until the time
 * runs out. Steer hands the goal to the navigation agent and gives the tank the agent's transform
 * to follow. Aiming and firing do not need the agent, so a tank without one still fights from
 * where it stands.
 */
#include "battle/TankAI.h"

#include "battle/Tank.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/weapons/TargetFinder.h"
#include "platform/weapons/Weapons.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <limits>

namespace {

constexpr glm::vec3 kUp{0, 1, 0};
// Patrol points are looked for from this high above the tank.
constexpr float kPatrolProbeHeight = 1000;
// Beyond this the agent is put back under the tank.
constexpr float kAgentLeash = 1;
constexpr float kAimedDegrees = 5;

}  // namespace

// A setting that is absent keeps its present value. SwitchWeaponChance is left out of the negative
// check because UpdateFiring clamps the threshold made from it.
void TankAI::Configure(const mg::Properties& props)
{
    PatrolDurationMax = props.Int("patrolDurationMax", PatrolDurationMax);
    PatrolDistance = props.Int("patrolDistance", PatrolDistance);
    StopDistance = props.Float("stopDistance", StopDistance);
    FiringDurationMax = props.Float("firingDurationMax", FiringDurationMax);
    FiringDelay = props.Float("firingDelay", FiringDelay);
    FireDistance = props.Float("fireDistance", FireDistance);
    FiringSpread = props.Int("firingSpread", FiringSpread);
    SwitchWeaponChance = props.Float("switchWeaponChance", SwitchWeaponChance);
    Navigator = props.String("navigator", Navigator);
    if (props.Has("targetTag"))
        TargetTag = props.Strings("targetTag");
    if (PatrolDurationMax < 0 || PatrolDistance < 0 || StopDistance < 0 || FiringDurationMax < 0 || FiringDelay < 0 ||
        FireDistance < 0 || FiringSpread < 0)
        props.Error("durations, distances and the spread cannot be negative");
}

void TankAI::Awake()
{
    m_Time = &mg::Registry::Current().Get<mg::Time>();
    m_Random = &mg::Registry::Current().Get<mg::Random>();
    m_Physics = Require<mg::PhysicsWorld>();
    tank = Owner().GetComponent<Tank>();
}

void TankAI::Start()
{
    if (tank && tank->weapon)
        tank->weapon->SetTargetTags(TargetTag);
    if (Navigator.empty())
        return;
    const mg::ObjectTemplate* tmpl = mg::Registry::Current().Get<mg::Templates>().Load(Navigator);
    // Made under the tank so the agent joins the crowd where the tank stands, then let go.
    mg::GameObject* made = tmpl ? GetScene().Instantiate(*tmpl, &GetTransform()) : nullptr;
    if (!made)
        return;
    mg::Transform& t = made->GetTransform();
    // The rotation the agent had relative to the tank becomes its rotation in the world, so the
    // tank's own heading at start is not carried over.
    const glm::quat rotation = t.LocalRotation();
    t.SetParent(nullptr, true);
    t.SetRotation(rotation);
    navigator = made->GetComponent<mg::NavMeshAgent>();
    if (!navigator) {
        mg::ReportDataError(mg::Str("\"", Navigator, "\" has no NavMeshAgent"));
        // The object was made only to carry the agent, so it goes again. The navigator stays null,
        // which the callers of Steer test for.
        GetScene().Destroy(*made);
        return;
    }
    if (tank)
        navigator->SetSpeed(tank->TankSpeed);
    navigator->SetOwner(&Owner());
}

void TankAI::OnEnable()
{
    // Null before Start has made the agent, and for good when no template is set.
    if (navigator)
        navigator->SetStopped(false);
}

void TankAI::OnDisable()
{
    if (navigator)
        navigator->SetStopped(true);
}

// Starts from no target, so when every tag comes up empty the next Update falls back to
// patrolling.
void TankAI::FindNewTarget()
{
    currentTarget.Reset(nullptr);
    const mg::TargetFinder finder(GetScene());
    const glm::vec3 from = GetTransform().Position();
    // The best distance starts again for every tag: a later tag with anyone alive wins.
    for (const std::string& tag : TargetTag)
        if (mg::GameObject* nearest = finder.Nearest(from, {tag}, std::numeric_limits<float>::max(), &Owner()))
            currentTarget = nearest;
}

glm::vec3 TankAI::DetectGround(const glm::vec3& position) const
{
    if (!m_Physics)
        return position;
    const auto hit = m_Physics->Raycast(position, -kUp);
    return hit ? hit->point : position;
}

void TankAI::Update()
{
    if (!tank || tank->IsDead())
        return;
    // Measured to the goal as it stood before this frame, since a new plan is chosen only further
    // down. Height counts too.
    const float d3 = glm::distance(tank->GetTransform().Position(), positionAround);
    // A target destroyed, or gone back to the pool, is no target.
    if (!currentTarget || currentTarget->IsDestroyed() || !currentTarget->ActiveInHierarchy())
        UpdatePatrol(d3);
    else
        UpdateAttack(d3);
}

void TankAI::KeepAgentClose()
{
    const glm::vec3 at = tank->GetTransform().Position();
    mg::Transform& agent = navigator->GetTransform();
    if (glm::distance(agent.Position(), at) > kAgentLeash)
        agent.SetPosition(at);
}

// The agent is asked for a route only when needed; the tank follows its heading on every
// successful call. A route still being worked out does not count as lost, or it would be asked for
// again each frame.
bool TankAI::Steer()
{
    // A new destination only when it changed, or when the agent stopped short of the tank's goal.
    const bool bLost = !navigator->HasPath() && !navigator->PathPending();
    if (navigator->Destination() != positionAround || navigator->HasArrived() || bLost) {
        if (!navigator->SetDestination(positionAround)) {
            // The caller's countdown sees the zero in this same frame and sets aiMoveState to 0,
            // so another goal is drawn on the next one.
            aiTime = 0;
            return false;
        }
        // The agent may have moved the goal onto the mesh. Without copying that back, the
        // comparison above would differ every frame and restart the route each time.
        positionAround = navigator->Destination();
    }
    tank->MoveTo(navigator->GetTransform());
    return true;
}

// Looks for a target every frame, but one found here is acted on from the next Update. The running
// plan is not reset, so the attack first finishes the patrol goal and its remaining time.
void TankAI::UpdatePatrol(float d3)
{
    FindNewTarget();
    if (aiMoveState == 1) {
        if (navigator) {
            KeepAgentClose();
            // Within the stop distance the tank is no longer steered and waits out the rest of
            // aiTime.
            if (d3 > StopDistance)
                Steer();
        }
        tank->Aim(positionAround);  // the turret looks where the tank goes
    } else {
        const glm::vec3 at = tank->GetTransform().Position();
        const float dx = float(m_Random->Range(-PatrolDistance, PatrolDistance));
        const float dz = float(m_Random->Range(-PatrolDistance, PatrolDistance));
        positionAround = DetectGround(at + glm::vec3(dx, kPatrolProbeHeight, dz));
        aiMoveState = 1;
        // A draw of 0 ends the plan at once in the test below, and the next frame draws a new
        // point.
        aiTime = float(m_Random->Range(0, PatrolDurationMax));
    }
    if (aiTime <= 0)
        aiMoveState = 0;
    else
        aiTime -= m_Time->DeltaTime();
}

bool TankAI::HasLineOfFire(const glm::vec3& target, const glm::vec3& dir, float d2) const
{
    if (!m_Physics || d2 > FireDistance)
        return false;
    // From just before the target back along the line: the first thing met must be this tank. The
    // target's own body is no cover.
    mg::QueryFilter filter;
    filter.ignoreBody = currentTarget.Get();
    // For a tank at (0, 0, 0) and a target at (10, 0, 0), the ray starts at (8, 1, 0) and runs
    // towards negative x. It needs no length limit, as the range was tested first.
    const auto hit = m_Physics->Raycast(target + kUp - dir * 2.0f, -dir, mg::kUnlimitedDistance, filter);
    return hit && hit->body == &Owner();
}

bool TankAI::HasLineOfFire() const
{
    if (!tank || !currentTarget)
        return false;
    const glm::vec3 at = tank->GetTransform().Position();
    const glm::vec3 target = currentTarget->GetTransform().Position();
    const float d2 = glm::distance(at, target);
    // With both at the same spot there is no direction to normalise, so a fixed one avoids
    // dividing by zero.
    return HasLineOfFire(target, d2 > 0 ? (target - at) / d2 : glm::vec3(0, 0, 1), d2);
}

void TankAI::UpdateAttack(float d3)
{
    const glm::vec3 at = tank->GetTransform().Position();
    const glm::vec3 target = currentTarget->GetTransform().Position();
    const float d2 = glm::distance(at, target);
    const glm::vec3 dir = d2 > 0 ? (target - at) / d2 : glm::vec3(0, 0, 1);
    const bool bLineOfFire = HasLineOfFire(target, dir, d2);
    if (aiMoveState == 0) {
        const int spread = FiringSpread;
        const float ax = float(m_Random->Range(-spread, spread));
        const float ay = d2 + float(m_Random->Range(0, spread));
        const float az = float(m_Random->Range(-spread, spread));
        // Scaled from thousandths to units. With a spread of 500 and a target 20 away, the
        // sideways offsets stay within 0.5 and the height within 0.02 to 0.52, so the aim is never
        // lowered. The offset holds for the whole plan.
        aimAround = glm::vec3(ax, ay, az) * 0.001f;
        const float px = m_Random->Range(-FireDistance, FireDistance);
        const float pz = m_Random->Range(-FireDistance, FireDistance);
        positionAround = target + glm::vec3(px, 0, pz);
        aiMoveState = 1;
        aiTime = float(m_Random->Range(0, PatrolDurationMax));
    }
    // With a line of fire, close enough to its approach point, the tank holds still.
    if (navigator && (!bLineOfFire || d3 > FireDistance * 0.5f)) {
        Steer();
        KeepAgentClose();
    }
    tank->Aim(target + aimAround);
    // The burst timers run only inside this call, so a burst cut off by cover or a turning turret
    // resumes where it stopped.
    if (bLineOfFire && tank->AimingAngle < kAimedDegrees)
        UpdateFiring();
    if (aiTime <= 0) {
        aiMoveState = 0;
        FindNewTarget();  // the nearest is chosen again at the end of every plan
    } else {
        aiTime -= m_Time->DeltaTime();
    }
}

// Burst length and delay are drawn together and count down side by side. A burst of 1 second with
// a delay of 6 leaves about 5 seconds of silence; a burst of 4 with a delay of 1 is replaced by a
// new draw after 1 second.
void TankAI::UpdateFiring()
{
    const float dt = m_Time->DeltaTime();
    if (aiFireDelay <= 0) {
        aiFireTime = m_Random->Range(0.0f, FiringDurationMax);
        aiFireDelay = m_Random->Range(0.0f, FiringDelay);
        if (tank->weapon) {
            const int a = m_Random->Range(0, 100);
            // With a chance of 49 the weapon changes when the draw is above 51. At 0 the threshold
            // is 100, which no draw exceeds.
            if (float(a) > std::clamp(100 - SwitchWeaponChance, 0.0f, 100.0f))
                tank->SwitchWeapon();
        }
    } else {
        aiFireDelay -= dt;
    }
    if (aiFireTime > 0) {
        tank->FireWeapon();
        aiFireTime -= dt;
    }
}
