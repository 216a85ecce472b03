/*
 * Packs bytes into a zlib stream that holds a single block in the fixed Huffman codes.
 * ZlibCompress walks the input once and looks up in a hash table the last place where the same
 * four bytes seemed to occur. From there it writes either a back reference through Match or one
 * literal through Symbol. Both go through one BitWriter, which appends whole bytes to the output
 * and holds the rest until Flush. The checksum comes last, once the bits are flushed to a byte
 * boundary.
 */
#include "tools/artgen/draw/Deflate.h"

#include <algorithm>

namespace mg::art {

namespace {

// The format allows matches of 3, but Hash reads four bytes, so a position is looked up only when
// four bytes remain.
constexpr int kWindow = 32768, kMinMatch = 4, kMaxMatch = 258, kHashBits = 16;

class BitWriter {
public:
    explicit BitWriter(std::vector<uint8_t>& out) : m_Out(out) {}
    // Writes the low `count` bits of `bits`, first bit first.
    void Put(uint32_t bits, int count)
    {
        // Fewer than 8 bits are left pending between calls, so 32 more always fit in the 64-bit
        // buffer.
        m_Bits |= uint64_t(bits) << m_Count;
        m_Count += count;
        while (m_Count >= 8) {
            m_Out.push_back(uint8_t(m_Bits));
            m_Bits >>= 8;
            m_Count -= 8;
        }
    }
    // Huffman codes go most significant bit first.
    void Code(uint32_t code, int length)
    {
        // Put sends the low bit first, so the code is mirrored: 0b0011000 of length 7 goes in as
        // 0b0001100.
        uint32_t reversed = 0;
        for (int i = 0; i < length; ++i)
            reversed |= ((code >> i) & 1u) << (length - 1 - i);
        Put(reversed, length);
    }
    void Flush()
    {
        if (m_Count > 0)
            Put(0, 8 - m_Count);
    }

private:
    std::vector<uint8_t>& m_Out;
    uint64_t m_Bits = 0;
    int m_Count = 0;
};

// Writes a literal (0..255), the end mark (256) or a length symbol (257 and up). Code lengths of
// 7, 8 and 9 bits belong to fixed ranges that the decoder knows, so no table is sent.
void Symbol(BitWriter& w, int s)
{
    if (s < 144)
        w.Code(0x30u + uint32_t(s), 8);
    else if (s < 256)
        w.Code(0x190u + uint32_t(s - 144), 9);
    else if (s < 280)
        w.Code(uint32_t(s - 256), 7);
    else
        w.Code(0xC0u + uint32_t(s - 280), 8);
}

void Match(BitWriter& w, int length, int distance)
{
    static constexpr int kLengthBase[] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                          31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
    static constexpr int kLengthExtra[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
    static constexpr int kDistBase[] = {1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
                                        193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
    static constexpr int kDistExtra[] = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
    // Finds the largest base not above the length and sends the remainder as extra bits. Length 14
    // stops at base 13 (index 9), giving symbol 266 and one extra bit set to 1. Length 258 has an
    // entry of its own with no extra bits.
    int li = 28;
    while (kLengthBase[li] > length)
        --li;
    Symbol(w, 257 + li);
    w.Put(uint32_t(length - kLengthBase[li]), kLengthExtra[li]);
    int di = 29;
    while (kDistBase[di] > distance)
        --di;
    w.Code(uint32_t(di), 5);
    w.Put(uint32_t(distance - kDistBase[di]), kDistExtra[di]);
}

uint32_t Hash(const uint8_t* p)
{
    const uint32_t v = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    return (v * 2654435761u) >> (32 - kHashBits);
}

uint32_t Adler32(std::span<const uint8_t> data)
{
    uint32_t a = 1, b = 0;
    for (size_t i = 0; i < data.size();) {
        // 5552 is the longest run of bytes for which `b` cannot overflow 32 bits before the
        // modulo.
        const size_t end = std::min(data.size(), i + 5552);
        for (; i < end; ++i) {
            a += data[i];
            b += a;
        }
        a %= 65521u;
        b %= 65521u;
    }
    return (b << 16) | a;
}

}  // namespace

std::vector<uint8_t> ZlibCompress(std::span<const uint8_t> data)
{
    std::vector<uint8_t> out{0x78, 0x01};
    out.reserve(data.size() / 2 + 64);
    BitWriter w(out);
    w.Put(1, 1);  // the final block
    w.Put(1, 2);  // fixed Huffman codes
    // The start value marks an unused slot: it is negative and further back than the window
    // reaches.
    std::vector<int32_t> head(size_t(1) << kHashBits, -kWindow - 1);
    const int n = int(data.size());
    int i = 0;
    while (i < n) {
        int length = 0, distance = 0;
        if (i + kMinMatch <= n) {
            const uint32_t h = Hash(&data[size_t(i)]);
            const int candidate = head[h];
            head[h] = i;
            if (i - candidate <= kWindow && candidate >= 0) {
                const int limit = std::min(kMaxMatch, n - i);
                // The match may run past `i` into bytes it is itself producing; that is how a run
                // of equal bytes becomes one match at distance 1.
                while (length < limit && data[size_t(candidate + length)] == data[size_t(i + length)])
                    ++length;
                distance = i - candidate;
            }
        }
        // Different bytes can share a hash, so the compared length decides, not the table hit.
        if (length >= kMinMatch) {
            Match(w, length, distance);
            // Remember a few positions inside the match so later data can refer to them.
            for (int k = 1; k < length && i + k + kMinMatch <= n; k += 3)
                head[Hash(&data[size_t(i + k)])] = i + k;
            i += length;
        } else {
            Symbol(w, data[size_t(i)]);
            ++i;
        }
    }
    // 256 ends the block; without it a decoder would read on into the checksum.
    Symbol(w, 256);
    w.Flush();
    const uint32_t adler = Adler32(data);
    // zlib stores the checksum with its high byte first.
    for (int shift : {24, 16, 8, 0})
        out.push_back(uint8_t(adler >> shift));
    return out;
}

}  // namespace mg::art
