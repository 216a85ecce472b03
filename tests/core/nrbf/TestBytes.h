/*
 * Supplies the reader tests with input, either loaded from sample files or built byte by byte.
 * Bytes appends to one vector, and its methods return the object itself, so calls chain in stream
 * order; the record helpers are built on U8, I32 and Lps. Nothing is validated, which lets tests
 * write broken streams on purpose.
 */
#pragma once
// Small helpers for building and loading NRBF byte streams in tests.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace nrbftest {

// The third-party sample streams are not copied into the project; they sit beside it (found at
// configure time, empty when absent).
inline std::string SampleDir() { return MG_NRBF_SAMPLES; }

// A macro because GTEST_SKIP returns from the function it stands in; inside a helper, it would
// leave the helper and the test would carry on.
#define NRBF_REQUIRE_SAMPLES()                                                               \
    do {                                                                                     \
        if (nrbftest::SampleDir().empty())                                                   \
            GTEST_SKIP() << "the NRBF sample streams (shared/nrbf-samples) are not present"; \
    } while (0)

// The name is appended directly, so the directory must end in a separator. A missing file records
// a failure but still returns, with an empty vector.
inline std::vector<uint8_t> LoadSample(const std::string& name)
{
    std::ifstream in(SampleDir() + name, std::ios::binary);
    if (!in)
        ADD_FAILURE() << "sample stream not found: " << SampleDir() << name;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::vector<uint8_t> FromHex(std::string_view hex)
{
    std::vector<uint8_t> out;
    // Holds the first digit of a pair, or -1 between pairs: "4a" gives 4 * 16 + 10 = 74.
    int hi = -1;
    for (char c : hex) {
        int v = -1;
        if (c >= '0' && c <= '9')
            v = c - '0';
        else if (c >= 'a' && c <= 'f')
            v = c - 'a' + 10;
        if (v < 0)
            continue;
        if (hi < 0) {
            hi = v;
        } else {
            out.push_back(static_cast<uint8_t>(hi * 16 + v));
            hi = -1;
        }
    }
    return out;
}

// Hand-assembled streams: Bytes().Header().Library(2, "L").U8(6).I32(1).Lps("x").End()
struct Bytes {
    std::vector<uint8_t> b;

    Bytes& U8(int v)
    {
        b.push_back(static_cast<uint8_t>(v));
        return *this;
    }
    Bytes& I32(int32_t v)
    {
        // Lowest byte first; the unsigned cast keeps the shifts well defined for negative values.
        for (int i = 0; i < 4; ++i)
            b.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
        return *this;
    }
    Bytes& Lps(std::string_view s)
    {
        uint32_t n = static_cast<uint32_t>(s.size());
        // Seven bits per byte, lowest first, with the top bit set while more follow: 200 becomes
        // 0xC8 0x01. An empty string still writes one zero.
        do {
            uint8_t x = n & 0x7F;
            n >>= 7;
            U8(n ? (x | 0x80) : x);
        } while (n);
        b.insert(b.end(), s.begin(), s.end());
        return *this;
    }
    Bytes& Raw(std::initializer_list<int> bytes)
    {
        for (int v : bytes)
            U8(v);
        return *this;
    }
    Bytes& Header(int32_t root = 1) { return U8(0).I32(root).I32(-1).I32(1).I32(0); }
    Bytes& Library(int32_t id, std::string_view name = "L") { return U8(12).I32(id).Lps(name); }
    // ClassWithMembersAndTypes whose members share one kind: 1 String, 2 Object, or 0 Primitive
    // with the given primitive code.
    Bytes& ClassOf(int32_t id, std::string_view name, std::initializer_list<std::string_view> members, int kind,
                   int primitive = 8, int32_t library = 2)
    {
        U8(5).I32(id).Lps(name).I32(static_cast<int32_t>(members.size()));
        for (std::string_view m : members)
            Lps(m);
        for (size_t i = 0; i < members.size(); ++i)
            U8(kind);
        // Type codes follow after all the kinds, not beside each one.
        if (kind == 0 || kind == 7)
            for (size_t i = 0; i < members.size(); ++i)
                U8(primitive);
        return I32(library);
    }
    Bytes& End() { return U8(11); }
};

}  // namespace nrbftest
