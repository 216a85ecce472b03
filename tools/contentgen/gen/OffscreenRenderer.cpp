/*
 * Draws a scene through an offscreen window's GL context and reads the picture back, with two
 * separate pixel steps for shrinking images and recovering transparency. Create sets up window,
 * current context and renderer in that order, and the destructor undoes it in reverse. The pixel
 * steps work on plain images and need no context.
 */
#include "tools/contentgen/gen/OffscreenRenderer.h"

#include "platform/render/CameraView.h"
#include "platform/render/RenderScene.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"
#include "platform/window/Window.h"

#include <algorithm>
#include <cmath>

namespace mg::content {

std::unique_ptr<OffscreenRenderer> OffscreenRenderer::Create(std::string& why)
{
    WindowSettings settings;
    settings.title = "mossgrove-contentgen";
    // The window only supplies the context; the picture's size goes to BeginFrame on each Render.
    settings.width = 64;
    settings.height = 64;
    settings.offscreen = true;
    settings.vsync = false;
    settings.resizable = false;
    std::unique_ptr<OffscreenRenderer> r(new OffscreenRenderer());
    r->m_Window = Window::Create(settings);
    if (!r->m_Window) {
        why = "no offscreen GL context";
        return nullptr;
    }
    r->m_Window->MakeCurrent();
    r->m_Renderer = std::make_unique<Renderer>();
    return r;
}

OffscreenRenderer::~OffscreenRenderer()
{
    m_Renderer.reset();  // GL objects go while the context exists
    m_Window.reset();
}

Image OffscreenRenderer::Render(const Scene& scene, int width, int height)
{
    RenderScene items;
    std::vector<CameraView> cameras;
    RenderSystem::Gather(scene, items, cameras);
    m_Renderer->BeginFrame(width, height, 0.0f);
    for (const CameraView& c : cameras)
        m_Renderer->RenderCamera(items, c);
    // The picture has to be fetched while the frame is still open.
    Image image = m_Renderer->ReadFrame();
    m_Renderer->EndFrame();
    return image;
}

Image Downsample(const Image& image, int times)
{
    Image cur = image;
    for (int t = 0; t < times; ++t) {
        // Odd sizes lose their last row or column, so 5 x 5 becomes 2 x 2. Zero `times` returns a
        // plain copy.
        Image next(cur.width / 2, cur.height / 2);
        for (int y = 0; y < next.height; ++y)
            for (int x = 0; x < next.width; ++x) {
                glm::vec4 sum(0.0f);
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx)
                        sum += glm::vec4(cur.At(x * 2 + dx, y * 2 + dy));
                next.Set(x, y, glm::u8vec4(glm::round(sum * 0.25f)));
            }
        cur = std::move(next);
    }
    return cur;
}

// Both pictures must have the same size. Half-clear red shows as (0.5, 0, 0) over black and (1,
// 0.5, 0.5) over white: the mean difference of 0.5 gives a = 0.5, and b / a restores (1, 0, 0).
Image MergeAlpha(const Image& black, const Image& white)
{
    Image out(black.width, black.height);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            const glm::vec3 b = glm::vec3(black.At(x, y)) / 255.0f, w = glm::vec3(white.At(x, y)) / 255.0f;
            // Over black the picture is c * a; over white c * a + (1 - a).
            const float a = std::clamp(1.0f - ((w.r - b.r) + (w.g - b.g) + (w.b - b.b)) / 3.0f, 0.0f, 1.0f);
            // Below about one 8-bit step of alpha the division would only magnify rounding, so
            // such pixels become white.
            const glm::vec3 c = a > 0.004f ? glm::clamp(b / a, 0.0f, 1.0f) : glm::vec3(1.0f);
            out.Set(x, y, glm::u8vec4(glm::round(glm::vec4(c, a) * 255.0f)));
        }
    return out;
}

}  // namespace mg::content
