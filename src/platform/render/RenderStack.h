#pragma once
// Everything the game needs to show pictures, made and wired in one call by the program: the window
// (falling back to offscreen, or to none), the renderer, the Screen, the canvas, the event pump,
// the shared assets and the two frame systems. Headless runs get the same services minus the
// window and the renderer, so game code never has to ask which kind of run it is in.
#include "platform/render/Canvas.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/RenderSystem.h"
#include "platform/window/EventPump.h"
#include "platform/window/Screen.h"
#include "platform/window/Window.h"
#include "platform/window/WindowSystem.h"

#include <filesystem>
#include <memory>
#include <string>

namespace mg {

class Registry;
class Renderer;
class Resources;

struct RenderStackOptions {
    bool headless = false;             // no window, no GL context at all
    WindowSettings window;             // size doubles as the headless screen size
    std::filesystem::path screenshot;  // empty: none
    int screenshotFrames = 1;
};

class RenderStack {
public:
    // Null with `error` set only when a screenshot is asked for and nothing can render it.
    static std::unique_ptr<RenderStack> Create(const RenderStackOptions& options, const Resources& resources,
                                               std::string& error);
    ~RenderStack();

    // Puts Screen, Canvas, EventPump, RenderAssets, Window and Renderer (when there) in the registry.
    // The program adds the window system (input phase, before Input's) and the render system (input
    // phase, to fit the canvas; render phase) to the loop; Uninstall takes them out again.
    void Install(Registry& registry);
    void Uninstall(Registry& registry, Application& app);

    bool Rendering() const { return m_Renderer != nullptr; }
    Window* GetWindow() const { return m_Window.get(); }
    Renderer* GetRenderer() const { return m_Renderer.get(); }
    Screen& GetScreen() { return m_Screen; }
    Canvas& GetCanvas() { return m_Canvas; }
    EventPump& Events() { return m_Pump; }
    RenderAssets& Assets() { return m_Assets; }
    RenderSystem& GetRenderSystem() { return *m_RenderSystem; }
    WindowSystem& GetWindowSystem() { return *m_WindowSystem; }

private:
    explicit RenderStack(const Resources& resources);

    Screen m_Screen;
    Canvas m_Canvas;
    EventPump m_Pump;
    RenderAssets m_Assets;
    std::unique_ptr<Window> m_Window;
    std::unique_ptr<Renderer> m_Renderer;
    std::unique_ptr<WindowSystem> m_WindowSystem;
    std::unique_ptr<RenderSystem> m_RenderSystem;
};

class ComponentTypes;
// "Camera", "MeshRenderer", "Light", "RenderEnvironment", "ParticleEmitter".
void RegisterRenderComponents(ComponentTypes& types);

}  // namespace mg
