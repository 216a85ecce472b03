/*
 * Converts between bytes and Base64 text, three bytes to four characters through one 24-bit value.
 * The decoder uses a reverse table derived from the encoder's alphabet at compile time, so the two
 * cannot drift apart.
 */
#include "core/Base64.h"

#include <array>
#include <cstdint>

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int8_t, 256> MakeReverse()
{
    std::array<int8_t, 256> r{};
    // -1 marks a character outside the alphabet; 0 would not do, as it is the value of 'A'.
    r.fill(-1);
    for (int i = 0; i < 64; ++i)
        r[static_cast<uint8_t>(kAlphabet[i])] = static_cast<int8_t>(i);
    return r;
}
constexpr std::array<int8_t, 256> kReverse = MakeReverse();
}  // namespace

std::string Base64Encode(std::string_view bytes)
{
    std::string out;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        uint32_t v = static_cast<uint8_t>(bytes[i]) << 16 | static_cast<uint8_t>(bytes[i + 1]) << 8 |
                     static_cast<uint8_t>(bytes[i + 2]);
        out += kAlphabet[v >> 18];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    const size_t rest = bytes.size() - i;
    // One or two bytes remain, and the missing ones count as zero bits: "M" becomes "TQ==" and
    // "Ma" becomes "TWE=".
    if (rest > 0) {
        uint32_t v = static_cast<uint8_t>(bytes[i]) << 16;
        if (rest == 2)
            v |= static_cast<uint8_t>(bytes[i + 1]) << 8;
        out += kAlphabet[v >> 18];
        out += kAlphabet[(v >> 12) & 63];
        out += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

// On false, the output may already hold the groups decoded before the bad one, so use it only on
// true.
bool Base64Decode(std::string_view text, std::string& bytes)
{
    bytes.clear();
    if (text.size() % 4 != 0)
        return false;
    bytes.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        int pad = 0;
        // Padding is recognised only at the end of the last group. Any other "=" goes through the
        // reverse table, gets -1 and is refused.
        if (last && text[i + 3] == '=')
            pad = text[i + 2] == '=' ? 2 : 1;
        uint32_t v = 0;
        for (int k = 0; k < 4; ++k) {
            int8_t d = k >= 4 - pad ? 0 : kReverse[static_cast<uint8_t>(text[i + static_cast<size_t>(k)])];
            if (d < 0)
                return false;
            v = v << 6 | static_cast<uint32_t>(d);
        }
        // Bits the padding drops must be zero, or two texts would decode alike.
        if ((pad == 1 && (v & 0xFF) != 0) || (pad == 2 && (v & 0xFFFF) != 0))
            return false;
        bytes += static_cast<char>(v >> 16);
        if (pad < 2)
            bytes += static_cast<char>((v >> 8) & 0xFF);
        if (pad < 1)
            bytes += static_cast<char>(v & 0xFF);
    }
    return true;
}
