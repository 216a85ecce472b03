/*
 * Runs the main loop. Each frame advances the time and the clock, calls the registered systems
 * phase by phase around the active scene's own callbacks, then applies a pending scene load and,
 * with a fixed frame step, may sleep to keep to real time. Run repeats this until Quit or Fail
 * sets the stop flag or the frame limit is reached; the flag is looked at between frames, so the
 * current frame is completed. Systems are held as plain pointers and must be removed before they
 * are destroyed.
 */
#include "platform/engine/Application.h"

#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"

#include <algorithm>
#include <thread>

namespace mg {

Application::Application(Time& time, Clock& clock, SceneManager& scenes)
    : m_Time(time), m_Clock(clock), m_Scenes(scenes)
{
}

// Systems of a phase run in the order they were added. One system may sit in several phases, but
// adding it twice to the same one has no effect.
void Application::AddSystem(FramePhase phase, FrameSystem& system)
{
    auto& list = m_Systems[static_cast<int>(phase)];
    if (std::find(list.begin(), list.end(), &system) == list.end())
        list.push_back(&system);
}

// Takes effect from the next phase on: the phase now running works from a copy and may still call
// the system, so it must stay alive until that phase ends.
void Application::RemoveSystem(FrameSystem& system)
{
    for (auto& list : m_Systems)
        std::erase(list, &system);
}

void Application::RunSystems(FramePhase phase)
{
    // A system may add or remove systems while it runs; this phase keeps to the list it started with.
    for (FrameSystem* s : std::vector<FrameSystem*>(m_Systems[static_cast<int>(phase)]))
        s->Run(phase);
}

// Calls fn once per system, even for one registered in several phases. The list is complete before
// the first call, so fn may add or remove systems.
void Application::ForEachSystem(const auto& fn)
{
    std::vector<FrameSystem*> all;
    for (const auto& list : m_Systems)
        for (FrameSystem* s : list)
            if (std::find(all.begin(), all.end(), s) == all.end())
                all.push_back(s);
    for (FrameSystem* s : all)
        fn(*s);
}

void Application::Quit(int exitCode)
{
    // The first exit code stands; later calls cannot change it.
    if (!m_Stopping)
        m_ExitCode = exitCode;
    m_Stopping = true;
}

void Application::Fail(int exitCode, std::string message)
{
    // Overrides a Quit(0), but after Quit(2) or an earlier failure the first result is kept and
    // the new message is dropped.
    if (m_Failure.empty() && m_ExitCode == 0) {
        m_ExitCode = exitCode;
        m_Failure = std::move(message);
    }
    m_Stopping = true;
}

double Application::NextDelta()
{
    using namespace std::chrono;
    const auto now = steady_clock::now();
    if (m_FixedFrameStep) {
        m_LastFrame = now;
        return Time::kFixedStep;
    }
    // The first frame has no predecessor, so it pretends one ran a fixed step ago; otherwise the
    // delta would count from the clock's epoch.
    if (m_LastFrame == steady_clock::time_point{})
        m_LastFrame = now - duration_cast<steady_clock::duration>(duration<double>(Time::kFixedStep));
    if (const int fps = m_Time.TargetFrameRate(); fps > 0) {
        const auto frame = duration_cast<steady_clock::duration>(duration<double>(1.0 / fps));
        if (now - m_LastFrame < frame)
            std::this_thread::sleep_until(m_LastFrame + frame);
    }
    // Read again because the sleep may overrun; the delta covers the time that really passed.
    const auto after = steady_clock::now();
    const double delta = duration<double>(after - m_LastFrame).count();
    m_LastFrame = after;
    // A stall (a breakpoint, a dragged window) must not turn into one giant step.
    return std::clamp(delta, 0.0, 0.25);
}

void Application::Pace()
{
    using namespace std::chrono;
    if (!m_FixedFrameStep)
        return;
    if (!m_Time.WantsRealTimePace()) {
        // Forgets the anchor, so the next stretch of real-time pacing starts fresh instead of
        // making up for the time in between.
        m_Pacing = false;
        return;
    }
    if (!m_Pacing) {
        m_Pacing = true;
        m_PaceAnchor = steady_clock::now();
        m_PaceGameStart = m_Time.UnscaledTime();
        return;
    }
    // Measured from the anchor rather than the last frame, so small sleep errors do not add up.
    // With 2.0 s of game time after 1.5 s of real time it sleeps 0.5 s; when behind, it does not
    // sleep.
    const double ahead =
        (m_Time.UnscaledTime() - m_PaceGameStart) - duration<double>(steady_clock::now() - m_PaceAnchor).count();
    if (ahead > 0)
        std::this_thread::sleep_for(duration<double>(ahead));
}

void Application::RunFrame() { RunFrame(NextDelta()); }

void Application::RunFrame(double unscaledDelta)
{
    m_Time.BeginFrame(unscaledDelta);
    m_Clock.Tick(unscaledDelta);
    RunSystems(FramePhase::Input);
    RunSystems(FramePhase::EarlyUpdate);

    // Without an active scene the FixedStep, Update and LateUpdate systems do not run either.
    if (Scene* scene = m_Scenes.ActiveScene()) {
        scene->RunStart();
        m_FixedAccumulator += m_Time.DeltaTime();
        for (int i = 0; i < kMaxFixedStepsPerFrame && m_FixedAccumulator >= Time::kFixedStep; ++i) {
            m_FixedAccumulator -= Time::kFixedStep;
            scene->RunFixedUpdate();
            RunSystems(FramePhase::FixedStep);
        }
        // When the step limit cuts the loop short, at most one step is carried over, so a slow
        // frame does not leave a growing backlog. A normal remainder, such as half a step, is
        // kept.
        m_FixedAccumulator = std::min(m_FixedAccumulator, Time::kFixedStep);
        scene->RunUpdate();
        RunSystems(FramePhase::Update);
        scene->RunLateUpdate();
        RunSystems(FramePhase::LateUpdate);
    }
    RunSystems(FramePhase::Ui);
    RunSystems(FramePhase::Audio);
    RunSystems(FramePhase::Render);
    // Asked for again, not kept from above, since the systems in between may have changed the
    // active scene.
    if (Scene* scene = m_Scenes.ActiveScene())
        scene->RunEndOfFrame();
    ApplyPendingLoad();
    Pace();
}

int Application::Run(int64_t maxFrames)
{
    // Loads a scene requested before the loop, so the first frame can already run it. A negative
    // maxFrames means no limit.
    m_Scenes.ApplyPendingLoad();
    for (int64_t frame = 0; !m_Stopping && (maxFrames < 0 || frame < maxFrames); ++frame)
        RunFrame();
    if (!m_Failure.empty())
        LogError("stopping: ", m_Failure);
    return m_ExitCode;
}

void Application::ApplyPendingLoad()
{
    m_Scenes.ApplyPendingLoad([this](Scene& old) { ForEachSystem([&](FrameSystem& s) { s.OnSceneUnloading(old); }); });
}

void Application::Shutdown()
{
    m_Scenes.UnloadActive([this](Scene& old) { ForEachSystem([&](FrameSystem& s) { s.OnSceneUnloading(old); }); });
}

}  // namespace mg
