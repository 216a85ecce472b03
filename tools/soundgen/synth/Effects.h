#pragma once
// Effects with memory: a stereo room reverb, a feedback echo, a bus compressor, a DC blocker, and waveshaping.
#include <cmath>
#include <cstddef>
#include <vector>

namespace soundgen {

// Parallel damped combs into series all-passes (the Schroeder-Moorer design), one set per side with
// slightly different lengths for width.
class Reverb {
public:
    struct Params {
        double roomSize = 0.82;  // comb feedback, 0.7 (small) .. 0.9 (hall)
        double damping = 0.35;   // high-frequency loss inside the combs
        double preDelay = 0.02;  // seconds
    };
    Reverb(double sampleRate, Params params);
    void Process(float in, float& outLeft, float& outRight);

private:
    struct Comb {
        std::vector<float> line;
        size_t pos = 0;
        float store = 0;
    };
    struct AllPass {
        std::vector<float> line;
        size_t pos = 0;
    };
    static float RunComb(Comb& c, float in, float feedback, float damping);
    static float RunAllPass(AllPass& a, float in);

    Params m_Params;
    std::vector<float> m_PreDelay;
    size_t m_PrePos = 0;
    std::vector<Comb> m_CombsL, m_CombsR;
    std::vector<AllPass> m_PassL, m_PassR;
};

// An echo with a darkening feedback path; time in seconds.
class Echo {
public:
    Echo(double sampleRate, double seconds, double feedback, double toneHz);
    float Process(float in);

private:
    std::vector<float> m_Line;
    size_t m_Pos = 0;
    double m_Feedback, m_Lp = 0, m_LpCoef;
};

// Feed-forward compressor on the louder side of a stereo pair, with smooth attack and release.
class Compressor {
public:
    Compressor(double sampleRate, double thresholdDb, double ratio, double attack, double release, double makeupDb = 0);
    void Process(float& left, float& right);

private:
    double m_Threshold, m_Ratio, m_AttackCoef, m_ReleaseCoef, m_Makeup;
    double m_Env = 0;
};

class DcBlocker {
public:
    explicit DcBlocker(double sampleRate, double cutoff = 18.0) : m_R(1.0 - 2.0 * M_PI * cutoff / sampleRate) {}
    float Process(float x)
    {
        const double y = x - m_X + m_R * m_Y;
        m_X = x;
        m_Y = y;
        return static_cast<float>(y);
    }

private:
    double m_R, m_X = 0, m_Y = 0;
};

// tanh drive normalised so full scale stays full scale.
inline float Saturate(float x, float drive) { return static_cast<float>(std::tanh(drive * x) / std::tanh(drive)); }
// Transparent below 0.7, rounding off to never pass 1.
inline float SoftLimit(float x)
{
    const float a = std::fabs(x);
    if (a <= 0.7f)
        return x;
    const float over = (a - 0.7f) / 0.3f;
    const float shaped = 0.7f + 0.3f * static_cast<float>(std::tanh(over));
    return x < 0 ? -shaped : shaped;
}

}  // namespace soundgen
