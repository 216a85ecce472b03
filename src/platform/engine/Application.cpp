/*
 * Drives the frame loop: Run repeats RunFrame, which takes a frame length from NextDelta, hands it
 * to Time and Clock, calls the systems and the active scene, lets a pending scene load happen and
 * then paces itself. Quit and Fail interrupt nothing; they set m_Stopping, which Run checks
 * between frames. Systems are held as plain pointers, so each must be removed before it is
 * destroyed if frames or Shutdown are still to come.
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

void Application::AddSystem(FrameSystem& system)
{
    if (std::find(m_Systems.begin(), m_Systems.end(), &system) == m_Systems.end())
        m_Systems.push_back(&system);
}

void Application::RemoveSystem(FrameSystem& system) { std::erase(m_Systems, &system); }

void Application::Quit(int exitCode)
{
    // The first status stays, so a later Quit(0) cannot hide an earlier Quit(1) or Fail.
    if (!m_Stopping)
        m_ExitCode = exitCode;
    m_Stopping = true;
}

void Application::Fail(int exitCode, std::string message)
{
    // A failure still replaces the status of an earlier Quit(0), but after a nonzero one its
    // message is dropped.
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
    // The first frame has no predecessor, so it counts as starting one fixed step after an
    // imaginary one.
    if (m_LastFrame == steady_clock::time_point{})
        m_LastFrame = now - duration_cast<steady_clock::duration>(duration<double>(Time::kFixedStep));
    if (const int fps = m_Time.TargetFrameRate(); fps > 0) {
        const auto frame = duration_cast<steady_clock::duration>(duration<double>(1.0 / fps));
        if (now - m_LastFrame < frame)
            std::this_thread::sleep_until(m_LastFrame + frame);
    }
    // Read again so that delta includes the sleep: at 50 fps with 5 ms used, the frame sleeps
    // about 15 ms and reports about 0.02 s.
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
        m_Pacing = false;
        return;
    }
    // Anchors afresh whenever pacing begins, so game time that ran ahead while unpaced is not
    // slept off now.
    if (!m_Pacing) {
        m_Pacing = true;
        m_PaceAnchor = steady_clock::now();
        m_PaceGameStart = m_Time.UnscaledTime();
        return;
    }
    // If game time has moved 0.5 s since the anchor and the wall clock 0.4 s, the frame sleeps 0.1
    // s. Measuring from the anchor keeps sleep errors from adding up.
    const double ahead = (m_Time.UnscaledTime() - m_PaceGameStart) -
                         duration<double>(steady_clock::now() - m_PaceAnchor).count();
    if (ahead > 0)
        std::this_thread::sleep_for(duration<double>(ahead));
}

void Application::RunFrame() { RunFrame(NextDelta()); }

void Application::RunFrame(double unscaledDelta)
{
    m_Time.BeginFrame(unscaledDelta);
    m_Clock.Tick(unscaledDelta);
    // Loops over a copy because a system may add or remove systems while it is called; one removed
    // midway is still called in this pass.
    for (FrameSystem* s : std::vector<FrameSystem*>(m_Systems))
        s->BeginFrame();

    if (Scene* scene = m_Scenes.ActiveScene()) {
        scene->RunStart();
        m_FixedAccumulator += m_Time.DeltaTime();
        for (int i = 0; i < kMaxFixedStepsPerFrame && m_FixedAccumulator >= Time::kFixedStep; ++i) {
            m_FixedAccumulator -= Time::kFixedStep;
            scene->RunFixedUpdate();
            for (FrameSystem* s : std::vector<FrameSystem*>(m_Systems))
                s->FixedUpdate(static_cast<float>(Time::kFixedStep));
        }
        // After a DeltaTime of 0.25 s, about 15 steps are due but 8 run; the remainder is cut to
        // one step so that slow frames cannot build a growing backlog.
        m_FixedAccumulator = std::min(m_FixedAccumulator, Time::kFixedStep);
        scene->RunUpdate();
        scene->RunLateUpdate();
    }
    for (FrameSystem* s : std::vector<FrameSystem*>(m_Systems))
        s->EndFrame();
    if (Scene* scene = m_Scenes.ActiveScene())
        scene->RunEndOfFrame();
    m_Scenes.ApplyPendingLoad([this](Scene& old) {
        for (FrameSystem* s : std::vector<FrameSystem*>(m_Systems))
            s->OnSceneUnloading(old);
    });
    Pace();
}

int Application::Run(int64_t maxFrames)
{
    m_Scenes.ApplyPendingLoad();
    for (int64_t frame = 0; !m_Stopping && (maxFrames < 0 || frame < maxFrames); ++frame)
        RunFrame();
    if (!m_Failure.empty())
        LogError("stopping: ", m_Failure);
    return m_ExitCode;
}

void Application::Shutdown()
{
    m_Scenes.UnloadActive([this](Scene& old) {
        for (FrameSystem* s : std::vector<FrameSystem*>(m_Systems))
            s->OnSceneUnloading(old);
    });
}

}  // namespace mg
