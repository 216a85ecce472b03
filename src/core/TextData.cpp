/*
 * Loads the text table from XML and returns a text by identifier in the language asked for. As
 * with the tank catalogue, rows are collected apart and replace the table only when the whole
 * document was read.
 */
#include "core/TextData.h"

#include "core/XmlTableReader.h"

bool TextData::Load(std::string_view xmlText, std::string_view fileName, std::string& error)
{
    std::vector<TextLayers> rows;
    const bool ok = ReadXmlTableRows(
        xmlText, fileName, "text",
        [&rows](XmlTableRow& row) {
            TextLayers text;
            if (!(row.Attribute("id", text.nID) && row.Child("comment", text.strComment) &&
                  row.Child("comment_kr", text.strComment_kr) && row.End()))
                return false;
            // Identifiers are not checked for order or repeats; of two rows with the same one,
            // Find returns the earlier.
            rows.push_back(std::move(text));
            return true;
        },
        error);
    if (!ok)
        return false;
    m_lst = std::move(rows);
    return true;
}

const TextLayers* TextData::Find(int32_t nID) const
{
    for (const TextLayers& text : m_lst)
        if (text.nID == nID)
            return &text;
    return nullptr;
}

std::optional<std::string> TextData::GetComment(int32_t nID) const
{
    const TextLayers* text = Find(nID);
    return text ? text->strComment : std::nullopt;
}

std::optional<std::string> TextData::GetComment_kr(int32_t nID) const
{
    const TextLayers* text = Find(nID);
    return text ? text->strComment_kr : std::nullopt;
}

// Null when the row is unknown or the chosen language has no text; the other language is not
// tried.
std::optional<std::string> TextData::GetText(int32_t nID, SystemLanguage eLanguage) const
{
    return IsKoreanLanguage(eLanguage) ? GetComment_kr(nID) : GetComment(nID);
}
