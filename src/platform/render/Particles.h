#pragma once
// Billboard particles simulated on the CPU: bursts (muzzle flash, explosion, sparks) and steady
// streams (smoke). Each system has its own random generator, so effects never change the draws the
// game makes from its seeded one.
#include "platform/engine/Random.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <vector>

namespace mg {

enum class ParticleBlend { Additive, Alpha };
enum class ParticleShape { Soft, Spark };  // Spark stretches along the velocity

struct ParticleSettings {
    int maxParticles = 256;
    float lifetimeMin = 0.5f, lifetimeMax = 1.0f;
    float speedMin = 1.0f, speedMax = 2.0f;
    float spreadDegrees = 30.0f;  // cone around the emit direction; 180 sends everywhere
    float sizeStart = 0.5f, sizeEnd = 1.0f;
    glm::vec4 colorStart{1.0f}, colorEnd{1.0f, 1.0f, 1.0f, 0.0f};
    glm::vec3 gravity{0.0f};
    float drag = 0.0f;         // fraction of speed lost per second
    float spawnRadius = 0.0f;  // start inside this sphere around the emitter
    float emitRate = 0.0f;     // per second while playing
    float stretch = 0.05f;     // Spark length per unit of speed
    ParticleBlend blend = ParticleBlend::Additive;
    ParticleShape shape = ParticleShape::Soft;
};

struct Particle {
    glm::vec3 position{0.0f}, velocity{0.0f};
    float age = 0, lifetime = 1;
    float size = 1;
    float rotation = 0;
    glm::vec4 color{1.0f};
};

class ParticleSystem {
public:
    explicit ParticleSystem(ParticleSettings settings = {}, uint64_t seed = 1);

    const ParticleSettings& Settings() const { return m_Settings; }
    ParticleSettings& EditSettings() { return m_Settings; }

    // A burst; particles beyond maxParticles are dropped.
    void Emit(int count, const glm::vec3& position, const glm::vec3& direction = glm::vec3(0, 1, 0));
    // Steady emission at emitRate from the emitter pose while playing.
    void SetEmitter(const glm::vec3& position, const glm::vec3& direction);
    void Play() { m_Playing = true; }
    void Stop() { m_Playing = false; }
    bool Playing() const { return m_Playing; }
    void Clear() { m_Particles.clear(); }

    void Update(float dt);

    const std::vector<Particle>& Particles() const { return m_Particles; }
    int AliveCount() const { return static_cast<int>(m_Particles.size()); }
    // No particle alive and nothing more coming: a one-shot effect can be put back in its pool.
    bool Finished() const { return m_Particles.empty() && !m_Playing; }

private:
    void Spawn(const glm::vec3& position, const glm::vec3& direction);

    ParticleSettings m_Settings;
    Random m_Random;
    std::vector<Particle> m_Particles;
    glm::vec3 m_EmitPosition{0.0f}, m_EmitDirection{0, 1, 0};
    float m_EmitDebt = 0;
    bool m_Playing = false;
};

namespace ParticlePresets {
ParticleSettings MuzzleFlash();
ParticleSettings Smoke();
ParticleSettings Explosion();
ParticleSettings Sparks();
}  // namespace ParticlePresets

}  // namespace mg
