/*
 * Splits http and https URLs into their parts with libcurl's URL parser, converts text to and from
 * percent encoding, and looks up single values in a query string. Strings that curl allocates are
 * copied into std::string and freed at once, so callers own plain values.
 */
#include "platform/http/HttpUrl.h"

#include "platform/engine/Log.h"

#include <curl/curl.h>

#include <climits>
#include <memory>

namespace mg {
namespace {

struct UrlDeleter {
    void operator()(CURLU* u) const { curl_url_cleanup(u); }
};

// A part that is absent and one curl cannot return both give nullopt; the caller picks the
// default.
std::optional<std::string> Part(CURLU* url, CURLUPart part, unsigned flags = 0)
{
    char* text = nullptr;
    if (curl_url_get(url, part, &text, flags) != CURLUE_OK || !text)
        return std::nullopt;
    std::string out(text);
    curl_free(text);
    return out;
}

}  // namespace

std::optional<HttpUrl> ParseHttpUrl(std::string_view url)
{
    // curl reads a C string: an embedded NUL would cut the URL short unseen.
    if (url.find('\0') != std::string_view::npos)
        return std::nullopt;
    std::unique_ptr<CURLU, UrlDeleter> handle(curl_url());
    // The flag makes curl accept schemes it does not support itself, which leaves the decision to
    // the scheme check below.
    if (!handle ||
        curl_url_set(handle.get(), CURLUPART_URL, std::string(url).c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
        return std::nullopt;
    HttpUrl out;
    out.scheme = Part(handle.get(), CURLUPART_SCHEME).value_or("");
    if (out.scheme != "http" && out.scheme != "https")
        return std::nullopt;
    const auto host = Part(handle.get(), CURLUPART_HOST);
    // With CURLU_DEFAULT_PORT a URL that names no port gets its scheme's own, such as 443 for
    // https.
    const auto port = Part(handle.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT);
    if (!host || host->empty() || !port)
        return std::nullopt;
    out.host = *host;
    out.port = std::atoi(port->c_str());
    out.hasUserInfo =
        Part(handle.get(), CURLUPART_USER).has_value() || Part(handle.get(), CURLUPART_PASSWORD).has_value();
    out.path = Part(handle.get(), CURLUPART_PATH).value_or("/");
    out.query = Part(handle.get(), CURLUPART_QUERY).value_or("");
    out.fragment = Part(handle.get(), CURLUPART_FRAGMENT).value_or("");
    return out;
}

std::string PercentEncode(std::string_view text)
{
    // curl takes the length as an int, so a longer text would be cut or turn negative in the cast.
    if (text.size() > static_cast<std::size_t>(INT_MAX)) {
        LogError("PercentEncode: text of ", text.size(), " bytes is too long");
        return {};
    }
    char* escaped = curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size()));
    if (!escaped) {
        LogError("PercentEncode: out of memory");
        return {};
    }
    std::string out(escaped);
    curl_free(escaped);
    return out;
}

std::string PercentDecode(std::string_view text)
{
    if (text.size() > static_cast<std::size_t>(INT_MAX))
        return {};
    int length = 0;
    char* decoded = curl_easy_unescape(nullptr, text.data(), static_cast<int>(text.size()), &length);
    if (!decoded)
        return {};
    // Built with the explicit length because "%00" decodes to a NUL, which would otherwise end the
    // string early.
    std::string out(decoded, static_cast<std::size_t>(length));
    curl_free(decoded);
    return out;
}

// Splits at '&' and '=' before decoding, so an encoded "%26" or "%3D" stays part of its key or
// value. In "a=1&b=x%20y" the key "b" gives "x y". The first match wins; a key without '=' gives
// an empty string, an absent key nullopt. A '+' is not turned into a space.
std::optional<std::string> QueryValue(std::string_view query, std::string_view key)
{
    while (!query.empty()) {
        const std::size_t amp = query.find('&');
        const std::string_view pair = query.substr(0, amp);
        const std::size_t eq = pair.find('=');
        if (PercentDecode(pair.substr(0, eq)) == key)
            return eq == std::string_view::npos ? std::string() : PercentDecode(pair.substr(eq + 1));
        if (amp == std::string_view::npos)
            break;
        query.remove_prefix(amp + 1);
    }
    return std::nullopt;
}

}  // namespace mg
