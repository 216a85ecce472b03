/*
 * Uploads the triangles a canvas recorded and draws them over the bound frame target with alpha
 * blending. The constructor builds the program and fixes the vertex layout once in a vertex array;
 * Render then refills both buffers and walks the batches in recorded order, which is what puts
 * later drawings on top. Construction, drawing and destruction all issue GL calls, so the context
 * must be current for each.
 */
#include "platform/render/CanvasPass.h"

#include "platform/render/Canvas.h"
#include "platform/render/GpuCache.h"
#include "platform/render/Renderer.h"
#include "platform/render/ShaderSources.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace mg {

CanvasPass::CanvasPass()
{
    m_Program.BuildOrExit("canvas", shaders::kCanvasVertex, shaders::kCanvasFragment);
    glGenVertexArrays(1, &m_Vao);
    glGenBuffers(1, &m_Vbo);
    glGenBuffers(1, &m_Ibo);
    glBindVertexArray(m_Vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_Vbo);
    // The vertex array remembers this index buffer binding, so Render gets it back by binding the
    // array; the GL_ARRAY_BUFFER binding is not remembered and has to be made again before
    // uploading.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_Ibo);
    const GLsizei stride = sizeof(CanvasVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(CanvasVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(CanvasVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(CanvasVertex, color)));
    glBindVertexArray(0);
}

CanvasPass::~CanvasPass()
{
    glDeleteBuffers(1, &m_Ibo);
    glDeleteBuffers(1, &m_Vbo);
    glDeleteVertexArrays(1, &m_Vao);
}

void CanvasPass::Render(GpuCache& cache, const Canvas& canvas, int frameWidth, int frameHeight, RenderStats& stats)
{
    if (canvas.Indices().empty())
        return;
    // The canvas may have been laid out for another size; its pixels map proportionally.
    const float sx = float(frameWidth) / float(canvas.FrameWidth());
    const float sy = float(frameHeight) / float(canvas.FrameHeight());
    m_Program.Use();
    m_Program.Set("uFrameSize", glm::vec2(float(canvas.FrameWidth()), float(canvas.FrameHeight())));
    m_Program.Set("uTexture", 0);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha takes a source factor of one so that an opaque target stays opaque: 0.5 over 1 gives
    // 0.5 + 0.5 = 1, where GL_SRC_ALPHA would leave 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(m_Vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_Vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(canvas.Vertices().size() * sizeof(CanvasVertex)), canvas.Vertices().data(),
                 GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(canvas.Indices().size() * sizeof(uint32_t)),
                 canvas.Indices().data(), GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    for (const CanvasBatch& batch : canvas.Batches()) {
        if (batch.indexCount == 0)
            continue;
        if (batch.scissor) {
            const glm::ivec4& s = *batch.scissor;
            if (s.z <= 0 || s.w <= 0)
                continue;  // clipped away entirely
            glEnable(GL_SCISSOR_TEST);
            const int x = int(float(s.x) * sx), w = int(float(s.z) * sx + 0.5f);
            // GL counts scissor rows from the bottom, the canvas from the top. With a 1280 x 720
            // canvas on a 1920 x 1080 frame, the scissor 100, 50, 200, 100 becomes x 150, w 300, h
            // 150 and y = 1080 - 75 - 150 = 855.
            const int h = int(float(s.w) * sy + 0.5f), y = frameHeight - int(float(s.y) * sy) - h;
            glScissor(x, y, std::max(0, w), std::max(0, h));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glBindTexture(GL_TEXTURE_2D, cache.Get(batch.texture.get()));
        glDrawElements(GL_TRIANGLES, GLsizei(batch.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(size_t(batch.firstIndex) * sizeof(uint32_t)));
        ++stats.drawCalls;
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    // Depth clears obey this mask too, so leaving it off would make the next one do nothing.
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

}  // namespace mg
