/*
 * Splits a query string into decoded key/value pairs and reads them back under strict rules.
 * FromQuery fills m_Pairs through Add in the order given, duplicates included. Int and Text both
 * go through Single, so a repeated key fails in either of them just as a missing one does.
 * ParseDecimal and PercentDecode are free functions that keep no state.
 */
#include "server/QueryParams.h"

#include "server/NameRules.h"

namespace mg::server {

namespace {

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string PercentDecode(std::string_view text, bool plusIsSpace)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Both digits must exist and be hex before anything is consumed: "%41" becomes "A", while
        // "%4" and "%zz" pass through one character at a time.
        if (c == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            out += plusIsSpace && c == '+' ? ' ' : c;
        }
    }
    return out;
}

QueryParams QueryParams::FromQuery(std::string_view query)
{
    QueryParams params;
    while (!query.empty()) {
        // Splitting comes before decoding, so an escaped "%26" ends up as "&" inside a value
        // instead of starting a new pair.
        const auto end = query.find('&');
        const std::string_view pair = query.substr(0, end);
        query = end == std::string_view::npos ? std::string_view() : query.substr(end + 1);
        if (pair.empty())
            continue;
        // Only the first "=" separates: "a=1=2" gives key "a" and value "1=2".
        const auto eq = pair.find('=');
        params.Add(PercentDecode(pair.substr(0, eq), true),
                   eq == std::string_view::npos ? std::string() : PercentDecode(pair.substr(eq + 1), true));
    }
    return params;
}

// The returned view points into m_Pairs, so it must not be kept across a later Add.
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
    // The range check runs on the 64-bit value, so the narrowing below cannot change it.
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
    // Ten digits reach at most 9999999999, so the sum cannot overflow int64_t. A lone "-" is empty
    // by now and is refused.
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
