#pragma once
// The main loop. One frame:
//   Time and clock advance -> systems BeginFrame (events, input, HTTP, scripts) -> Start of new
//   components -> fixed steps (component FixedUpdate, systems FixedUpdate: physics) -> Update ->
//   LateUpdate -> systems EndFrame (audio, rendering) -> deferred destroys -> pending scene load.
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace mg {

class Clock;
class Scene;
class SceneManager;
class Time;

// A platform service that takes part in every frame.
class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    virtual void BeginFrame() {}
    virtual void FixedUpdate(float step) { (void)step; }
    virtual void EndFrame() {}
    virtual void OnSceneUnloading(Scene& scene) { (void)scene; }
};

class Application {
public:
    static constexpr int kMaxFixedStepsPerFrame = 8;

    Application(Time& time, Clock& clock, SceneManager& scenes);

    void AddSystem(FrameSystem& system);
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

    // Ends the active scene and lets every system know (program exit).
    void Shutdown();

private:
    double NextDelta();
    void Pace();

    Time& m_Time;
    Clock& m_Clock;
    SceneManager& m_Scenes;
    std::vector<FrameSystem*> m_Systems;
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
