#pragma once
// What the render benchmarks share: one offscreen 1280 x 720 window with the game's render stack,
// widget kit and scene manager, and the graphics levels as the game applies them (render size,
// renderer quality, the title camera's effects). Made once; null when no GL context can be had.
#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Time.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/RenderStack.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiSystem.h"
#include "startup/TitleGraphics.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace mgbench {

class BenchStack {
public:
    // The stack, or null with the case marked skipped.
    static BenchStack* ForCase(benchmark::State& state);

    mg::Renderer& GetRenderer() { return *m_Render->GetRenderer(); }
    mg::Window& GetWindow() { return *m_Render->GetWindow(); }
    mg::Screen& GetScreen() { return m_Render->GetScreen(); }
    mg::Application& App() { return m_App; }
    mg::SceneManager& Scenes() { return m_Scenes; }
    // The battle worlds' ground picture, as their terrain draws it.
    mg::TexturePtr GroundTexture() { return m_Render->Assets().LoadTexture("Textures/Worlds/GroundDetail"); }

    // The render size and renderer quality of graphics level 0..4 on this 1280 x 720 display.
    TitleGraphics ApplyLevel(int level);
    // Notes the process's CPU time before the timed frames.
    void StartTiming();
    // Frames per second over the state's iterations, and the CPU time of every thread per frame
    // ("cpuMs", the driver's raster threads included: steadier than the wall clock on a busy
    // machine, and the frame time of a machine with that many free cores when divided by them), with the render size and level in the label;
    // with MG_BENCH_SHOTS set to a folder, the case's last frame is written there as a PNG.
    void Report(benchmark::State& state, int level, const char* what);

private:
    static BenchStack* Get();
    BenchStack();
    bool Start();

    mg::Registry m_Registry;
    std::unique_ptr<mg::ScopedRegistry> m_Scope;
    mg::Time m_Time;
    mg::Clock m_Clock;
    mg::SceneManager m_Scenes;
    mg::Application m_App{m_Time, m_Clock, m_Scenes};
    mg::Resources m_Resources;
    mg::Templates m_Templates{m_Resources};
    mg::ComponentTypes m_Types;
    std::unique_ptr<mg::MeshLibrary> m_Meshes;
    std::unique_ptr<mg::RenderStack> m_Render;
    mg::UiSystem m_Ui;
    double m_CpuStart = 0;
};

}  // namespace mgbench
