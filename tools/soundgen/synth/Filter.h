#pragma once
// Filters: biquads after the RBJ cookbook for fixed shaping, and a state-variable filter (topology-preserving
// form) for cutoffs that move while a note plays.
#include <algorithm>
#include <cmath>

namespace soundgen {

enum class FilterType { LowPass, HighPass, BandPass, Peak, LowShelf, HighShelf };

class Biquad {
public:
    Biquad() = default;
    Biquad(FilterType type, double frequency, double q, double sampleRate, double gainDb = 0.0)
    {
        Set(type, frequency, q, sampleRate, gainDb);
    }

    // BandPass has 0 dB at its centre; gainDb is used by Peak and the shelves.
    void Set(FilterType type, double frequency, double q, double sampleRate, double gainDb = 0.0);
    float Process(float x)
    {
        const double y = m_B0 * x + m_Z1;
        m_Z1 = m_B1 * x - m_A1 * y + m_Z2;
        m_Z2 = m_B2 * x - m_A2 * y;
        return static_cast<float>(y);
    }
    void Reset() { m_Z1 = m_Z2 = 0.0; }
    // Gain of the filter at a frequency (1 = unchanged).
    double Magnitude(double frequency, double sampleRate) const;

private:
    double m_B0 = 1, m_B1 = 0, m_B2 = 0, m_A1 = 0, m_A2 = 0;
    double m_Z1 = 0, m_Z2 = 0;
};

class Svf {
public:
    struct Out {
        float low, band, high;
    };
    void SetCutoff(double frequency, double q, double sampleRate)
    {
        frequency = std::clamp(frequency, 10.0, sampleRate * 0.45);
        m_G = std::tan(M_PI * frequency / sampleRate);
        m_K = 1.0 / q;
        m_A1 = 1.0 / (1.0 + m_G * (m_G + m_K));
        m_A2 = m_G * m_A1;
        m_A3 = m_G * m_A2;
    }
    Out Process(float x)
    {
        const double v3 = x - m_Ic2;
        const double v1 = m_A1 * m_Ic1 + m_A2 * v3;
        const double v2 = m_Ic2 + m_A2 * m_Ic1 + m_A3 * v3;
        m_Ic1 = 2.0 * v1 - m_Ic1;
        m_Ic2 = 2.0 * v2 - m_Ic2;
        return {static_cast<float>(v2), static_cast<float>(v1), static_cast<float>(x - m_K * v1 - v2)};
    }

private:
    double m_G = 0, m_K = 1, m_A1 = 0, m_A2 = 0, m_A3 = 0;
    double m_Ic1 = 0, m_Ic2 = 0;
};

// Two biquads in series: a 24 dB/octave Butterworth-like slope.
class Biquad4 {
public:
    Biquad4() = default;
    Biquad4(FilterType type, double frequency, double sampleRate)
        : m_A(type, frequency, 0.5412, sampleRate), m_B(type, frequency, 1.3066, sampleRate)
    {
    }
    float Process(float x) { return m_B.Process(m_A.Process(x)); }

private:
    Biquad m_A, m_B;
};

}  // namespace soundgen
