#pragma once
// Which ranking names the server accepts, and the key that makes "Bob" and "bob" the same name.
// The board sends names inside "rank!name!..." rows split at "|", "!" and line feeds, so those can
// never be part of a name.
#include <cstddef>
#include <string>
#include <string_view>

namespace mg::server {

struct NameRules {
    static constexpr std::size_t MAX_CHARACTERS = 16;
};

// Valid UTF-8, 1 to 16 characters with at least one visible one; no control, line-separator or
// bidirectional-override characters, no private-use characters or noncharacters, no "|" or "!".
bool IsValidName(std::string_view name);

// Case-folded form for uniqueness (ASCII, Latin-1, Latin Extended-A, Greek, Cyrillic, full-width
// Latin). Expects a name that IsValidName accepted.
std::string NameKey(std::string_view name);

// Decodes one UTF-8 sequence at text[pos]; returns false on malformed, overlong or surrogate input.
bool DecodeUtf8(std::string_view text, std::size_t& pos, char32_t& out);
void AppendUtf8(std::string& out, char32_t cp);

}  // namespace mg::server
