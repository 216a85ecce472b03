#pragma once
// Phase-accumulating oscillators. Saw and pulse are band-limited with polyBLEP so high notes do not alias.
#include <cmath>

namespace soundgen {

enum class Wave { Sine, Saw, Square, Triangle };

// sin(2 pi cycles) to within about 0.1 % (harmonics near -60 dB) at a fraction of std::sin's cost: the
// synthesiser evaluates tens of millions of them.
inline float FastSine(double cycles)
{
    const double x = cycles - std::floor(cycles + 0.5);  // -0.5 .. 0.5
    const double y = 8.0 * x - 16.0 * x * std::fabs(x);
    return static_cast<float>(0.225 * (y * std::fabs(y) - y) + y);
}

class Oscillator {
public:
    explicit Oscillator(double phase = 0.0) : m_Phase(phase - std::floor(phase)) {}

    // One sample at the given frequency; pulseWidth is the high share of a square.
    float Next(Wave wave, double frequency, double sampleRate, double pulseWidth = 0.5)
    {
        const double dt = std::fabs(frequency) / sampleRate;
        const double t = m_Phase;
        m_Phase += dt;
        while (m_Phase >= 1.0)
            m_Phase -= 1.0;
        switch (wave) {
        case Wave::Sine: return FastSine(t);
        case Wave::Saw: return static_cast<float>(2.0 * t - 1.0 - PolyBlep(t, dt));
        case Wave::Square: return Square(t, dt, pulseWidth);
        case Wave::Triangle: return static_cast<float>(t < 0.5 ? 4.0 * t - 1.0 : 3.0 - 4.0 * t);
        }
        return 0.0f;
    }
    double Phase() const { return m_Phase; }

private:
    // Correction around a step of the naive wave, t the phase since the step, dt the phase step per sample.
    static double PolyBlep(double t, double dt)
    {
        if (t < dt) {
            t /= dt;
            return t + t - t * t - 1.0;
        }
        if (t > 1.0 - dt) {
            t = (t - 1.0) / dt;
            return t * t + t + t + 1.0;
        }
        return 0.0;
    }
    static float Square(double t, double dt, double pulseWidth)
    {
        double out = t < pulseWidth ? 1.0 : -1.0;
        out += PolyBlep(t, dt);
        double down = t - pulseWidth;
        if (down < 0)
            down += 1.0;
        out -= PolyBlep(down, dt);
        return static_cast<float>(out + 2.0 * pulseWidth - 1.0);  // no DC for narrow pulses
    }

    double m_Phase;
};

inline double MidiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }
inline double Cents(double cents) { return std::pow(2.0, cents / 1200.0); }

}  // namespace soundgen
