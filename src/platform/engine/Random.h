#pragma once
// The game's one random generator. Seeded (--seed), with its own arithmetic so a seed gives the same
// draws on every machine and standard library (replays depend on it).
#include <cstdint>

namespace mg {

class Random {
public:
    explicit Random(uint64_t seed = 0x9E3779B97F4A7C15ull) { Seed(seed); }

    void Seed(uint64_t seed);
    uint64_t Next();  // 64 uniform bits

    // Uniform integer in [min, max - 1]; min when max <= min.
    int Range(int min, int max);
    // Uniform float in [min, max], both ends included.
    float Range(float min, float max);
    // Uniform float in [0, 1].
    float Value() { return Range(0.0f, 1.0f); }

private:
    uint64_t m_State[4] = {};
};

}  // namespace mg
