#pragma once
// Draws a canvas's recorded triangles over the frame, batch by batch, with their clip rectangles.
#include "platform/render/GlProgram.h"

namespace mg {

class Canvas;
class GpuCache;
struct RenderStats;

class CanvasPass {
public:
    CanvasPass();
    ~CanvasPass();
    CanvasPass(const CanvasPass&) = delete;
    CanvasPass& operator=(const CanvasPass&) = delete;

    // The frame target must be bound with its full viewport.
    void Render(GpuCache& cache, const Canvas& canvas, int frameWidth, int frameHeight, RenderStats& stats);

private:
    GlProgram m_Program;
    unsigned int m_Vao = 0, m_Vbo = 0, m_Ibo = 0;
};

}  // namespace mg
