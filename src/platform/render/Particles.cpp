/*
 * Simulates particles in world space and supplies ready-made settings. Bursts and the steady
 * stream both go through Spawn, which enforces the particle limit and draws the random values.
 * Update first spawns what the stream owes, then moves, ages and recolours the particles, and last
 * removes the expired ones. The stream uses the position given to SetEmitter, so that has to be
 * set before Update.
 */
#include "platform/render/Particles.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace mg {

ParticleSystem::ParticleSystem(ParticleSettings settings, uint64_t seed) : m_Settings(settings), m_Random(seed)
{
    m_Particles.reserve(size_t(std::max(0, m_Settings.maxParticles)));
}

// Particles beyond the limit are dropped, not queued; a count of zero or less does nothing.
void ParticleSystem::Emit(int count, const glm::vec3& position, const glm::vec3& direction)
{
    for (int i = 0; i < count; ++i)
        Spawn(position, direction);
}

void ParticleSystem::SetEmitter(const glm::vec3& position, const glm::vec3& direction)
{
    m_EmitPosition = position;
    m_EmitDirection = direction;
}

void ParticleSystem::Spawn(const glm::vec3& position, const glm::vec3& direction)
{
    // Checked before any random value is drawn, so a refused particle does not shift the sequence
    // for later ones.
    if (static_cast<int>(m_Particles.size()) >= m_Settings.maxParticles)
        return;
    const float len = glm::length(direction);
    const glm::vec3 axis = len > 1e-6f ? direction / len : glm::vec3(0, 1, 0);
    // A direction inside the cone, uniform over its cap.
    const float spread = glm::radians(std::clamp(m_Settings.spreadDegrees, 0.0f, 180.0f));
    // Even steps in the cosine cover equal areas of the cap; even steps in the angle would crowd
    // the axis. For a 60 degree spread, a random 0.5 gives 1 - 0.5 * 0.5 = 0.75, about 41 degrees.
    // At 180 degrees the range is the whole sphere.
    const float cosTheta = 1.0f - m_Random.Value() * (1.0f - std::cos(spread));
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    const float phi = m_Random.Range(0.0f, glm::two_pi<float>());
    // The cross product with a nearly parallel vector is close to zero and cannot be normalized,
    // so a steep axis uses X as its helper.
    const glm::vec3 helper = std::abs(axis.y) < 0.99f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    const glm::vec3 u = glm::normalize(glm::cross(helper, axis)), v = glm::cross(axis, u);
    const glm::vec3 dir = axis * cosTheta + (u * std::cos(phi) + v * std::sin(phi)) * sinTheta;

    Particle p;
    p.position = position;
    if (m_Settings.spawnRadius > 0) {
        // The offset fills a cube, so a corner lies up to about 1.73 times spawnRadius away.
        const glm::vec3 offset(m_Random.Range(-1.0f, 1.0f), m_Random.Range(-1.0f, 1.0f), m_Random.Range(-1.0f, 1.0f));
        p.position += offset * m_Settings.spawnRadius;
    }
    p.velocity = dir * m_Random.Range(m_Settings.speedMin, m_Settings.speedMax);
    // The lower bound keeps Update from dividing by zero.
    p.lifetime = std::max(0.01f, m_Random.Range(m_Settings.lifetimeMin, m_Settings.lifetimeMax));
    p.rotation = m_Random.Range(0.0f, glm::two_pi<float>());
    p.size = m_Settings.sizeStart;
    p.color = m_Settings.colorStart;
    m_Particles.push_back(p);
}

void ParticleSystem::Update(float dt)
{
    if (dt <= 0)
        return;
    if (m_Playing && m_Settings.emitRate > 0) {
        // Carries the fraction of a particle between frames. At 18 per second and 1/60 s, 0.3 is
        // added each time; the fourth frame reaches 1.2, spawns one and keeps 0.2.
        m_EmitDebt += m_Settings.emitRate * dt;
        const int n = static_cast<int>(m_EmitDebt);
        m_EmitDebt -= float(n);
        Emit(n, m_EmitPosition, m_EmitDirection);
    }
    // Stops at zero so that strong drag or a long step halts a particle instead of reversing it:
    // drag 2.5 over 0.5 s would give -0.25.
    const float keep = std::max(0.0f, 1.0f - m_Settings.drag * dt);
    for (auto& p : m_Particles) {
        p.age += dt;
        p.velocity = (p.velocity + m_Settings.gravity * dt) * keep;
        p.position += p.velocity * dt;
        // A particle past its lifetime is held at the end values until it is removed below.
        const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        p.size = m_Settings.sizeStart + (m_Settings.sizeEnd - m_Settings.sizeStart) * t;
        p.color = m_Settings.colorStart + (m_Settings.colorEnd - m_Settings.colorStart) * t;
    }
    std::erase_if(m_Particles, [](const Particle& p) { return p.age >= p.lifetime; });
}

namespace ParticlePresets {

ParticleSettings MuzzleFlash()
{
    ParticleSettings s;
    s.maxParticles = 24;
    s.lifetimeMin = 0.05f;
    s.lifetimeMax = 0.12f;
    s.speedMin = 4.0f;
    s.speedMax = 10.0f;
    s.spreadDegrees = 12.0f;
    s.sizeStart = 0.9f;
    s.sizeEnd = 0.3f;
    s.colorStart = {3.0f, 2.2f, 1.0f, 1.0f};
    s.colorEnd = {1.5f, 0.6f, 0.1f, 0.0f};
    return s;
}

// Gravity points up, so the smoke rises, and with this drag its climb settles near 0.6 / 0.6 = 1
// unit per second. The stream alone keeps at most about 18 * 3.2 = 58 alive, well under the limit.
ParticleSettings Smoke()
{
    ParticleSettings s;
    s.maxParticles = 160;
    s.lifetimeMin = 1.8f;
    s.lifetimeMax = 3.2f;
    s.speedMin = 0.4f;
    s.speedMax = 1.2f;
    s.spreadDegrees = 35.0f;
    s.sizeStart = 0.8f;
    s.sizeEnd = 3.2f;
    s.colorStart = {0.35f, 0.34f, 0.33f, 0.55f};
    s.colorEnd = {0.55f, 0.55f, 0.55f, 0.0f};
    s.gravity = {0.0f, 0.6f, 0.0f};
    s.drag = 0.6f;
    s.spawnRadius = 0.3f;
    s.emitRate = 18.0f;
    s.blend = ParticleBlend::Alpha;
    return s;
}

ParticleSettings Explosion()
{
    ParticleSettings s;
    s.maxParticles = 96;
    s.lifetimeMin = 0.35f;
    s.lifetimeMax = 0.8f;
    s.speedMin = 2.0f;
    s.speedMax = 7.0f;
    // A full half turn makes the emit direction irrelevant: particles fly out all round.
    s.spreadDegrees = 180.0f;
    s.sizeStart = 1.6f;
    s.sizeEnd = 3.5f;
    s.colorStart = {3.0f, 1.7f, 0.6f, 1.0f};
    s.colorEnd = {0.6f, 0.15f, 0.05f, 0.0f};
    s.gravity = {0.0f, 1.5f, 0.0f};
    s.drag = 2.5f;
    s.spawnRadius = 0.6f;
    return s;
}

ParticleSettings Sparks()
{
    ParticleSettings s;
    s.maxParticles = 64;
    s.lifetimeMin = 0.25f;
    s.lifetimeMax = 0.6f;
    s.speedMin = 6.0f;
    s.speedMax = 14.0f;
    s.spreadDegrees = 55.0f;
    s.sizeStart = 0.08f;
    s.sizeEnd = 0.04f;
    s.colorStart = {3.0f, 2.4f, 1.2f, 1.0f};
    s.colorEnd = {2.0f, 0.8f, 0.2f, 0.0f};
    s.gravity = {0.0f, -9.8f, 0.0f};
    s.drag = 0.5f;
    // Drawn as streaks along the velocity, so the small size here sets mainly their width.
    s.shape = ParticleShape::Spark;
    return s;
}

}  // namespace ParticlePresets

}  // namespace mg
