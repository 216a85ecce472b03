#pragma once
// A small seeded generator (SplitMix64) so every clip renders the same on every machine; the standard
// library's distributions differ between implementations.
#include <cstdint>

namespace soundgen {

class Rng {
public:
    explicit Rng(uint64_t seed = 1) : m_State(seed) {}

    uint64_t Next()
    {
        uint64_t z = (m_State += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // [0, 1)
    float Uniform() { return static_cast<float>(Next() >> 40) * (1.0f / 16777216.0f); }
    // [-1, 1)
    float Bipolar() { return Uniform() * 2.0f - 1.0f; }
    float Range(float low, float high) { return low + (high - low) * Uniform(); }

private:
    uint64_t m_State;
};

}  // namespace soundgen
