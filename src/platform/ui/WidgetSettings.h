#pragma once
// Reading widget settings from layout files: unknown keys and bad choices are data errors that name
// the file, the object and the key (through Properties).
#include "platform/engine/Templates.h"

#include <glm/vec4.hpp>

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace mg {

// Reports every key that is not "type", "enabled" (read by the template builder) or one of `known`.
void CheckKeys(const Properties& props, std::initializer_list<std::string_view> known);

// [r, g, b] or [r, g, b, a], 0..1.
glm::vec4 ReadColor(const Properties& props, std::string_view key, glm::vec4 fallback);

// A text setting that must be one of a few words.
template <class E>
E ReadChoice(const Properties& props, std::string_view key, E fallback,
             std::initializer_list<std::pair<std::string_view, E>> choices)
{
    if (!props.Has(key))
        return fallback;
    const std::string value = props.String(key);
    std::string known;
    for (const auto& [word, e] : choices) {
        if (word == value)
            return e;
        known += known.empty() ? "" : ", ";
        known += word;
    }
    props.Error(std::string("'") + std::string(key) + "' must be one of " + known + " (not '" + value + "')");
    return fallback;
}

}  // namespace mg
