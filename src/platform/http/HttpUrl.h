#pragma once
// URL pieces and query encoding, done by libcurl (RFC 3986).
#include <optional>
#include <string>
#include <string_view>

namespace mg {

struct HttpUrl {
    std::string scheme;  // lower case
    std::string host;
    int port = 0;  // the scheme's default when the URL names none
    bool hasUserInfo = false;
    std::string path;   // "/" at least, still percent-encoded
    std::string query;  // without "?", empty when none
    std::string fragment;
};

// An absolute http or https URL; nullopt for anything else.
std::optional<HttpUrl> ParseHttpUrl(std::string_view url);

// Every byte but the unreserved ones (A-Z a-z 0-9 - . _ ~) as %XX.
std::string PercentEncode(std::string_view text);
// %XX back to bytes ("+" stays "+"; a "%" without two hex digits stays as it is).
std::string PercentDecode(std::string_view text);
// The decoded value of the first `key` in a query ("a=1&b=2"); nullopt when absent.
std::optional<std::string> QueryValue(std::string_view query, std::string_view key);

}  // namespace mg
