/*
 * Produces repeatable random numbers and smooth noise from seeds. Rng advances a state with every
 * draw, so its results depend on the order of calls. The noise functions keep no state: Noise2
 * blends hashed values at the four surrounding grid corners, and Fbm2 sums octaves of it.
 */
#include "tools/artgen/draw/Noise.h"

#include <cmath>

namespace mg::art {

uint64_t Rng::Next()
{
    // splitmix64
    uint64_t z = (m_State += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// The top 24 bits fit a float exactly, so rounding can never reach 1.
float Rng::Float() { return float(Next() >> 40) / float(1ull << 24); }

// An empty range returns `lo` without drawing, so the sequence does not advance.
int Rng::Int(int lo, int hi) { return hi <= lo ? lo : lo + int(Next() % uint64_t(hi - lo)); }

namespace {

float Lattice(int32_t x, int32_t y, uint32_t seed)
{
    uint32_t h = uint32_t(x) * 0x8DA6B343u ^ uint32_t(y) * 0xD8163841u ^ seed * 0xCB1AB31Fu;
    h ^= h >> 13;
    h *= 0x5BD1E995u;
    h ^= h >> 15;
    return float(h & 0xFFFFFF) / float(0x7FFFFF) - 1.0f;
}

// The slope is zero at 0 and 1, so neighbouring cells join without a crease.
float Smooth(float t) { return t * t * (3 - 2 * t); }

}  // namespace

float Noise1(float x, uint32_t seed) { return Noise2(x, 0.5f, seed); }

float Noise2(float x, float y, uint32_t seed)
{
    // Floor keeps the cells continuous across zero, where truncation would fold -0.5 into cell 0.
    const float fx = std::floor(x), fy = std::floor(y);
    const int32_t ix = int32_t(fx), iy = int32_t(fy);
    const float tx = Smooth(x - fx), ty = Smooth(y - fy);
    const float a = Lattice(ix, iy, seed), b = Lattice(ix + 1, iy, seed);
    const float c = Lattice(ix, iy + 1, seed), d = Lattice(ix + 1, iy + 1, seed);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

float Fbm1(float x, uint32_t seed, int octaves) { return Fbm2(x, 0.5f, seed, octaves); }

float Fbm2(float x, float y, uint32_t seed, int octaves)
{
    float sum = 0, amp = 0.5f, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        // Each octave has its own seed, so the layers do not repeat one pattern at different
        // sizes.
        sum += Noise2(x, y, seed + uint32_t(i) * 101u) * amp;
        norm += amp;
        x *= 2.03f;
        y *= 2.03f;
        amp *= 0.5f;
    }
    // Dividing by the weights used, 0.75 for two octaves, keeps the range independent of the
    // octave count.
    return norm > 0 ? sum / norm : 0.0f;
}

}  // namespace mg::art
