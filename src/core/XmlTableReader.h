#pragma once
// Strict reader for the game's XML tables. A row is an element of one name anywhere in the document;
// it carries attributes and a fixed list of text children in a fixed order. Every refusal names the
// file, the line and the element, so a broken resource is found without a debugger. pugixml stays in
// the .cpp: this header is included by the table sources only.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// One row element, read front to back. Every operation returns false once the row is refused;
// the first refusal's message is kept.
class XmlTableRow {
public:
    virtual ~XmlTableRow() = default;

    // Attributes: an absent one reads as 0 or null; a present integer that is not decimal is refused.
    virtual bool Attribute(std::string_view strName, int32_t& nValue) = 0;
    virtual bool Attribute(std::string_view strName, std::optional<std::string>& strValue) = 0;

    // The next child element, which must carry this name, hold only text and have an end tag.
    virtual bool Child(std::string_view strName, std::optional<std::string>& strValue) = 0;
    virtual bool Child(std::string_view strName, int32_t& nValue) = 0;
    // Decimal numbers use "." whatever the process locale says.
    virtual bool Child(std::string_view strName, float& fValue) = 0;

    // Refuses any element or text after the last expected child.
    virtual bool End() = 0;

    // Refuses the row with a message about the row element itself.
    virtual bool Fail(std::string_view strMessage) = 0;
};

// Parses the document and calls onRow for every element named rowName, in document order; rows are not
// searched for nested rows. False with "file:line: <element>: reason" in error when the document is missing
// or malformed or a row is refused.
bool ReadXmlTableRows(std::string_view xmlText, std::string_view fileName, std::string_view rowName,
                      const std::function<bool(XmlTableRow&)>& onRow, std::string& error);
