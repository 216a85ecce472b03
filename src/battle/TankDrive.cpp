/*
 * Moves a tank in two ways: while the body is kinematic, Drive and DriveTurned set the transform
 * directly; while it is dynamic, physics moves it. Both moves turn the hull first and then go
 * through Advance, which shortens the step by a box cast and calls Seat to fit the tank to the
 * ground. A failed Seat there leads to GoDynamic. FixedUpdate watches the dynamic body and, after
 * enough quiet steps, uses the same Seat to make it kinematic again. Seat also records the
 * collider under the tracks, which the next Advance leaves out of its cast.
 */
#include "battle/TankDrive.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/MathUtil.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace {

constexpr float kSkin = 0.02f;       // kept between the hull and what it stops at
constexpr float kRestSpeed = 0.25f;  // metres (and radians) a second below which a body is at rest
constexpr int kRestSteps = 12;       // fixed steps at rest before it counts as resting
constexpr float kFootprint = 0.9f;   // the track corners, as a share of the hull's half size

}  // namespace

void TankDrive::Configure(const mg::Properties& props)
{
    m_fClearance = std::max(0.0f, props.Float("clearance", m_fClearance));
    m_fReach = std::max(0.0f, props.Float("reach", m_fReach));
}

void TankDrive::Awake()
{
    m_World = mg::Registry::Current().Find<mg::PhysicsWorld>();  // none in the content tools
    m_Body = Owner().GetComponent<mg::Rigidbody>();
    m_Hull = Owner().GetComponent<mg::BoxCollider>();
}

void TankDrive::Start()
{
    if (!m_Body || !m_World)
        return;
    if (Seat())
        m_Body->SetKinematic(true);
    else
        GoDynamic();  // spawned in the air: it falls until it rests
}

// A tank without a Rigidbody counts as driving, so its moves still work as plain transform
// changes; Advance then skips the seating.
bool TankDrive::IsDriving() const { return !m_Body || m_Body->IsKinematic(); }

bool TankDrive::Drive(float turnDegrees, float distance)
{
    if (!IsDriving())
        return false;
    // The turn comes first because Advance reads the forward direction from the transform.
    GetTransform().Rotate({0, turnDegrees, 0});
    return Advance(distance);
}

bool TankDrive::DriveTurned(const glm::quat& rotation, float distance)
{
    if (!IsDriving())
        return false;
    GetTransform().SetRotation(rotation);
    return Advance(distance);
}

bool TankDrive::Advance(float distance)
{
    mg::Transform& t = GetTransform();
    const glm::vec3 forward = t.Forward() * (distance < 0 ? -1.0f : 1.0f);
    float travel = std::abs(distance);
    if (m_World && m_Hull && travel > 0) {
        const glm::vec3 size = m_Hull->Size();
        // Lifts the bottom of the box by the clearance and keeps its top. With a height of 1.5 and
        // a clearance of 0.5 the centre rises 0.25 and the half height is 0.5. The floor of 0.05
        // keeps a low hull from giving an empty box.
        const glm::vec3 local = m_Hull->Center() + glm::vec3(0, m_fClearance * 0.5f, 0);
        const glm::vec3 half(size.x * 0.5f - kSkin, std::max(0.05f, (size.y - m_fClearance) * 0.5f),
                             size.z * 0.5f - kSkin);
        mg::QueryFilter notMe;
        notMe.ignoreBody = &Owner();
        notMe.ignoreCollider = m_Ground.Get();
        // Looks kSkin beyond the move and takes kSkin off the hit: a move of 0.30 with a hit at
        // 0.25 travels 0.23. A hit nearer than kSkin gives no travel, never a step back.
        if (auto hit = m_World->BoxCast(t.TransformPoint(local), half, t.Rotation(), forward, travel + kSkin, notMe))
            travel = std::max(0.0f, hit->distance - kSkin);
    }
    t.SetPosition(t.Position() + forward * travel);
    // Runs after a turn on the spot too, since the corners have moved even when the distance is 0.
    if (m_World && m_Body && !Seat())
        GoDynamic();  // drove off an edge: it falls
    return true;
}

bool TankDrive::Seat()
{
    if (!m_World)
        return false;
    mg::Transform& t = GetTransform();
    const glm::vec3 size = m_Hull ? m_Hull->Size() : glm::vec3(2, 1, 4);
    const float x = size.x * 0.5f * kFootprint, z = size.z * 0.5f * kFootprint;
    const glm::vec3 corners[4] = {{-x, 0, z}, {x, 0, z}, {-x, 0, -z}, {x, 0, -z}};  // FL, FR, BL, BR
    // Each sample starts this far above its corner, so rising ground is found as well. With a
    // clearance of 0.5 and a reach of 0.6 it covers from 1.0 above the corner to 0.6 below.
    const float climb = m_fClearance + 0.5f;
    mg::QueryFilter notMe;
    notMe.ignoreBody = &Owner();
    glm::vec3 p[4];
    mg::Collider* under[4] = {};
    int touching = 0;
    for (int i = 0; i < 4; ++i) {
        const glm::vec3 corner = t.TransformPoint(corners[i]);
        const auto ground = m_World->Ground(corner + glm::vec3(0, climb, 0), climb + m_fReach, notMe);
        p[i] = ground ? ground->point : corner;  // a corner over a gap keeps its height
        under[i] = ground ? ground->collider : nullptr;
        touching += ground.has_value();
    }
    if (touching == 0) {
        m_Ground = nullptr;
        return false;
    }
    // A gap gets no votes, so it cannot beat a real collider; on a tie the earlier corner wins.
    const auto votes = [&](mg::Collider* c) { return c ? std::count(under, under + 4, c) : 0; };
    m_Ground =
        *std::max_element(under, under + 4, [&](mg::Collider* a, mg::Collider* b) { return votes(a) < votes(b); });
    const glm::vec3 along = (p[0] + p[1]) * 0.5f - (p[2] + p[3]) * 0.5f;
    const glm::vec3 across = (p[1] + p[3]) * 0.5f - (p[0] + p[2]) * 0.5f;
    // On flat ground, along is +z and across is +x, which makes this +y.
    glm::vec3 up = glm::cross(along, across);
    // Corners that span no area have no normal to normalise.
    if (glm::length(up) < 1e-6f)
        return false;
    up = glm::normalize(up);
    // The mean of the corners: three at height 0 and one at 0.4 put the tank at 0.1.
    t.SetPosition((p[0] + p[1] + p[2] + p[3]) * 0.25f);
    t.SetRotation(mg::LookRotation(along, up.y < 0 ? -up : up));
    return true;
}

void TankDrive::GoDynamic()
{
    // A body that is already dynamic keeps its rest count; FixedUpdate resets that when the body
    // moves.
    if (!m_Body || !m_Body->IsKinematic())
        return;
    m_Body->SetKinematic(false);
    m_Body->WakeUp();
    m_nRestSteps = 0;
}

void TankDrive::OnBlast(const glm::vec3& center, float radius, float force)
{
    (void)center;
    (void)radius;
    (void)force;
    GoDynamic();
}

bool TankDrive::Push(float force, const glm::vec3& center, float radius, float upwardsModifier)
{
    if (!m_Body)
        return false;
    // Must come before the push, because a kinematic body does not respond to forces.
    GoDynamic();
    return m_Body->AddExplosionForce(force, center, radius, upwardsModifier, mg::ForceMode::Impulse);
}

void TankDrive::LieOnRoof()
{
    mg::Transform& t = GetTransform();
    const float height = m_Hull ? m_Hull->Center().y + m_Hull->Size().y * 0.5f : 2.0f;
    t.SetRotation(t.Rotation() * mg::QuatFromEuler({0, 0, 180}));
    // After the roll the roof hangs below the origin, so the lift must exceed the height: a roof
    // at 1.2 is lifted 1.92 and ends 0.72 above the old origin.
    t.SetPosition(t.Position() + glm::vec3(0, height * 1.6f, 0));  // the turret stands above the hull
    GoDynamic();
}

void TankDrive::FixedUpdate()
{
    if (!m_Body || m_Body->IsKinematic())
        return;
    const bool still =
        glm::length(m_Body->Velocity()) < kRestSpeed && glm::length(m_Body->AngularVelocity()) < kRestSpeed;
    // One moving step starts the count again, so the brief stop at the top of a bounce does not
    // pass for rest.
    m_nRestSteps = still ? m_nRestSteps + 1 : 0;
    if (m_nRestSteps < kRestSteps)
        return;
    if (glm::dot(GetTransform().Up(), glm::vec3(0, 1, 0)) < m_fFlipRatio)
        return;  // on its side or roof: it lies where it fell
    // If no seat is found the body stays dynamic and this is tried again on the next step. The
    // velocities are cleared while the body is still dynamic, so no old motion is carried over.
    if (Seat()) {
        m_Body->SetVelocity(glm::vec3(0));
        m_Body->SetAngularVelocity(glm::vec3(0));
        m_Body->SetKinematic(true);
    }
}
