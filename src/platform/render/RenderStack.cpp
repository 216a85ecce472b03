/*
 * Builds the rendering services in dependency order, publishes them in the registry and takes them
 * down in reverse. Create makes the window, then the renderer that needs its GL context, then the
 * two systems that are handed pointers to both. Install registers objects the stack still owns, so
 * Uninstall has to run before the stack is destroyed.
 */
#include "platform/render/RenderStack.h"

#include "platform/engine/Log.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Templates.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/RenderEnvironment.h"
#include "platform/render/Renderer.h"

namespace mg {

std::unique_ptr<RenderStack> RenderStack::Create(const RenderStackOptions& options, const Resources& resources,
                                                 std::string& error)
{
    // The constructor is private, which rules out std::make_unique here.
    std::unique_ptr<RenderStack> stack(new RenderStack(resources));
    stack->m_Screen = Screen(options.window.width, options.window.height);
    if (!options.headless) {
        stack->m_Window = Window::Create(options.window);
        if (stack->m_Window)
            stack->m_Renderer = std::make_unique<Renderer>();
        else
            LogWarn("render: no window and no GL context; the game runs without pictures");
    }
    // Missing pictures are acceptable in an ordinary run, but a requested screenshot can't be made
    // without a renderer, so only that case fails. The half-built stack is released on return.
    if (!options.screenshot.empty() && !stack->m_Renderer) {
        error = options.headless ? "--screenshot needs rendering; a --headless run has none"
                                 : "--screenshot: nothing can render on this machine (no GL context at all)";
        return nullptr;
    }
    // Both systems get raw pointers, null when there is no window or renderer, so they can only be
    // made once those two are settled.
    stack->m_WindowSystem = std::make_unique<WindowSystem>(stack->m_Pump, stack->m_Window.get(), stack->m_Screen);
    stack->m_RenderSystem = std::make_unique<RenderSystem>(stack->m_Renderer.get(), stack->m_Window.get(),
                                                           stack->m_Screen, stack->m_Canvas);
    if (!options.screenshot.empty())
        stack->m_RenderSystem->RequestScreenshot(options.screenshot, options.screenshotFrames);
    return stack;
}

RenderStack::RenderStack(const Resources& resources) : m_Assets(resources) {}

// The systems go first because they were given raw pointers to the renderer and window.
RenderStack::~RenderStack()
{
    // GL objects go while the context still exists.
    m_RenderSystem.reset();
    m_WindowSystem.reset();
    m_Renderer.reset();
    m_Window.reset();
}

void RenderStack::Install(Registry& registry)
{
    registry.Set(&m_Screen);
    registry.Set(&m_Canvas);
    registry.Set(&m_Pump);
    registry.Set(&m_Assets);
    if (m_Window)
        registry.Set(m_Window.get());
    if (m_Renderer)
        registry.Set(m_Renderer.get());
}

// Dereferences both systems, so the stack must still be whole. Services leave in the reverse order
// of Install; Renderer and Window are removed even in runs where Install added neither.
void RenderStack::Uninstall(Registry& registry, Application& app)
{
    app.RemoveSystem(*m_RenderSystem);
    app.RemoveSystem(*m_WindowSystem);
    registry.Remove<Renderer>();
    registry.Remove<Window>();
    registry.Remove<RenderAssets>();
    registry.Remove<EventPump>();
    registry.Remove<Canvas>();
    registry.Remove<Screen>();
}

void RegisterRenderComponents(ComponentTypes& types)
{
    // The registered names are strings separate from the C++ class names, so renaming a class does
    // not change them.
    types.Register<Camera>("Camera");
    types.Register<MeshRenderer>("MeshRenderer");
    types.Register<Light>("Light");
    types.Register<RenderEnvironment>("RenderEnvironment");
    types.Register<ParticleEmitter>("ParticleEmitter");
}

}  // namespace mg
