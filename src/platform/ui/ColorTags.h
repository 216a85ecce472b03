#pragma once
// Inline colour tags in label texts: "[rrggbb]" switches the colour of the characters after it,
// "[-]" goes back to the colour before the last tag. Anything else in brackets is plain text.
#include <glm/vec4.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace mg {

struct TaggedText {
    std::string plain;               // UTF-8, tags removed
    std::vector<glm::vec4> colours;  // per code point of `plain`; alpha < 0 means the label's own colour
    bool HasTags() const { return !colours.empty(); }
};

TaggedText ParseColorTags(std::string_view text);

}  // namespace mg
