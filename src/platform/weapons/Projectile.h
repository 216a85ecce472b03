#pragma once
// A shot in flight, taken from its scene's pool by a launcher and given back when it ends. It flies in
// the fixed steps: each step a ray from where it was to where it is now, so it meets what lies between
// however fast it goes and however thin the target is. The first thing the ray meets that its
// DamagePart accepts is touched; what the part passes through (an ally, another shell) the flight
// carries on past. It ends on a touch (impact effect, and the blast effect when explosive) or when its
// lifetime runs out.
//
// Template settings: "speed" (m/s, 100; a launcher may set its own), "gravity" (times the world's, 0),
// "lifetime" (s, 3), "impactEffect" and "blastEffect" (template paths of pooled effects), "effectLift"
// (metres off the struck surface the effects appear, 0.5).
#include "platform/engine/Component.h"
#include "platform/physics/PhysicsTypes.h"

#include <glm/vec3.hpp>
#include <optional>
#include <string>

namespace mg {

class DamagePart;
class PhysicsWorld;

class Projectile : public Component {
public:
    void Configure(const Properties& props) override;
    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;

    // Starts the flight from the object's position with `velocity` (m/s).
    void Launch(const glm::vec3& velocity);
    bool Flying() const { return m_Flying; }
    const glm::vec3& Velocity() const { return m_Velocity; }
    DamagePart& Damage() { return *m_Damage; }

    float Speed() const { return m_Speed; }
    void SetSpeed(float speed) { m_Speed = speed; }
    float Lifetime() const { return m_Lifetime; }
    void SetLifetime(float seconds) { m_Lifetime = seconds; }
    void SetGravityScale(float scale) { m_GravityScale = scale; }
    void SetImpactEffect(std::string path) { m_ImpactEffect = std::move(path); }
    void SetBlastEffect(std::string path) { m_BlastEffect = std::move(path); }

private:
    // The nearest hit along the step that the damage part accepts; null when none.
    std::optional<RaycastHit> FirstAccepted(const glm::vec3& from, const glm::vec3& along, float length);
    void End(const RaycastHit* hit);

    PhysicsWorld* m_Physics = nullptr;
    DamagePart* m_Damage = nullptr;
    float m_Speed = 100.0f;
    float m_GravityScale = 0.0f;
    float m_Lifetime = 3.0f;
    std::string m_ImpactEffect, m_BlastEffect;
    float m_EffectLift = 0.5f;
    glm::vec3 m_Velocity{0.0f};
    float m_Age = 0;
    bool m_Flying = false;
};

}  // namespace mg
