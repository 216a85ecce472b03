/*
 * Finds request parameters by linear scan and checks them before use. Int and Text both start from
 * Single, then range-check the parsed number or decode the text character by character. Returned
 * views point into m_Pairs, so they must not be used after an Add or after the object is gone.
 */
#include "server/QueryParams.h"

#include "server/NameRules.h"

namespace mg::server {

std::optional<std::string_view> QueryParams::Single(std::string_view key) const
{
    std::optional<std::string_view> found;
    for (const auto& [k, v] : m_Pairs) {
        if (k != key)
            continue;
        if (found)
            return std::nullopt;
        found = v;
    }
    return found;
}

std::optional<int32_t> QueryParams::Int(std::string_view key, int32_t min, int32_t max) const
{
    const auto text = Single(key);
    if (!text)
        return std::nullopt;
    const auto value = ParseDecimal(*text);
    if (!value || *value < min || *value > max)
        return std::nullopt;
    return static_cast<int32_t>(*value);
}

std::optional<std::string_view> QueryParams::Text(std::string_view key, std::size_t maxBytes) const
{
    const auto text = Single(key);
    if (!text || text->empty() || text->size() > maxBytes)
        return std::nullopt;
    std::size_t pos = 0;
    while (pos < text->size()) {
        char32_t cp = 0;
        // DecodeUtf8 moves pos forward, which ends the loop. The ranges cover the control
        // characters, including 0x7F to 0x9F.
        if (!DecodeUtf8(*text, pos, cp) || cp < 0x20 || (cp >= 0x7F && cp <= 0x9F))
            return std::nullopt;
    }
    return text;
}

std::optional<int64_t> ParseDecimal(std::string_view text)
{
    bool negative = false;
    if (!text.empty() && text.front() == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    // Ten digits reach at most 9999999999, which int64_t holds, so the loop cannot overflow.
    if (text.empty() || text.size() > 10)
        return std::nullopt;
    int64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return negative ? -value : value;
}

}  // namespace mg::server
