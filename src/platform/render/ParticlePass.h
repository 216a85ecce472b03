#pragma once
// Draws particle systems as camera-facing quads built on the CPU each frame.
#include "platform/render/CameraView.h"
#include "platform/render/GlProgram.h"
#include "platform/render/Particles.h"

#include <vector>

namespace mg {

struct RenderStats;

class ParticlePass {
public:
    ParticlePass();
    ~ParticlePass();
    ParticlePass(const ParticlePass&) = delete;
    ParticlePass& operator=(const ParticlePass&) = delete;

    void Render(const std::vector<const ParticleSystem*>& systems, const CameraView& camera, float aspect,
                RenderStats& stats);

    struct Vertex {
        float position[3];
        float uv[2];
        float color[4];
    };
    // The quads of one system, far to near for alpha-blended systems.
    static void BuildQuads(const ParticleSystem& system, const CameraView& camera, std::vector<Vertex>& out);

private:
    GlProgram m_Program;
    unsigned int m_Vao = 0, m_Vbo = 0;
    std::vector<Vertex> m_Vertices;
};

}  // namespace mg
