/*
 * Validates widget settings and reports unknown keys or colours out of range through Properties.
 */
#include "platform/ui/WidgetSettings.h"

#include "platform/engine/Log.h"

#include <algorithm>

namespace mg {

void CheckKeys(const Properties& props, std::initializer_list<std::string_view> known)
{
    for (const std::string& key : props.Keys()) {
        if (key == "type" || key == "enabled" || std::find(known.begin(), known.end(), key) != known.end())
            continue;
        std::string list;
        for (std::string_view k : known)
            list += Str(list.empty() ? "" : ", ", k);
        props.Error(Str("unknown setting '", key, "' (known: ", list, ")"));
    }
}

// One bad component drops the whole colour for the fallback; nothing is clamped.
glm::vec4 ReadColor(const Properties& props, std::string_view key, glm::vec4 fallback)
{
    if (!props.Has(key))
        return fallback;
    const glm::vec4 c = props.Vec4(key, fallback);
    // The range test is negated so that NaN, which fails both comparisons, is refused too.
    for (int i = 0; i < 4; ++i)
        if (!(c[i] >= 0.0f && c[i] <= 1.0f)) {
            props.Error(Str("'", key, "' components must lie in 0..1"));
            return fallback;
        }
    return c;
}

}  // namespace mg
