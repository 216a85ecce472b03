/*
 * Turns a filter type, frequency, q and gain into the five coefficients of a second-order filter,
 * and computes the response those coefficients give. Set must come before Magnitude for the answer
 * to describe the wanted filter. Set writes coefficients only.
 */
#include "tools/soundgen/synth/Filter.h"

#include <complex>

namespace soundgen {

void Biquad::Set(FilterType type, double frequency, double q, double sampleRate, double gainDb)
{
    // Stays above zero and below half the sample rate, where sin(w0) would vanish and the filter
    // degenerate. At 44.1 kHz the top is 21609 Hz.
    frequency = std::clamp(frequency, 1.0, sampleRate * 0.49);
    const double w0 = 2.0 * M_PI * frequency / sampleRate;
    const double cw = std::cos(w0), sw = std::sin(w0);
    // A larger q gives a smaller alpha and a narrower resonance; q must not be 0.
    const double alpha = sw / (2.0 * q);
    // Dividing by 40 gives the square root of the linear gain, because the peak and shelf formulas
    // apply it twice. The other types ignore gainDb.
    const double a = std::pow(10.0, gainDb / 40.0);
    double b0 = 1, b1 = 0, b2 = 0, a0 = 1, a1 = 0, a2 = 0;
    switch (type) {
    case FilterType::LowPass:
        b0 = (1 - cw) / 2, b1 = 1 - cw, b2 = (1 - cw) / 2;
        a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
        break;
    case FilterType::HighPass:
        b0 = (1 + cw) / 2, b1 = -(1 + cw), b2 = (1 + cw) / 2;
        a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
        break;
    case FilterType::BandPass:
        b0 = alpha, b1 = 0, b2 = -alpha;
        a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
        break;
    case FilterType::Peak:
        b0 = 1 + alpha * a, b1 = -2 * cw, b2 = 1 - alpha * a;
        a0 = 1 + alpha / a, a1 = -2 * cw, a2 = 1 - alpha / a;
        break;
    case FilterType::LowShelf: {
        const double s = 2 * std::sqrt(a) * alpha;
        b0 = a * ((a + 1) - (a - 1) * cw + s), b1 = 2 * a * ((a - 1) - (a + 1) * cw),
        b2 = a * ((a + 1) - (a - 1) * cw - s);
        a0 = (a + 1) + (a - 1) * cw + s, a1 = -2 * ((a - 1) + (a + 1) * cw), a2 = (a + 1) + (a - 1) * cw - s;
        break;
    }
    case FilterType::HighShelf: {
        const double s = 2 * std::sqrt(a) * alpha;
        b0 = a * ((a + 1) + (a - 1) * cw + s), b1 = -2 * a * ((a - 1) + (a + 1) * cw),
        b2 = a * ((a + 1) + (a - 1) * cw - s);
        a0 = (a + 1) - (a - 1) * cw + s, a1 = 2 * ((a - 1) - (a + 1) * cw), a2 = (a + 1) - (a - 1) * cw - s;
        break;
    }
    }
    // Scaling by a0 makes the leading denominator coefficient 1, which Magnitude relies on.
    m_B0 = b0 / a0, m_B1 = b1 / a0, m_B2 = b2 / a0, m_A1 = a1 / a0, m_A2 = a2 / a0;
}

// Returns linear gain, not dB. Pass the sample rate used in Set, or the frequency axis is off.
double Biquad::Magnitude(double frequency, double sampleRate) const
{
    const std::complex<double> z1 = std::polar(1.0, -2.0 * M_PI * frequency / sampleRate);
    const std::complex<double> z2 = z1 * z1;
    return std::abs((m_B0 + m_B1 * z1 + m_B2 * z2) / (1.0 + m_A1 * z1 + m_A2 * z2));
}

}  // namespace soundgen
