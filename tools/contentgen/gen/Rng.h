#pragma once
// A small deterministic generator for content: the same seed always furnishes the same world.
#include <algorithm>
#include <cstdint>

namespace mg::content {

class Rng {
public:
    explicit Rng(uint32_t seed) : m_State(seed * 2654435761u + 12345u) {}
    // In [0, 1).
    float Next()
    {
        m_State ^= m_State << 13;
        m_State ^= m_State >> 17;
        m_State ^= m_State << 5;
        return float(m_State & 0xffffff) / float(0x1000000);
    }
    float Range(float a, float b) { return a + (b - a) * Next(); }
    // 0 .. n - 1.
    int Int(int n) { return std::min(n - 1, int(Next() * float(n))); }

private:
    uint32_t m_State;
};

}  // namespace mg::content
