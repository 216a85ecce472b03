#pragma once
// The decoded parameters of one request and the strict readers the scripts use on them. A value is
// "invalid" when it is missing, given twice, or not what the script needs; the script then answers
// its error id instead of guessing.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace mg::server {

class QueryParams {
public:
    QueryParams() = default;
    explicit QueryParams(std::vector<std::pair<std::string, std::string>> pairs) : m_Pairs(std::move(pairs)) {}

    // "a=1&b=%C3%A9+x": pairs split at "&", keys and values decoded; a key without "=" has an empty value.
    static QueryParams FromQuery(std::string_view query);

    void Add(std::string key, std::string value) { m_Pairs.emplace_back(std::move(key), std::move(value)); }

    // The one value of key; nullopt when it is missing or given more than once.
    std::optional<std::string_view> Single(std::string_view key) const;
    // A decimal integer within [min, max].
    std::optional<int32_t> Int(std::string_view key, int32_t min = INT32_MIN, int32_t max = INT32_MAX) const;
    // Text of 1..maxBytes bytes of valid UTF-8 without control characters.
    std::optional<std::string_view> Text(std::string_view key, std::size_t maxBytes) const;

private:
    std::vector<std::pair<std::string, std::string>> m_Pairs;
};

// %XX escapes decoded (a malformed one is kept as it stands); in a query "+" is a space.
std::string PercentDecode(std::string_view text, bool plusIsSpace);

// "-12", "0", "007": an optional minus and 1..10 digits, nothing else.
std::optional<int64_t> ParseDecimal(std::string_view text);

}  // namespace mg::server
