#pragma once
// The main loop. One frame runs its phases in the order of FramePhase (docs/architecture.md, "A frame"):
//   Time and clock advance -> Input -> EarlyUpdate -> Start of new components -> fixed steps
//   (component FixedUpdate, then FixedStep systems) -> Update -> LateUpdate -> Ui -> Audio -> Render
//   -> deferred destroys -> pending scene load.
// In the Update and LateUpdate phases the scene's components run first, then the phase's systems.
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace mg {

class Clock;
class Scene;
class SceneManager;
class Time;

// The phases of a frame, in the order they run.
enum class FramePhase {
    Input,        // signals, the window's events, Input applies them
    EarlyUpdate,  // HTTP completions, advertisements, the automation script
    FixedStep,    // once per fixed step (Time::kFixedStep), after the components' FixedUpdate
    Update,       // after the components' Update
    LateUpdate,   // after the components' LateUpdate
    Ui,           // layout and pointers, on what this frame's updates left
    Audio,
    Render,
};
inline constexpr int kFramePhaseCount = static_cast<int>(FramePhase::Render) + 1;

// A platform service that takes part in every frame, in the phases it is added to.
class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    virtual void Run(FramePhase phase) = 0;
    virtual void OnSceneUnloading(Scene& scene) { (void)scene; }
};

class Application {
public:
    // Frame time and fixed time meet in one place, RunFrame: scaled frame time fills an accumulator
    // that pays out whole Time::kFixedStep steps (at most this many a frame; up to one step carries
    // over to the next frame, the rest is dropped). Same frame times, same steps.
    static constexpr int kMaxFixedStepsPerFrame = 8;

    Application(Time& time, Clock& clock, SceneManager& scenes);

    // Appends `system` to `phase` (a system may take part in several); within a phase, systems run in
    // the order they were added. The program adds them from one table (src/app/GameServices.cpp).
    void AddSystem(FramePhase phase, FrameSystem& system);
    // Takes `system` out of every phase.
    void RemoveSystem(FrameSystem& system);

    // Headless and scripted runs step exactly 1/60 s per frame, as fast as the machine allows
    // (but never ahead of the wall clock while a service asks for real-time pace).
    void SetFixedFrameStep(bool fixed) { m_FixedFrameStep = fixed; }
    bool FixedFrameStep() const { return m_FixedFrameStep; }

    // Runs until Quit/Fail, or for `maxFrames` frames when it is not negative. Returns the exit status.
    int Run(int64_t maxFrames = -1);
    void RunFrame();
    void RunFrame(double unscaledDelta);

    void Quit(int exitCode = 0);
    // The first failure wins; the loop stops at the end of the frame.
    void Fail(int exitCode, std::string message);
    bool Stopping() const { return m_Stopping; }
    int ExitCode() const { return m_ExitCode; }
    const std::string& FailureMessage() const { return m_Failure; }

    // Applies a pending scene load now, as the end of a frame does: every system hears of the old
    // scene's end first.
    void ApplyPendingLoad();
    // Ends the active scene and lets every system know (program exit).
    void Shutdown();

private:
    double NextDelta();
    void Pace();
    void RunSystems(FramePhase phase);
    void ForEachSystem(const auto& fn);

    Time& m_Time;
    Clock& m_Clock;
    SceneManager& m_Scenes;
    std::vector<FrameSystem*> m_Systems[kFramePhaseCount];
    bool m_FixedFrameStep = false;
    bool m_Stopping = false;
    int m_ExitCode = 0;
    std::string m_Failure;
    double m_FixedAccumulator = 0;
    std::chrono::steady_clock::time_point m_LastFrame{};
    bool m_Pacing = false;
    std::chrono::steady_clock::time_point m_PaceAnchor{};
    double m_PaceGameStart = 0;
};

}  // namespace mg
