#pragma once
// Frame time, time since start and time scale: one process-wide service that survives scene loads.
#include <cstdint>

namespace mg {

class Time {
public:
    static constexpr double kFixedStep = 1.0 / 60.0;

    float DeltaTime() const { return static_cast<float>(m_Delta); }
    float UnscaledDeltaTime() const { return static_cast<float>(m_UnscaledDelta); }
    float TimeSinceStart() const { return static_cast<float>(m_Time); }  // scaled
    float UnscaledTime() const { return static_cast<float>(m_UnscaledTime); }
    double TimeSinceStartPrecise() const { return m_Time; }
    int64_t FrameCount() const { return m_FrameCount; }

    float TimeScale() const { return m_TimeScale; }
    void SetTimeScale(float scale) { m_TimeScale = scale < 0 ? 0 : scale; }

    // Frames per second the loop aims for; 0 or less means as fast as allowed. A limit the player set
    // (--fps) caps whatever a scene asks for.
    int TargetFrameRate() const
    {
        if (m_FrameRateLimit > 0 && (m_TargetFrameRate <= 0 || m_TargetFrameRate > m_FrameRateLimit))
            return m_FrameRateLimit;
        return m_TargetFrameRate;
    }
    void SetTargetFrameRate(int fps) { m_TargetFrameRate = fps; }
    void SetFrameRateLimit(int fps) { m_FrameRateLimit = fps; }

    // Services that talk to the outside world (an HTTP transfer) ask the headless loop not to outrun
    // the wall clock while they are busy. Calls nest.
    void BeginRealTimePace() { ++m_PaceRequests; }
    void EndRealTimePace()
    {
        if (m_PaceRequests > 0)
            --m_PaceRequests;
    }
    bool WantsRealTimePace() const { return m_PaceRequests > 0; }

    // Called by the main loop at the start of each frame.
    void BeginFrame(double unscaledDelta)
    {
        m_UnscaledDelta = unscaledDelta;
        m_Delta = unscaledDelta * m_TimeScale;
        m_UnscaledTime += m_UnscaledDelta;
        m_Time += m_Delta;
        ++m_FrameCount;
    }

private:
    double m_Delta = 0, m_UnscaledDelta = 0, m_Time = 0, m_UnscaledTime = 0;
    float m_TimeScale = 1;
    int m_TargetFrameRate = 60;
    int m_FrameRateLimit = 0;
    int m_PaceRequests = 0;
    int64_t m_FrameCount = 0;
};

}  // namespace mg
