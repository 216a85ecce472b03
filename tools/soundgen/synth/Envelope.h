#pragma once
// Amplitude envelopes evaluated in closed form at a time, so a note renders the same wherever it starts.
#include <algorithm>
#include <cmath>

namespace soundgen {

struct Adsr {
    double attack = 0.01, decay = 0.1, sustain = 0.8, release = 0.1;  // seconds; sustain is a level

    // Level at t seconds after the note starts, for a note held `held` seconds; 0 from held + release on.
    double At(double t, double held) const
    {
        if (t < 0)
            return 0.0;
        if (t >= held) {
            const double u = (t - held) / std::max(release, 1e-6);
            if (u >= 1.0)
                return 0.0;
            return Held(held) * (1.0 - u) * std::exp(-3.0 * u);
        }
        return Held(t);
    }
    double Length(double held) const { return held + release; }

private:
    double Held(double t) const
    {
        if (t < attack)
            return t / std::max(attack, 1e-6);
        const double u = (t - attack) / std::max(decay, 1e-6);
        return sustain + (1.0 - sustain) * std::exp(-4.6 * u);
    }
};

// A hit: linear attack, exponential fall with time constant `tau`.
inline double Hit(double t, double attack, double tau)
{
    if (t < 0)
        return 0.0;
    if (t < attack)
        return t / attack;
    return std::exp(-(t - attack) / tau);
}

}  // namespace soundgen
