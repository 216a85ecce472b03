#pragma once
// FNV-1a, 64 bits: fingerprints of navigation input and of cache file contents.
#include <cstddef>
#include <cstdint>

namespace mg {

class NavHash {
public:
    void Add(const void* data, size_t size)
    {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) {
            m_Hash ^= p[i];
            m_Hash *= 0x100000001b3ull;
        }
    }
    template <class T>
    void Add(const T& value)
    {
        Add(&value, sizeof(T));
    }
    // Never 0, which Load takes as "any input".
    uint64_t Value() const { return m_Hash ? m_Hash : 1; }

private:
    uint64_t m_Hash = 0xcbf29ce484222325ull;
};

}  // namespace mg
