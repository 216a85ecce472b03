/*
 * Collects what the active scene shows and drives the renderer through one frame. Run fits the
 * canvas or calls Draw depending on the phase; Draw runs the painters, has Gather fill m_Scene and
 * m_Cameras, then renders the cameras, the canvas and the window image in that order. The gathered
 * pointers are good for that frame only, so m_Scene is emptied before Draw returns.
 */
#include "platform/render/RenderSystem.h"

#include "platform/engine/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Canvas.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/RenderEnvironment.h"
#include "platform/render/Renderer.h"
#include "platform/window/Screen.h"
#include "platform/window/Window.h"

#include <algorithm>

namespace mg {

RenderSystem::RenderSystem(Renderer* renderer, Window* window, Screen& screen, Canvas& canvas)
    : m_Renderer(renderer), m_Window(window), m_Screen(screen), m_Canvas(canvas)
{
}

void RenderSystem::RequestScreenshot(std::filesystem::path file, int frames)
{
    m_Capture.emplace(std::move(file), frames);
}

void RenderSystem::Gather(const Scene& scene, RenderScene& out, std::vector<CameraView>& cameras)
{
    out.Clear();
    cameras.clear();
    out.environment = Environment{};
    out.environment.light.enabled = false;  // no sun unless the scene has one
    // The scene keeps the live components of each kind, so nothing here searches it.
    if (const auto envs = scene.Live<RenderEnvironment>(); !envs.empty()) {
        out.environment.ambient = envs.front()->ambient;
        out.environment.fog = envs.front()->fog;
        out.environment.sky = envs.front()->sky;
    }
    if (const auto lights = scene.Live<Light>(); !lights.empty())
        out.environment.light = lights.front()->ToDirectional();
    for (const MeshRenderer* r : scene.Live<MeshRenderer>()) {
        if (!r->GetMesh())
            continue;
        // Shifting a 32-bit value by a negative amount or by 32 and more is undefined, hence the
        // clamp. Layer 3 gives mask 8, layer -1 counts as 0 and layer 40 as 31.
        const int layer = std::clamp(r->Owner().Layer(), 0, 31);
        out.Add(*r->GetMesh(), r->GetMaterial(), r->GetTransform().LocalToWorldMatrix(), r->castShadows, 1u << layer);
    }
    for (const ParticleEmitter* e : scene.Live<ParticleEmitter>())
        if (e->SystemIfMade())
            out.Add(*e->SystemIfMade());
    std::vector<Camera*> active = scene.Live<Camera>();
    // The sort is stable so that cameras of equal depth keep the scene's order instead of swapping
    // places between frames. Lower depths are drawn first.
    std::stable_sort(active.begin(), active.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    for (const Camera* c : active)
        cameras.push_back(c->View());
}

void RenderSystem::Run(FramePhase phase)
{
    // Any phase other than Render only resizes the canvas, so this system should be added to the
    // loop for just the phases it serves.
    if (phase == FramePhase::Render)
        Draw();
    else
        m_Canvas.SetFrameSize(m_Screen.Width(), m_Screen.Height());
}

void RenderSystem::Draw()
{
    const Registry& registry = Registry::Current();
    const SceneManager* scenes = registry.Find<SceneManager>();
    const Scene* scene = scenes ? scenes->ActiveScene() : nullptr;
    // Painters run before the renderer check, so they run in headless frames too. Reset then drops
    // what they queued.
    m_Canvas.RunPainters();
    if (!m_Renderer) {
        m_Canvas.Reset();
        return;
    }
    if (scene)
        Gather(*scene, m_Scene, m_Cameras);
    else
        m_Cameras.clear();
    // A missing clock is not an error; the frame is rendered at time 0.
    const Time* time = registry.Find<Time>();
    m_Renderer->BeginFrame(m_Screen.Width(), m_Screen.Height(), time ? time->UnscaledTime() : 0.0f);
    for (const CameraView& camera : m_Cameras)
        m_Renderer->RenderCamera(m_Scene, camera);
    m_Renderer->RenderCanvas(m_Canvas);
    m_Canvas.Reset();
    if (m_Window) {
        m_Renderer->Present(m_Window->DrawableWidth(), m_Window->DrawableHeight());
        m_Window->Swap();
    }
    m_Renderer->EndFrame();
    m_Scene.Clear();  // holds pointers into the scene, which may end before the next frame
    // AfterFrame is called once per drawn frame until the capture is done, and the program fails
    // only when it returns true without success. Without a renderer Draw has already returned, so
    // no capture advances.
    if (m_Capture && !m_Capture->Done() && m_Capture->AfterFrame(*m_Renderer) && !m_Capture->Succeeded()) {
        if (Application* app = registry.Find<Application>())
            app->Fail(1, Str("screenshot ", m_Capture->File().string(), " could not be written"));
    }
}

}  // namespace mg
