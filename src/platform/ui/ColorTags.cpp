/*
 * Splits a label's text into its visible characters and one colour for each of them. The text is
 * decoded to UTF-32 so that an index means a code point, scanned once from left to right, and the
 * visible part is encoded back to UTF-8. An opening tag pushes the colour in force on a stack and
 * a closing tag pops it, so tags nest.
 */
#include "platform/ui/ColorTags.h"

#include "platform/render/Utf8.h"

#include <optional>

namespace mg {

namespace {

int HexDigit(char32_t c)
{
    if (c >= U'0' && c <= U'9')
        return int(c - U'0');
    if (c >= U'a' && c <= U'f')
        return int(c - U'a') + 10;
    if (c >= U'A' && c <= U'F')
        return int(c - U'A') + 10;
    return -1;
}

// "[rrggbb]" at `i`.
std::optional<glm::vec4> ColourTagAt(std::u32string_view s, size_t i)
{
    if (i + 8 > s.size() || s[i] != U'[' || s[i + 7] != U']')
        return std::nullopt;
    int v[6];
    for (int k = 0; k < 6; ++k)
        if ((v[k] = HexDigit(s[i + 1 + size_t(k)])) < 0)
            return std::nullopt;
    // Two hex digits make one channel: "ff" gives 15 * 16 + 15 = 255, so 1.0; "80" gives 128 /
    // 255, about 0.5.
    return glm::vec4(float(v[0] * 16 + v[1]) / 255.0f, float(v[2] * 16 + v[3]) / 255.0f,
                     float(v[4] * 16 + v[5]) / 255.0f, 1.0f);
}

}  // namespace

TaggedText ParseColorTags(std::string_view text)
{
    TaggedText out;
    // Without a bracket there can be no tag, so the bytes pass through without being decoded.
    if (text.find('[') == std::string_view::npos) {
        out.plain = std::string(text);
        return out;
    }
    const std::u32string s = DecodeUtf8(text);
    std::u32string plain;
    std::vector<glm::vec4> colours;
    std::vector<glm::vec4> stack;
    const glm::vec4 own(0, 0, 0, -1);
    glm::vec4 current = own;
    bool tagged = false;
    for (size_t i = 0; i < s.size();) {
        if (auto c = ColourTagAt(s, i)) {
            stack.push_back(current);
            current = *c;
            tagged = true;
            i += 8;
            continue;
        }
        if (s.compare(i, 3, U"[-]") == 0) {
            // A "[-]" with no tag open is still removed from the text, and the label's own colour
            // stays in force.
            current = stack.empty() ? own : stack.back();
            if (!stack.empty())
                stack.pop_back();
            tagged = true;
            i += 3;
            continue;
        }
        plain.push_back(s[i]);
        colours.push_back(current);
        ++i;
    }
    out.plain = EncodeUtf8(plain);
    // Brackets that were no tags, as in "[x]", leave `colours` empty, so HasTags() stays false.
    if (tagged)
        out.colours = std::move(colours);
    return out;
}

}  // namespace mg
