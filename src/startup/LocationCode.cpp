#include "startup/LocationCode.h"

#include <array>

namespace {

// By language code. The spellings are what the server has always been sent: keep them as they are.
constexpr std::array<std::string_view, 41> kLocations = {
    "africa", "Arab", "Basque", "by", "bg", "Catalan", "cn", "cz", "da", "nl", "us", "et", "fo",      "fi",
    "fr",     "de",   "el",     "he", "hu", "is",      "id", "it", "jp", "kr", "lv", "lt", "no",      "pl",
    "pt",     "ro",   "ru",     "sh", "sk", "si",      "es", "sv", "th", "tr", "uk", "vi", "Unknown",
};

}  // namespace

std::optional<std::string_view> LocationCodeOf(int nLanguageCode)
{
    if (nLanguageCode < 0 || nLanguageCode >= static_cast<int>(kLocations.size()))
        return std::nullopt;
    return kLocations[static_cast<size_t>(nLanguageCode)];
}
