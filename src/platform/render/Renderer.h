#pragma once
// The forward renderer. A frame: BeginFrame at the render resolution, RenderCamera for each camera
// in depth order (each with its own image effects), RenderCanvas for the 2D layer, then Present to
// the window and EndFrame. The finished frame stays readable (ReadFrame, SaveScreenshot) until the
// next BeginFrame. Needs a current OpenGL 3.3 core context for its whole life.
#include "platform/render/CameraView.h"
#include "platform/render/Image.h"
#include "platform/render/RenderScene.h"

#include <filesystem>
#include <memory>

namespace mg {

class Canvas;

// What the renderer spends on quality; the default is the richest.
struct RendererSettings {
    int shadowMapSize = 2048;  // texels along a side of the sun's shadow map
    bool softShadows = true;   // four filtered shadow taps per pixel, else one
    // The vignette's colour split at the frame's edges (two more taps per pixel); off, the vignette
    // only darkens.
    bool chromaticAberration = true;
    // Filtered, mipmapped textures blend two mip levels; off, each pixel reads the nearest level,
    // half the taps, the ground's mip levels meeting at soft seams.
    bool trilinearFiltering = true;
    friend bool operator==(const RendererSettings&, const RendererSettings&) = default;
};

struct RenderStats {
    int drawCalls = 0;
    int triangles = 0;
    int culled = 0;
    int particles = 0;
};

class Renderer {
public:
    // Builds every shader; one that fails to compile is named with the driver's message, and the
    // program exits with status 2.
    explicit Renderer(RendererSettings settings = {});
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void BeginFrame(int width, int height, float timeSeconds);
    void RenderCamera(const RenderScene& scene, const CameraView& camera);
    void RenderCanvas(const Canvas& canvas);
    // Scales the frame onto the window's framebuffer (drawable pixels).
    void Present(int drawableWidth, int drawableHeight);
    void EndFrame();
    // Waits until the GL has finished every command (benchmarks, timing).
    void Finish();

    int FrameWidth() const;
    int FrameHeight() const;
    const RenderStats& Stats() const;

    // The last finished frame, rows top to bottom.
    Image ReadFrame() const;
    bool SaveScreenshot(const std::filesystem::path& png) const;

    const RendererSettings& Settings() const;
    void Configure(const RendererSettings& settings);

private:
    struct Impl;
    std::unique_ptr<Impl> m_Impl;
};

}  // namespace mg
