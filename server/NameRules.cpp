/*
 * Decides which names are accepted and reduces them to a key for comparison. IsValidName and
 * NameKey both walk the text with DecodeUtf8; the first tests each code point against IsForbidden
 * and IsInvisible, the second folds it and writes it back with AppendUtf8. No locale or shared
 * state is involved, so a name gives the same key everywhere. A change to Fold changes keys, and
 * ones made earlier may no longer match.
 */
#include "server/NameRules.h"

namespace mg::server {

// Needs pos inside the text. On failure pos and out stay unchanged, so the caller must stop or
// step over the byte itself. Example: E2 82 AC has a lead for two more bytes and starts with 0x02;
// adding six bits from each gives 0x82, then 0x20AC.
bool DecodeUtf8(std::string_view text, std::size_t& pos, char32_t& out)
{
    const auto lead = static_cast<unsigned char>(text[pos]);
    int extra = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
        out = lead;
        ++pos;
        return true;
    }
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        cp = lead & 0x07;
    } else {
        // A continuation byte in lead position, or 0xF8 and above.
        return false;
    }
    // The sum is the index of the last byte needed, so a sequence cut off by the end of the text
    // is refused before it is read.
    if (pos + static_cast<std::size_t>(extra) >= text.size())
        return false;
    for (int i = 1; i <= extra; ++i) {
        const auto c = static_cast<unsigned char>(text[pos + i]);
        if ((c & 0xC0) != 0x80)
            return false;
        cp = (cp << 6) | (c & 0x3F);
    }
    static constexpr char32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
    // Each length has a smallest value it may carry: C0 AF would decode to 0x2F, below 0x80, and
    // is refused. Without this, one character could be spelled in several ways and slip past
    // comparisons on bytes.
    if (cp < kMinimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return false;
    out = cp;
    pos += static_cast<std::size_t>(extra) + 1;
    return true;
}

// Does no checking: cp must be a valid code point, such as one from DecodeUtf8.
void AppendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

namespace {

// Characters that break rows, reorder the text around the name on the board (bidirectional
// overrides and isolates), or have no agreed look (private use, noncharacters).
bool IsForbidden(char32_t cp)
{
    // The last test catches the final two code points of every plane: 0x1FFFE and 0x1FFFF both
    // give 0xFFFE under the mask.
    return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == U'|' || cp == U'!' || cp == 0x2028 || cp == 0x2029 ||
           (cp >= 0x202A && cp <= 0x202E) || (cp >= 0x2066 && cp <= 0x2069) || (cp >= 0xE000 && cp <= 0xF8FF) ||
           cp >= 0xF0000 || (cp >= 0xFDD0 && cp <= 0xFDEF) || (cp & 0xFFFE) == 0xFFFE;
}

// Spaces, zero-width and direction marks, joiners, variation selectors, tags and combining marks:
// a name needs at least one character besides these to be seen at all.
bool IsInvisible(char32_t cp)
{
    return cp == U' ' || cp == 0xA0 || cp == 0x3000 || (cp >= 0x2000 && cp <= 0x200F) ||
           (cp >= 0x2060 && cp <= 0x2064) || cp == 0xFEFF || cp == 0x180E || cp == 0x115F || cp == 0x1160 ||
           cp == 0x3164 || cp == 0xFFA0 || (cp >= 0x0300 && cp <= 0x036F) || (cp >= 0x1AB0 && cp <= 0x1AFF) ||
           (cp >= 0x1DC0 && cp <= 0x1DFF) || (cp >= 0x20D0 && cp <= 0x20FF) || (cp >= 0xFE00 && cp <= 0xFE0F) ||
           (cp >= 0xFE20 && cp <= 0xFE2F) || (cp >= 0xE0000 && cp <= 0xE01EF);
}

// Maps one code point to one code point, leaving lower case and anything outside the listed ranges
// as it is.
char32_t Fold(char32_t cp)
{
    if (cp >= U'A' && cp <= U'Z')
        return cp + 0x20;
    if (cp < 0x80)
        return cp;
    // 0xD7 is the multiplication sign, which sits among the capitals but has no lower case.
    if (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7)
        return cp + 0x20;
    // Capitals are even here and their small letters follow: 0x100 becomes 0x101, and 0x101 stays.
    // The gap at 0x130 and 0x131 leaves out the dotted and dotless i, which are not such a pair.
    if ((cp >= 0x100 && cp <= 0x12F) || (cp >= 0x132 && cp <= 0x137) || (cp >= 0x14A && cp <= 0x177))
        return cp | 1;
    // Here the capitals are odd instead: 0x139 becomes 0x13A, and 0x13A stays.
    if ((cp >= 0x139 && cp <= 0x148) || (cp >= 0x179 && cp <= 0x17E))
        return (cp & 1) ? cp + 1 : cp;
    if (cp == 0x178)
        return 0xFF;
    if (cp >= 0x391 && cp <= 0x3A9 && cp != 0x3A2)
        return cp + 0x20;
    if (cp == 0x386)
        return 0x3AC;
    if (cp >= 0x388 && cp <= 0x38A)
        return cp + 0x25;
    if (cp == 0x38C)
        return 0x3CC;
    if (cp == 0x38E || cp == 0x38F)
        return cp + 0x3F;
    // Capital sigma folds to 0x3C3 as well, so all three forms of the letter share a key.
    if (cp == 0x3C2)  // final sigma
        return 0x3C3;
    if (cp >= 0x410 && cp <= 0x42F)
        return cp + 0x20;
    if (cp >= 0x400 && cp <= 0x40F)
        return cp + 0x50;
    if (cp >= 0xFF21 && cp <= 0xFF3A)
        return cp + 0x20;
    return cp;
}

}  // namespace

// An empty name fails because nothing visible was seen. The limit counts code points, not bytes,
// so 16 characters can take up to 64 bytes, and combining marks count too.
bool IsValidName(std::string_view name)
{
    std::size_t pos = 0, count = 0;
    bool visible = false;
    while (pos < name.size()) {
        char32_t cp = 0;
        if (!DecodeUtf8(name, pos, cp) || IsForbidden(cp))
            return false;
        visible = visible || !IsInvisible(cp);
        if (++count > NameRules::MAX_CHARACTERS)
            return false;
    }
    return visible;
}

std::string NameKey(std::string_view name)
{
    std::string key;
    std::size_t pos = 0;
    while (pos < name.size()) {
        char32_t cp = 0;
        if (!DecodeUtf8(name, pos, cp)) {
            key += name[pos++];  // not reached for valid names; keep the byte rather than lose it
            continue;
        }
        AppendUtf8(key, Fold(cp));
    }
    return key;
}

}  // namespace mg::server
