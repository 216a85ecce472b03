#pragma once
// An agent on the scene's navigation mesh, moved by the NavSystem's crowd: give it a destination and
// it steers there at `speed`, accelerating and braking at `acceleration`, and stops once it is within
// `stoppingDistance` of the destination. The crowd writes its position (and, turning at
// `angularSpeed`, a heading along its motion) back to the object each frame. Moving the object from
// code puts the agent there, as Warp does.
//
// Settings from templates: "speed", "acceleration", "angularSpeed" (degrees per second),
// "stoppingDistance", "radius", "height", "baseOffset", "autoBraking", "updatePosition",
// "updateRotation".
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <glm/vec3.hpp>
#include <limits>

namespace mg {

class NavSystem;

class NavMeshAgent : public Component {
public:
    ~NavMeshAgent() override;

    // False when the agent is not on a mesh or nothing walkable is near `target`. The destination is
    // the nearest point on the mesh.
    bool SetDestination(const glm::vec3& target);
    const glm::vec3& Destination() const { return m_Destination; }
    // Forgets the destination; the agent coasts to a stop.
    void ResetPath();

    // A destination is set and a path to it (or toward it, when partial) was found.
    bool HasPath() const;
    bool PathPending() const;
    // The path ends short of the destination (it cannot be reached).
    bool PathPartial() const;
    // Along the path to the destination; infinite while there is no path yet.
    float RemainingDistance() const;
    // Within stopping distance of the destination, and halted there.
    bool HasArrived() const { return m_Arrived; }

    bool IsStopped() const { return m_Stopped; }
    // Halts in place (the destination is kept); false resumes toward it.
    void SetStopped(bool stopped);
    // Puts the agent at the nearest point on the mesh; false when there is none near.
    bool Warp(const glm::vec3& position);
    bool IsOnNavMesh() const { return m_Index >= 0; }

    glm::vec3 Velocity() const;
    // Where the crowd has the agent, before the base offset.
    glm::vec3 NextPosition() const;

    float Speed() const { return m_Speed; }
    void SetSpeed(float speed);
    float Acceleration() const { return m_Acceleration; }
    void SetAcceleration(float acceleration);
    float AngularSpeed() const { return m_AngularSpeed; }
    void SetAngularSpeed(float degreesPerSecond);
    float StoppingDistance() const { return m_StoppingDistance; }
    void SetStoppingDistance(float distance);
    float Radius() const { return m_Radius; }
    void SetRadius(float radius);
    float Height() const { return m_Height; }
    void SetHeight(float height);
    float BaseOffset() const { return m_BaseOffset; }
    void SetBaseOffset(float offset) { m_BaseOffset = offset; }
    bool AutoBraking() const { return m_AutoBraking; }
    void SetAutoBraking(bool braking) { m_AutoBraking = braking; }
    bool UpdatePosition() const { return m_UpdatePosition; }
    void SetUpdatePosition(bool update) { m_UpdatePosition = update; }
    bool UpdateRotation() const { return m_UpdateRotation; }
    void SetUpdateRotation(bool update) { m_UpdateRotation = update; }

    // The agent's object is destroyed once `owner` is (an agent made for a tank dies with the tank).
    void SetOwner(GameObject* owner);
    GameObject* OwnerObject() const { return m_OwnerObject.Get(); }

    void Configure(const Properties& props) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavSystem;
    void ParamsChanged();

    NavSystem* m_Nav = nullptr;     // the crowd it joins when enabled
    NavSystem* m_System = nullptr;  // the crowd holding it now
    Ref<GameObject> m_OwnerObject;
    bool m_HasOwner = false;
    int m_Index = -1;  // crowd slot
    glm::vec3 m_Destination{0.0f};
    glm::vec3 m_LastWritten{std::numeric_limits<float>::quiet_NaN()};
    bool m_HasDestination = false;
    bool m_Arrived = false;
    bool m_Stopped = false;
    float m_BrakeSpeed = -1;  // speed cap last given to the crowd while braking
    float m_Speed = 3.5f;
    float m_Acceleration = 8.0f;
    float m_AngularSpeed = 120.0f;
    float m_StoppingDistance = 0.0f;
    float m_Radius = 0.5f;
    float m_Height = 2.0f;
    float m_BaseOffset = 0.0f;
    bool m_AutoBraking = true;
    bool m_UpdatePosition = true;
    bool m_UpdateRotation = true;
};

}  // namespace mg
