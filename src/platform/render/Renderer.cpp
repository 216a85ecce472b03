#include "platform/render/Renderer.h"

#include "platform/engine/Log.h"
#include "platform/render/Canvas.h"
#include "platform/render/CanvasPass.h"
#include "platform/render/ForwardPass.h"
#include "platform/render/GpuCache.h"
#include "platform/render/ParticlePass.h"
#include "platform/render/PostChain.h"
#include "platform/render/RenderTarget.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

namespace mg {

struct Renderer::Impl {
    explicit Impl(const RendererSettings& s) : settings(s), forward(s)
    {
        glGenVertexArrays(1, &emptyVao);
        cache.SetTrilinear(s.trilinearFiltering);
    }
    ~Impl() { glDeleteVertexArrays(1, &emptyVao); }

    RendererSettings settings;
    GpuCache cache;
    ForwardPass forward;
    ParticlePass particles;
    PostChain post;
    CanvasPass canvas;
    RenderTarget frame;  // what the player sees: post-processed 3D plus the 2D layer
    // One camera's image before its effects: bright enough for bloom to pick out, or eight bits a
    // channel when nothing reads above white. A camera without effects draws straight into the frame.
    RenderTarget sceneHdr, sceneLdr;
    // The core profile needs a vertex array bound for every draw, even when the shader makes its
    // vertices from gl_VertexID. This empty one is handed to the sky and the effects.
    unsigned int emptyVao = 0;
    RenderStats stats;
    float time = 0;
    bool frameOpen = false;
};

Renderer::Renderer(RendererSettings settings) : m_Impl(std::make_unique<Impl>(settings)) {}
Renderer::~Renderer() = default;

int Renderer::FrameWidth() const { return m_Impl->frame.Width(); }
int Renderer::FrameHeight() const { return m_Impl->frame.Height(); }
const RenderStats& Renderer::Stats() const { return m_Impl->stats; }
const RendererSettings& Renderer::Settings() const { return m_Impl->settings; }

void Renderer::Configure(const RendererSettings& settings)
{
    m_Impl->settings = settings;
    m_Impl->forward.Configure(settings);
    m_Impl->cache.SetTrilinear(settings.trilinearFiltering);
}

void Renderer::BeginFrame(int width, int height, float timeSeconds)
{
    Impl& m = *m_Impl;
    m.stats = {};
    m.time = timeSeconds;
    m.frameOpen = m.frame.Ensure(width, height, TargetFormat::Rgba8, true);
    if (!m.frameOpen)
        return;
    m.frame.Bind();
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);  // cameras may draw straight into the frame
}

void Renderer::RenderCamera(const RenderScene& scene, const CameraView& camera)
{
    Impl& m = *m_Impl;
    if (!m.frameOpen)
        return;
    const int fw = m.frame.Width(), fh = m.frame.Height();
    const int x0 = int(std::lround(std::clamp(camera.viewport.x, 0.0f, 1.0f) * float(fw)));
    const int y0 = int(std::lround(std::clamp(camera.viewport.y, 0.0f, 1.0f) * float(fh)));
    const int x1 = int(std::lround(std::clamp(camera.viewport.x + camera.viewport.z, 0.0f, 1.0f) * float(fw)));
    const int y1 = int(std::lround(std::clamp(camera.viewport.y + camera.viewport.w, 0.0f, 1.0f) * float(fh)));
    if (x1 <= x0 || y1 <= y0)
        return;
    const glm::ivec4 rect(x0, y0, x1 - x0, y1 - y0);
    const float aspect = float(rect.z) / float(rect.w);

    m.forward.RenderShadows(m.cache, scene, camera, aspect, m.stats);

    const PostEffects& effects = camera.effects;
    RenderTarget* target = &m.frame;
    if (effects.AnyEnabled()) {
        target = effects.bloom.enabled ? &m.sceneHdr : &m.sceneLdr;
        const TargetFormat format = effects.bloom.enabled ? TargetFormat::Rgba16F : TargetFormat::Rgba8;
        if (!target->Ensure(fw, fh, format, true))
            return;
        // A camera that keeps what is beneath it starts from the frame so far.
        if (camera.clear == CameraClear::DepthOnly || camera.clear == CameraClear::Nothing) {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, m.frame.Framebuffer());
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target->Framebuffer());
            glBlitFramebuffer(x0, y0, x1, y1, x0, y0, x1, y1, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        }
    }
    target->Bind();
    glViewport(rect.x, rect.y, rect.z, rect.w);
    glEnable(GL_SCISSOR_TEST);
    glScissor(rect.x, rect.y, rect.z, rect.w);
    glDepthMask(GL_TRUE);
    if (camera.clear == CameraClear::SolidColor || camera.clear == CameraClear::Sky) {
        const glm::vec4& c = camera.clearColor;
        glClearColor(c.r, c.g, c.b, c.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (camera.clear == CameraClear::DepthOnly) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    m.forward.RenderGeometry(m.cache, scene, camera, aspect, camera.clear == CameraClear::Sky, m.emptyVao, m.stats);
    m.particles.Render(scene.particles, camera, aspect, m.stats);
    glDisable(GL_SCISSOR_TEST);

    if (target != &m.frame)
        m.post.Apply(*target, m.frame, rect, effects, m.settings.chromaticAberration, m.time, m.emptyVao);
}

void Renderer::RenderCanvas(const Canvas& canvas)
{
    Impl& m = *m_Impl;
    if (!m.frameOpen)
        return;
    m.frame.Bind();
    m.canvas.Render(m.cache, canvas, m.frame.Width(), m.frame.Height(), m.stats);
}

void Renderer::Present(int drawableWidth, int drawableHeight)
{
    Impl& m = *m_Impl;
    if (!m.frameOpen || drawableWidth <= 0 || drawableHeight <= 0)
        return;
    // The frame covers the whole drawable: nothing to clear first.
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glViewport(0, 0, drawableWidth, drawableHeight);
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m.frame.Framebuffer());
    glBlitFramebuffer(0, 0, m.frame.Width(), m.frame.Height(), 0, 0, drawableWidth, drawableHeight, GL_COLOR_BUFFER_BIT,
                      GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Renderer::EndFrame() { m_Impl->cache.EndFrame(); }

void Renderer::Finish() { glFinish(); }

Image Renderer::ReadFrame() const
{
    const Impl& m = *m_Impl;
    if (!m.frameOpen)
        return {};
    Image image(m.frame.Width(), m.frame.Height());
    // Once Present has moved on to the window, Mesa's threaded llvmpipe lets glReadPixels read the
    // frame while its workers are still drawing tiles of it; wait for them first.
    glFinish();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m.frame.Framebuffer());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    image.FlipVertically();  // GL rows run bottom to top
    return image;
}

bool Renderer::SaveScreenshot(const std::filesystem::path& png) const
{
    const Image image = ReadFrame();
    if (image.Empty()) {
        LogError("screenshot ", png.string(), ": no frame has been rendered");
        return false;
    }
    if (!SavePng(png, image))
        return false;
    LogInfo("screenshot: wrote ", png.string(), " (", image.width, "x", image.height, ")");
    return true;
}

}  // namespace mg
