#pragma once
// Little-endian reads over untrusted bytes: every read checks what is left and reports failure
// instead of running past the end.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

namespace mg::nrbf::detail {

class ByteCursor {
public:
    explicit ByteCursor(std::span<const uint8_t> bytes) : m_Bytes(bytes) {}

    size_t Offset() const { return m_Pos; }
    size_t Left() const { return m_Bytes.size() - m_Pos; }
    // Compares n with the remainder instead of adding it to the position, so a huge n cannot wrap
    // around and pass.
    bool Has(size_t n) const { return n <= Left(); }

    bool ReadU8(uint8_t& v)
    {
        if (!Has(1))
            return false;
        v = m_Bytes[m_Pos++];
        return true;
    }

    // 1 to 8 bytes, little-endian, zero-extended.
    bool ReadFixed(size_t size, uint64_t& v)
    {
        if (!Has(size))
            return false;
        const uint8_t* p = m_Bytes.data() + m_Pos;
        m_Pos += size;
        if (std::endian::native == std::endian::little && size > 0 && Left() + size >= 8) {
            // One 8-byte load cut to size: no branch on the size.
            uint64_t word;
            std::memcpy(&word, p, sizeof word);
            v = word & (~uint64_t{0} >> (64 - 8 * size));
            return true;
        }
        v = 0;
        for (size_t i = 0; i < size; ++i)
            v |= static_cast<uint64_t>(p[i]) << (8 * i);
        return true;
    }

    bool ReadI32(int32_t& v)
    {
        uint64_t raw = 0;
        if (!ReadFixed(4, raw))
            return false;
        v = static_cast<int32_t>(static_cast<uint32_t>(raw));
        return true;
    }

    bool ReadBytes(size_t n, std::span<const uint8_t>& out)
    {
        if (!Has(n))
            return false;
        // The result is a view into the span the cursor was built on, usable only while that
        // buffer lives.
        out = m_Bytes.subspan(m_Pos, n);
        m_Pos += n;
        return true;
    }

    enum class LpsStatus { Ok, Truncated, BadPrefix };

    // LengthPrefixedString: a 7-bit varint byte count (at most 5 bytes, at most 2^31 - 1), then UTF-8,
    // left where it is: `out` views the cursor's bytes.
    LpsStatus ReadLps(std::string_view& out)
    {
        // Most strings are shorter than 128 bytes: a one-byte prefix.
        if (Has(1) && m_Bytes[m_Pos] < 0x80 && Has(1 + size_t{m_Bytes[m_Pos]})) {
            out = {reinterpret_cast<const char*>(m_Bytes.data() + m_Pos + 1), m_Bytes[m_Pos]};
            m_Pos += 1 + size_t{m_Bytes[m_Pos]};
            return LpsStatus::Ok;
        }
        uint32_t length = 0;
        for (int i = 0;; ++i) {
            uint8_t b = 0;
            if (!ReadU8(b))
                return LpsStatus::Truncated;
            if (i == 4) {
                if (b & 0xF8)
                    return LpsStatus::BadPrefix;
                length |= static_cast<uint32_t>(b) << 28;
                break;
            }
            length |= static_cast<uint32_t>(b & 0x7F) << (7 * i);
            if (!(b & 0x80))
                break;
        }
        if (!Has(length))
            return LpsStatus::Truncated;
        out = {reinterpret_cast<const char*>(m_Bytes.data() + m_Pos), length};
        m_Pos += length;
        return LpsStatus::Ok;
    }

private:
    std::span<const uint8_t> m_Bytes;
    size_t m_Pos = 0;
};

}  // namespace mg::nrbf::detail
