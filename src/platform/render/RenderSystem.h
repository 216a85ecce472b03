#pragma once
// Rendering's part in the frame, in two phases. In the input phase it fits the canvas to the render
// resolution, so widgets laid out and drawn during the frame use the right scale; in the render phase
// it draws the active scene's cameras in depth order, then the canvas, presents to the window and
// takes a pending screenshot.
// With no renderer (headless) it only keeps the canvas: painters run and nothing piles up.
#include "platform/engine/Application.h"
#include "platform/render/CameraView.h"
#include "platform/render/RenderScene.h"
#include "platform/render/ScreenshotCapture.h"

#include <filesystem>
#include <optional>
#include <vector>

namespace mg {

class Canvas;
class Renderer;
class Screen;
class Window;

class RenderSystem : public FrameSystem {
public:
    RenderSystem(Renderer* renderer, Window* window, Screen& screen, Canvas& canvas);

    void Run(FramePhase phase) override;

    // Writes the frame after `frames` more frames; a failure ends the program with status 1.
    void RequestScreenshot(std::filesystem::path file, int frames);
    const ScreenshotCapture* Screenshot() const { return m_Capture ? &*m_Capture : nullptr; }

    // What a scene draws now: its active mesh renderers, light, environment and particles, and its
    // active cameras ordered by depth.
    static void Gather(const Scene& scene, RenderScene& out, std::vector<CameraView>& cameras);

private:
    void Draw();

    Renderer* m_Renderer;
    Window* m_Window;
    Screen& m_Screen;
    Canvas& m_Canvas;
    RenderScene m_Scene;
    std::vector<CameraView> m_Cameras;
    std::optional<ScreenshotCapture> m_Capture;
};

}  // namespace mg
