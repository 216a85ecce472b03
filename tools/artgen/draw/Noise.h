#pragma once
// Seeded randomness for scenery: the same seed always paints the same picture.
#include <cstdint>

namespace mg::art {

class Rng {
public:
    explicit Rng(uint64_t seed) : m_State(seed) {}
    uint64_t Next();
    float Float();  // [0, 1)
    float Range(float lo, float hi) { return lo + (hi - lo) * Float(); }
    int Int(int lo, int hi);  // lo..hi-1

private:
    uint64_t m_State;
};

// Smooth value noise in [-1, 1], and its sum over octaves (each half the size and weight).
float Noise1(float x, uint32_t seed);
float Fbm1(float x, uint32_t seed, int octaves);
float Noise2(float x, float y, uint32_t seed);
float Fbm2(float x, float y, uint32_t seed, int octaves);

}  // namespace mg::art
