#pragma once
// What the render benchmarks share: one offscreen 1280 x 720 window with the game's render stack,
// widget kit and scene manager, and the graphics levels as the game applies them (render size,
// renderer quality, the title camera's effects). Made once; null when no GL context can be had.
#include "app/GameServices.h"
#include "platform/render/RenderStack.h"
#include "platform/render/Renderer.h"
#include "startup/TitleGraphics.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace mgbench {

class BenchStack {
public:
    // The stack, or null with the case marked skipped.
    static BenchStack* ForCase(benchmark::State& state);

    mg::Renderer& GetRenderer() { return *m_Game.GetRenderStack().GetRenderer(); }
    mg::Window& GetWindow() { return *m_Game.GetRenderStack().GetWindow(); }
    mg::Screen& GetScreen() { return m_Game.GetRenderStack().GetScreen(); }
    mg::Application& App() { return m_Game.GetApp(); }
    mg::SceneManager& Scenes() { return m_Game.GetScenes(); }
    // The battle worlds' ground picture, as their terrain draws it.
    mg::TexturePtr GroundTexture()
    {
        return m_Game.GetRenderStack().Assets().LoadTexture("Textures/Worlds/GroundDetail");
    }

    // The render size and renderer quality of graphics level 0..4 on this 1280 x 720 display.
    TitleGraphics ApplyLevel(int level);
    // Notes the process's CPU time before the timed frames.
    void StartTiming();
    // Frames per second over the state's iterations, and the CPU time of every thread per frame
    // ("cpuMs", the driver's raster threads included: steadier than the wall clock on a busy
    // machine, and the frame time of a machine with that many free cores when divided by them), with the render size
    // and level in the label; with MG_BENCH_SHOTS set to a folder, the case's last frame is written there as a PNG.
    void Report(benchmark::State& state, int level, const char* what);

private:
    static BenchStack* Get();
    BenchStack() = default;
    bool Start();

    GameServices m_Game;  // the game's own services and frame, in an offscreen window
    double m_CpuStart = 0;
};

}  // namespace mgbench
