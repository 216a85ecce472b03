/*
 * Processes audio one sample or stereo pair at a time, with the memory held in each object. The
 * reverb delays its input, feeds it to eight combs per side, sums them and passes the sum through
 * four all-passes in turn. The delay lines are circular buffers that read the oldest sample before
 * overwriting it, so the line length is the delay. The compressor instead follows the signal level
 * and derives a gain from it.
 */
#include "tools/soundgen/synth/Effects.h"

#include <algorithm>

namespace soundgen {

namespace {

// Lengths tuned at 44.1 kHz; mutually prime so the echoes do not pile up.
constexpr int kCombLengths[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr int kAllPassLengths[] = {556, 441, 341, 225};
constexpr int kStereoSpread = 23;

// Keeps the delay times the same at other rates: 1116 samples become 558 at 22050 Hz. The minimum
// also ensures a line is not empty, as it is indexed before any length check.
size_t Scaled(int length, double sampleRate)
{
    return std::max<size_t>(8, static_cast<size_t>(length * sampleRate / 44100.0));
}

}  // namespace

Reverb::Reverb(double sampleRate, Params params) : m_Params(params)
{
    m_PreDelay.assign(std::max<size_t>(1, static_cast<size_t>(params.preDelay * sampleRate)), 0.0f);
    for (int length : kCombLengths) {
        m_CombsL.push_back({std::vector<float>(Scaled(length, sampleRate), 0.0f)});
        m_CombsR.push_back({std::vector<float>(Scaled(length + kStereoSpread, sampleRate), 0.0f)});
    }
    for (int length : kAllPassLengths) {
        m_PassL.push_back({std::vector<float>(Scaled(length, sampleRate), 0.0f)});
        m_PassR.push_back({std::vector<float>(Scaled(length + kStereoSpread, sampleRate), 0.0f)});
    }
}

// The store is a one-pole low-pass in the feedback path, so high frequencies die away faster on
// each round. Feedback must stay below 1 for the tail to decay.
float Reverb::RunComb(Comb& c, float in, float feedback, float damping)
{
    const float out = c.line[c.pos];
    c.store = out * (1.0f - damping) + c.store * damping;
    c.line[c.pos] = in + c.store * feedback;
    if (++c.pos == c.line.size())
        c.pos = 0;
    return out;
}

// A single 1 comes out as -1 at once, then as 1, 0.5, 0.25 at intervals of the line length.
float Reverb::RunAllPass(AllPass& a, float in)
{
    const float delayed = a.line[a.pos];
    const float out = delayed - in;
    a.line[a.pos] = in + delayed * 0.5f;
    if (++a.pos == a.line.size())
        a.pos = 0;
    return out;
}

void Reverb::Process(float in, float& outLeft, float& outRight)
{
    const float delayed = m_PreDelay[m_PrePos];
    m_PreDelay[m_PrePos] = in;
    if (++m_PrePos == m_PreDelay.size())
        m_PrePos = 0;

    const float input = delayed * 0.015f;  // the combs sum eight strong echoes
    const auto feedback = static_cast<float>(m_Params.roomSize);
    const auto damping = static_cast<float>(m_Params.damping);
    float left = 0, right = 0;
    for (size_t i = 0; i < m_CombsL.size(); ++i) {
        left += RunComb(m_CombsL[i], input, feedback, damping);
        right += RunComb(m_CombsR[i], input, feedback, damping);
    }
    for (size_t i = 0; i < m_PassL.size(); ++i) {
        left = RunAllPass(m_PassL[i], left);
        right = RunAllPass(m_PassR[i], right);
    }
    // Only the reverberated signal is returned, so a caller who wants the dry sound must mix it
    // in.
    outLeft = left;
    outRight = right;
}

// The delay is rounded to the nearest sample and is at least one, since Process reads the line at
// once.
Echo::Echo(double sampleRate, double seconds, double feedback, double toneHz)
    : m_Line(std::max<size_t>(1, static_cast<size_t>(seconds * sampleRate + 0.5)), 0.0f),
      m_Feedback(feedback),
      m_LpCoef(std::exp(-2.0 * M_PI * toneHz / sampleRate))
{
}

float Echo::Process(float in)
{
    const float out = m_Line[m_Pos];
    // Filtering applies only to what is fed back: the first echo returns unchanged, and each later
    // one is duller.
    m_Lp = out + (m_Lp - out) * m_LpCoef;
    m_Line[m_Pos] = static_cast<float>(in + m_Lp * m_Feedback);
    if (++m_Pos == m_Line.size())
        m_Pos = 0;
    return out;
}

// The attack and release times must be positive. In each such time the envelope closes about 63%
// of its gap to a steady level.
Compressor::Compressor(double sampleRate, double thresholdDb, double ratio, double attack, double release,
                       double makeupDb)
    : m_Threshold(thresholdDb),
      m_Ratio(ratio),
      m_AttackCoef(std::exp(-1.0 / (attack * sampleRate))),
      m_ReleaseCoef(std::exp(-1.0 / (release * sampleRate))),
      m_Makeup(std::pow(10.0, makeupDb / 20.0))
{
}

void Compressor::Process(float& left, float& right)
{
    // One level for both sides gives them the same gain, so the stereo balance does not shift.
    const double level = std::max(std::fabs(left), std::fabs(right));
    const double coef = level > m_Env ? m_AttackCoef : m_ReleaseCoef;
    m_Env = level + (m_Env - level) * coef;
    const double db = 20.0 * std::log10(std::max(m_Env, 1e-6));
    double gainDb = 0.0;
    if (db > m_Threshold)
        gainDb = (m_Threshold - db) * (1.0 - 1.0 / m_Ratio);
    const double gain = std::pow(10.0, gainDb / 20.0) * m_Makeup;
    left = static_cast<float>(left * gain);
    right = static_cast<float>(right * gain);
}

}  // namespace soundgen
