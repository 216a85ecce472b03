#include "core/XmlTableReader.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

// Both members are views, so the caller's buffers must outlive it. The text must be the very one
// that was parsed, since node offsets index into it.
struct Source {
    std::string_view text;
    std::string_view fileName;
};

int LineAt(std::string_view text, std::ptrdiff_t offset)
{
    if (offset < 0)
        return 0;
    const auto end = text.begin() + std::min<std::ptrdiff_t>(offset, static_cast<std::ptrdiff_t>(text.size()));
    return 1 + static_cast<int>(std::count(text.begin(), end, '\n'));
}

std::string_view Trim(std::string_view s)
{
    constexpr std::string_view ws = " \t\r\n";
    const auto first = s.find_first_not_of(ws);
    if (first == std::string_view::npos)
        return {};
    return s.substr(first, s.find_last_not_of(ws) - first + 1);
}

// Text nodes start with the line break after the previous tag; report the line where the text is.
std::ptrdiff_t ContentOffset(std::string_view text, const pugi::xml_node& node)
{
    std::ptrdiff_t offset = node.offset_debug();
    if (offset < 0 || node.type() != pugi::node_pcdata)
        return offset;
    while (static_cast<size_t>(offset) < text.size() && std::isspace(static_cast<unsigned char>(text[offset])))
        ++offset;
    return offset;
}

bool IsBlank(const pugi::xml_node& node) { return node.type() == pugi::node_pcdata && Trim(node.value()).empty(); }

// The whole trimmed text must be a number: " 42 " gives 42, while "12a", "+5", an empty text and
// values beyond 32 bits fail. On failure value may already be changed ("12a" leaves 12), so use it
// only after true.
bool ParseInt(std::string_view s, int32_t& value)
{
    s = Trim(s);
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    return !s.empty() && ec == std::errc() && end == s.data() + s.size();
}

// from_chars ignores the C and C++ locales, so "62.5" reads the same on a German phone.
bool ParseFloat(std::string_view s, float& value)
{
    s = Trim(s);
    // Reading into a double first lets the range check below refuse a number such as 1e39 instead
    // of turning it into infinity. from_chars also accepts "inf" and "nan", which is why isfinite
    // is tested.
    double d = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), d, std::chars_format::general);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size() || !std::isfinite(d))
        return false;
    if (std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max()))
        return false;
    value = static_cast<float>(d);
    return true;
}

// pugixml keeps <a/> and <a></a> apart only in the source text, so look at the end of the start tag.
bool IsSelfClosing(std::string_view text, std::ptrdiff_t nameOffset)
{
    if (nameOffset < 0)
        return false;
    // Holds the quote character that is open, or 0. A ">" inside an attribute value does not end
    // the tag, so in <gold note="a>b"/> only the last ">" counts, and the "/" before it decides.
    char quote = 0;
    for (size_t i = static_cast<size_t>(nameOffset); i < text.size(); ++i) {
        const char c = text[i];
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return i > 0 && text[i - 1] == '/';
        }
    }
    return false;
}

// Gives for example <tank id="1003">, or just <tank> when the element has no id.
std::string Describe(const pugi::xml_node& element)
{
    std::string s = "<";
    s += element.name();
    if (const auto id = element.attribute("id"))
        s += std::string(" id=\"") + id.value() + "\"";
    return s + ">";
}

class RowReader final : public XmlTableRow {
public:
    RowReader(const Source& source, pugi::xml_node row, std::string& error)
        : m_src(source), m_xmlRow(row), m_xmlNext(row.first_child()), m_strError(error)
    {
    }

    // Lets the walk notice a callback that returned true although one of its reads had failed.
    bool Failed() const { return m_bFailed; }

    bool Attribute(std::string_view strName, int32_t& nValue) override
    {
        if (m_bFailed)
            return false;
        nValue = 0;
        const auto attr = FindAttribute(strName);
        if (!attr)
            return true;
        if (!ParseInt(attr.value(), nValue))
            return FailAt(m_xmlRow, Describe(m_xmlRow),
                          Str("attribute ", strName, "=\"", attr.value(), "\" is not a decimal integer"));
        return true;
    }

    // Keeps absent and empty apart: no attribute gives null, name="" gives an empty string.
    bool Attribute(std::string_view strName, std::optional<std::string>& strValue) override
    {
        if (m_bFailed)
            return false;
        const auto attr = FindAttribute(strName);
        strValue = attr ? std::optional<std::string>(attr.value()) : std::nullopt;
        return true;
    }

    // On success the value is never null: <comment></comment> gives an empty string. On failure
    // strValue keeps its old content.
    bool Child(std::string_view strName, std::optional<std::string>& strValue) override
    {
        std::string text;
        if (!NextChildText(strName, text))
            return false;
        strValue = std::move(text);
        return true;
    }

    bool Child(std::string_view strName, int32_t& nValue) override
    {
        std::string text;
        if (!NextChildText(strName, text))
            return false;
        // NextChildText has already moved on, so the child being converted is now m_xmlLast, and
        // the error must point there. An empty element fails here too, as "" is no integer.
        if (!ParseInt(text, nValue))
            return FailAt(m_xmlLast, InRow(m_xmlLast), Str("\"", text, "\" is not a decimal integer"));
        return true;
    }

    bool Child(std::string_view strName, float& fValue) override
    {
        std::string text;
        if (!NextChildText(strName, text))
            return false;
        if (!ParseFloat(text, fValue))
            return FailAt(m_xmlLast, InRow(m_xmlLast),
                          Str("\"", text, "\" is not a decimal number (write it with a \".\")"));
        return true;
    }

    // Must be the last call for a row; without it, surplus children or stray text would go
    // unnoticed.
    bool End() override
    {
        if (m_bFailed)
            return false;
        SkipBlanks();
        if (!m_xmlNext)
            return true;
        const std::string what =
            m_xmlNext.type() == pugi::node_element ? InRow(m_xmlNext) : "text in " + Describe(m_xmlRow);
        const std::string after = m_xmlLast ? Str(" after <", m_xmlLast.name(), ">") : std::string();
        return FailAt(m_xmlNext, what, "unexpected" + after);
    }

    bool Fail(std::string_view strMessage) override { return FailAt(m_xmlRow, Describe(m_xmlRow), strMessage); }

private:
    template <class... Args>
    static std::string Str(const Args&... args)
    {
        std::string out;
        (out.append(std::string_view(args)), ...);
        return out;
    }

    // Compares by hand because strName is a view and need not end in a zero as a C string does. No
    // match returns an empty handle, which tests as false.
    pugi::xml_attribute FindAttribute(std::string_view strName) const
    {
        for (auto attr = m_xmlRow.first_attribute(); attr; attr = attr.next_attribute())
            if (strName == attr.name())
                return attr;
        return {};
    }

    std::string InRow(const pugi::xml_node& child) const { return Str("<", child.name(), "> in ", Describe(m_xmlRow)); }

    void SkipBlanks()
    {
        while (m_xmlNext && IsBlank(m_xmlNext))
            m_xmlNext = m_xmlNext.next_sibling();
    }

    // The shared step behind all Child overloads: it checks that the next child has the expected
    // name, collects its text and advances the cursor. The cursor moves only on success.
    bool NextChildText(std::string_view strName, std::string& text)
    {
        if (m_bFailed)
            return false;
        SkipBlanks();
        const std::string expected = Str("<", strName, ">");
        if (!m_xmlNext) {
            const std::string after = m_xmlLast ? Str(" after <", m_xmlLast.name(), ">") : std::string();
            // A missing child has no position of its own, so the line is that of the child read
            // last, or of the row when none was read. The message then reads like "missing <gold>
            // after <piece>".
            return FailAt(m_xmlLast ? m_xmlLast : m_xmlRow, Describe(m_xmlRow), "missing " + expected + after);
        }
        if (m_xmlNext.type() != pugi::node_element)
            return FailAt(m_xmlNext, "text in " + Describe(m_xmlRow), "expected " + expected);
        if (strName != m_xmlNext.name())
            return FailAt(m_xmlNext, InRow(m_xmlNext), "expected " + expected);
        if (IsSelfClosing(m_src.text, m_xmlNext.offset_debug()))
            return FailAt(m_xmlNext, InRow(m_xmlNext), "written without an end tag");
        // Text and CDATA pieces are joined in order, so a<![CDATA[b]]>c reads as "abc". A nested
        // element is refused because its content would otherwise be lost silently.
        for (auto part = m_xmlNext.first_child(); part; part = part.next_sibling()) {
            if (part.type() == pugi::node_element)
                return FailAt(part, InRow(m_xmlNext), Str("holds element <", part.name(), ">, only text is allowed"));
            if (part.type() == pugi::node_pcdata || part.type() == pugi::node_cdata)
                text += part.value();
        }
        m_xmlLast = m_xmlNext;
        m_xmlNext = m_xmlNext.next_sibling();
        return true;
    }

    // Only the first failure is recorded, since later ones are usually its consequences. It
    // returns false in every case, so callers can return its result directly.
    bool FailAt(const pugi::xml_node& node, std::string_view what, std::string_view why)
    {
        if (!m_bFailed) {
            const int line = LineAt(m_src.text, ContentOffset(m_src.text, node));
            m_strError = std::string(m_src.fileName) + ":" + std::to_string(line) + ": " + std::string(what) + ": " +
                         std::string(why);
            m_bFailed = true;
        }
        return false;
    }

    const Source& m_src;
    pugi::xml_node m_xmlRow;
    pugi::xml_node m_xmlNext;
    pugi::xml_node m_xmlLast;
    std::string& m_strError;
    bool m_bFailed = false;
};

// The element whose tag the parser stopped in, for a readable error.
std::string TagNear(std::string_view text, std::ptrdiff_t offset)
{
    if (offset < 0 || text.empty())
        return {};
    // Searches backwards from the stop position, clamped to the last byte, for the nearest "<". A
    // closing tag such as </gold> is reported as <gold>.
    size_t lt = text.rfind('<', std::min(static_cast<size_t>(offset), text.size() - 1));
    if (lt == std::string_view::npos)
        return {};
    size_t begin = lt + 1;
    if (begin < text.size() && text[begin] == '/')
        ++begin;
    size_t end = begin;
    while (end < text.size() && (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_' ||
                                 text[end] == '-' || text[end] == ':' || text[end] == '.'))
        ++end;
    return end > begin ? "<" + std::string(text.substr(begin, end - begin)) + ">" : std::string();
}

}  // namespace

bool ReadXmlTableRows(std::string_view xmlText, std::string_view fileName, std::string_view rowName,
                      const std::function<bool(XmlTableRow&)>& onRow, std::string& error)
{
    const Source source{xmlText, fileName};
    pugi::xml_document doc;
    // load_buffer works on its own copy, so xmlText stays intact for the line counts. Fixing the
    // encoding as UTF-8 avoids a conversion that would shift the offsets. The whitespace flag
    // keeps blank text that is an element's only child, so <comment> </comment> reads as one
    // space.
    const auto parsed = doc.load_buffer(xmlText.data(), xmlText.size(),
                                        pugi::parse_default | pugi::parse_ws_pcdata_single, pugi::encoding_utf8);
    if (!parsed) {
        const std::string tag = TagNear(xmlText, parsed.offset);
        error = std::string(fileName) + ":" + std::to_string(LineAt(xmlText, parsed.offset)) + ": " +
                (tag.empty() ? std::string() : tag + ": ") + "malformed XML (" + parsed.description() + ")";
        return false;
    }
    if (!doc.document_element()) {
        error = std::string(fileName) + ":1: no root element";
        return false;
    }

    // Document order without recursion, so a deeply nested file cannot exhaust the stack.
    pugi::xml_node node = doc.first_child();
    while (node) {
        // Rows are matched by name at any depth and are not searched for further rows inside. A
        // document without a matching element still succeeds, with onRow never called.
        const bool isRow = node.type() == pugi::node_element && rowName == node.name();
        if (isRow) {
            RowReader row(source, node, error);
            const bool accepted = onRow(row);
            if (!accepted || row.Failed()) {
                // A callback may return false without giving a reason; this fills in a message so
                // that a failed call never leaves error unset.
                if (!row.Failed())
                    row.Fail("refused");
                return false;
            }
        } else if (node.first_child()) {
            node = node.first_child();
            continue;
        }
        // Climbs until an ancestor has a next sibling. In <t><a><x></x></a><b></b></t>, after x it
        // goes up to a and from there to b. Reaching the top level with nothing left makes node
        // null, which ends the walk.
        while (node && !node.next_sibling())
            node = node.parent() == doc ? pugi::xml_node() : node.parent();
        if (node)
            node = node.next_sibling();
    }
    return true;
}
