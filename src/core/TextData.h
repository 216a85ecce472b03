#pragma once
// The text table read from the "text_data" resource: every interface text in English and Korean under a
// numeric identifier. Read-only once loaded; a lookup takes the first row with the identifier.
#include "core/Constants.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct TextLayers {
    int32_t nID = 0;
    std::optional<std::string> strComment;     // English
    std::optional<std::string> strComment_kr;  // Korean

    bool operator==(const TextLayers&) const = default;
};

class TextData {
public:
    // Replaces the rows with those of xmlText. A malformed document or a row whose children are missing or
    // out of order is refused with "fileName:line: <element>: reason" in error; the table then keeps its
    // old rows.
    bool Load(std::string_view xmlText, std::string_view fileName, std::string& error);

    int32_t GetTextCount() const { return static_cast<int32_t>(m_lst.size()); }
    const std::vector<TextLayers>& GetList() const { return m_lst; }

    // English and Korean text of the identifier; null when there is no such row.
    std::optional<std::string> GetComment(int32_t nID) const;
    std::optional<std::string> GetComment_kr(int32_t nID) const;
    // "Text N" as the screens show it: Korean for Korean, English for every other language code.
    std::optional<std::string> GetText(int32_t nID, SystemLanguage eLanguage) const;

private:
    const TextLayers* Find(int32_t nID) const;

    std::vector<TextLayers> m_lst;
};
