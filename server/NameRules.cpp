/*
 * Decides which names are acceptable and derives the key by which they are compared. IsValidName
 * and NameKey both walk the text with DecodeUtf8, one code point at a time; NameKey folds each and
 * writes it back with AppendUtf8. Folding uses fixed ranges, so the locale has no influence on a
 * key.
 */
#include "server/NameRules.h"

namespace mg::server {

// pos must be inside text, as the first byte is read unchecked. On failure pos and out are
// unchanged, which lets NameKey step over a single byte. The bytes E2 82 AC give 0x20AC and move
// pos by 3.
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
        return false;
    }
    // pos + extra is the index of the last byte needed, so this catches a sequence cut off by the
    // end of the text.
    if (pos + static_cast<std::size_t>(extra) >= text.size())
        return false;
    for (int i = 1; i <= extra; ++i) {
        const auto c = static_cast<unsigned char>(text[pos + i]);
        if ((c & 0xC0) != 0x80)
            return false;
        cp = (cp << 6) | (c & 0x3F);
    }
    // Smallest code point for each count of extra bytes. It refuses overlong forms: C1 81 would
    // decode to 0x41, a second spelling of 'A'. Surrogates are refused as well.
    static constexpr char32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMinimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return false;
    out = cp;
    pos += static_cast<std::size_t>(extra) + 1;
    return true;
}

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

// '|' and '!' separate the fields of replies and rank rows, so a name must not contain them.
bool IsForbidden(char32_t cp)
{
    return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == U'|' || cp == U'!' || cp == 0x2028 ||
           cp == 0x2029;
}

// Blanks are allowed within a name; only a name made of nothing else is refused.
bool IsBlank(char32_t cp)
{
    return cp == U' ' || cp == 0xA0 || cp == 0x3000 || (cp >= 0x2000 && cp <= 0x200B) || cp == 0xFEFF;
}

char32_t Fold(char32_t cp)
{
    if (cp >= U'A' && cp <= U'Z')
        return cp + 0x20;
    if (cp < 0x80)
        return cp;
    // 0xD7 is the multiplication sign, which sits among the capitals and has no small form.
    if (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7)
        return cp + 0x20;
    // In these ranges capitals are even and the small letter follows, so 0x100 becomes 0x101 and
    // 0x101 stays.
    if ((cp >= 0x100 && cp <= 0x12F) || (cp >= 0x132 && cp <= 0x137) || (cp >= 0x14A && cp <= 0x177))
        return cp | 1;
    // Here capitals are odd instead: 0x139 becomes 0x13A, and even values stay.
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
    // Both small sigmas must give one key, the same that capital sigma gets above.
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

bool IsValidName(std::string_view name)
{
    std::size_t pos = 0, count = 0;
    bool blank = true;
    while (pos < name.size()) {
        char32_t cp = 0;
        if (!DecodeUtf8(name, pos, cp) || IsForbidden(cp))
            return false;
        if (!IsBlank(cp))
            blank = false;
        // Counts code points, not bytes, and stops at the first one over the limit.
        if (++count > NameRules::MAX_CHARACTERS)
            return false;
    }
    return count > 0 && !blank;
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
