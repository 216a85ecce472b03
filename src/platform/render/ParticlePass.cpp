/*
 * Expands particles into triangles on the CPU and draws them with one buffer upload and one draw
 * call per visible system. Render sets the shared GL state once, then goes over the systems twice,
 * additive first and alpha second, filling one reused vertex list through BuildQuads. It expects a
 * current GL context and solid geometry already in the depth buffer if that is to hide particles.
 */
#include "platform/render/ParticlePass.h"

#include "platform/render/Renderer.h"
#include "platform/render/ShaderSources.h"

#include <epoxy/gl.h>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace mg {

ParticlePass::ParticlePass()
{
    m_Program.BuildOrExit("particles", shaders::kParticleVertex, shaders::kParticleFragment);
    glGenVertexArrays(1, &m_Vao);
    glGenBuffers(1, &m_Vbo);
    // The vertex array records the attribute layout together with the buffer bound at that time,
    // so both are bound before the pointers are set. A vertex is 9 floats, 36 bytes, with uv at
    // byte 12 and colour at byte 20.
    glBindVertexArray(m_Vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_Vbo);
    const GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
    glBindVertexArray(0);
}

ParticlePass::~ParticlePass()
{
    glDeleteBuffers(1, &m_Vbo);
    glDeleteVertexArrays(1, &m_Vao);
}

// Appends six vertices per visible particle and does not clear `out`; the caller does that.
void ParticlePass::BuildQuads(const ParticleSystem& system, const CameraView& camera, std::vector<Vertex>& out)
{
    const auto& particles = system.Particles();
    const ParticleSettings& s = system.Settings();
    const glm::vec3 right = camera.rotation * glm::vec3(1, 0, 0);
    const glm::vec3 up = camera.rotation * glm::vec3(0, 1, 0);
    const glm::vec3 forward = camera.Forward();
    std::vector<size_t> order(particles.size());
    std::iota(order.begin(), order.end(), size_t(0));
    // Alpha blending depends on order, additive blending does not, so only the former pays for a
    // sort. Indices are sorted because the system is const. The key is depth along the view
    // direction, not distance.
    if (s.blend == ParticleBlend::Alpha) {
        std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            return glm::dot(particles[a].position - camera.position, forward) >
                   glm::dot(particles[b].position - camera.position, forward);
        });
    }
    auto push = [&](const glm::vec3& p, float u, float v, const glm::vec4& c) {
        out.push_back({{p.x, p.y, p.z}, {u, v}, {c.r, c.g, c.b, c.a}});
    };
    for (size_t index : order) {
        const Particle& p = particles[index];
        if (p.size <= 0 || p.color.a <= 0)
            continue;
        const float half = p.size * 0.5f;
        glm::vec3 a, b;  // the quad's two half axes
        if (s.shape == ParticleShape::Spark) {
            // Removes the part of the velocity along the view direction, leaving the motion seen
            // on screen. A spark flying straight at the camera has almost none, so it falls back
            // to the camera's up axis rather than dividing by about zero.
            glm::vec3 v = p.velocity - forward * glm::dot(p.velocity, forward);
            const float speed = glm::length(v);
            const glm::vec3 dir = speed > 1e-4f ? v / speed : up;
            // The streak grows with speed while its width stays. Size 0.08, speed 10 and a stretch
            // of 0.02 give a half length of 0.04 + 0.2 = 0.24 and a half width of 0.04.
            a = dir * (half + speed * s.stretch);
            b = glm::normalize(glm::cross(forward, dir)) * half;
        } else {
            // Turns the camera's right and up axes by the particle's rotation, so the quad spins
            // but still faces the camera.
            const float cs = std::cos(p.rotation), sn = std::sin(p.rotation);
            a = (right * cs + up * sn) * half;
            b = (up * cs - right * sn) * half;
        }
        const glm::vec3 c0 = p.position - a - b, c1 = p.position + a - b, c2 = p.position + a + b,
                        c3 = p.position - a + b;
        push(c0, 0, 0, p.color);
        push(c1, 1, 0, p.color);
        push(c2, 1, 1, p.color);
        push(c0, 0, 0, p.color);
        push(c2, 1, 1, p.color);
        push(c3, 0, 1, p.color);
    }
}

void ParticlePass::Render(const std::vector<const ParticleSystem*>& systems, const CameraView& camera, float aspect,
                          RenderStats& stats)
{
    if (systems.empty())
        return;
    m_Program.Use();
    m_Program.Set("uViewProjection", camera.ProjectionMatrix(aspect) * camera.ViewMatrix());
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Particles are tested against depth but do not write it; otherwise a near transparent quad
    // would cut out the ones drawn behind it later.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBindVertexArray(m_Vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_Vbo);
    // Alpha systems after additive ones, so smoke does not hide the fire inside it.
    for (int pass = 0; pass < 2; ++pass) {
        for (const ParticleSystem* system : systems) {
            if (!system || system->Particles().empty())
                continue;
            const bool alpha = system->Settings().blend == ParticleBlend::Alpha;
            if (alpha != (pass == 1))
                continue;
            m_Vertices.clear();
            BuildQuads(*system, camera, m_Vertices);
            if (m_Vertices.empty())
                continue;
            // Alpha has its own factors so that coverage adds up: 0.5 over 0.5 gives 0.5 + 0.5 *
            // 0.5 = 0.75, where GL_SRC_ALPHA would give 0.5.
            if (alpha)
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            else
                glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            // Fresh storage for each system, so the driver need not wait for an earlier draw that
            // still reads the old data.
            glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(m_Vertices.size() * sizeof(Vertex)), m_Vertices.data(),
                         GL_STREAM_DRAW);
            glDrawArrays(GL_TRIANGLES, 0, GLsizei(m_Vertices.size()));
            ++stats.drawCalls;
            // Counts quads drawn, so particles skipped as invisible are not included.
            stats.particles += int(m_Vertices.size() / 6);
        }
    }
    glBindVertexArray(0);
    // Depth writes must come back on, since clearing the depth buffer obeys this mask too. Culling
    // stays disabled.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

}  // namespace mg
