/*
 * Spreads a 64-bit seed over four state words and derives integers and floats from them through
 * Next. Every draw advances the same state, so a repeatable run needs the same order of calls as
 * well as the same seed.
 */
#include "platform/engine/Random.h"

namespace mg {
namespace {
uint64_t SplitMix(uint64_t& x)
{
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
// k must be from 1 to 63; a shift by 64 is undefined.
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Random::Seed(uint64_t seed)
{
    // SplitMix advances seed by reference, so each word gets a different value.
    for (uint64_t& s : m_State)
        s = SplitMix(seed);
}

// xoshiro256**
uint64_t Random::Next()
{
    const uint64_t result = Rotl(m_State[1] * 5, 7) * 9;
    const uint64_t t = m_State[1] << 17;
    m_State[2] ^= m_State[0];
    m_State[3] ^= m_State[1];
    m_State[1] ^= m_State[2];
    m_State[0] ^= m_State[3];
    m_State[2] ^= t;
    m_State[3] = Rotl(m_State[3], 45);
    return result;
}

int Random::Range(int min, int max)
{
    if (max <= min)
        return min;
    // Widened first, because max - min can overflow an int.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // Rejection keeps every value equally likely.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    // For a span of 6 the top few raw values are redrawn, as they would favour the low results.
    uint64_t r;
    do {
        r = Next();
    } while (r >= limit);
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(r % span));
}

float Random::Range(float min, float max)
{
    // 24 bits give every float step of [0, 1] with both ends reachable.
    const uint32_t bits = static_cast<uint32_t>(Next() >> 40);
    const float unit = static_cast<float>(bits) / static_cast<float>((1u << 24) - 1);
    return min + (max - min) * unit;
}

}  // namespace mg
