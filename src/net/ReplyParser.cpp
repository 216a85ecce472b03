/*
 * Cuts reply text into an id with its payload, and a rank payload into rows. Both rest on
 * ParseInt32, which accepts a number only when it fills the whole text. The cutting works on views
 * into the caller's text; strings are copied only for the results, so these may outlive the reply.
 */
#include "net/ReplyParser.h"

#include <array>
#include <charconv>

namespace {

std::string_view Trim(std::string_view s)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}

constexpr std::size_t kRowFields = 8;

std::optional<RankListInfo> ParseRow(std::string_view line)
{
    std::array<std::string_view, kRowFields> fields;
    std::size_t count = 0;
    for (;;) {
        const std::size_t bang = line.find('!');
        // Checked before the write, so a ninth field refuses the row instead of running past the
        // array.
        if (count == kRowFields)
            return std::nullopt;
        fields[count++] = line.substr(0, bang);
        if (bang == std::string_view::npos)
            break;
        line.remove_prefix(bang + 1);
    }
    if (count != kRowFields)
        return std::nullopt;
    RankListInfo row;
    // The name is kept exactly as received, blanks included; only the numbers are trimmed.
    row.strName = std::string(fields[1]);
    const std::array<std::pair<std::size_t, int32_t*>, 7> numbers{{{0, &row.nRank},
                                                                   {2, &row.nTank},
                                                                   {3, &row.nTier},
                                                                   {4, &row.nScore},
                                                                   {5, &row.nWave},
                                                                   {6, &row.nKill},
                                                                   {7, &row.nTime}}};
    for (const auto& [index, target] : numbers) {
        const auto value = ReplyParser::ParseInt32(fields[index]);
        if (!value)
            return std::nullopt;
        *target = *value;
    }
    return row;
}

}  // namespace

std::optional<int32_t> ReplyParser::ParseInt32(std::string_view strText)
{
    const std::string_view text = Trim(strText);
    int32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that doesn't fit, so the end must be compared as
    // well: " 12 " gives 12, while "12a" stops after the 2 and is refused. A number too large for
    // int32 is reported through ec.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<ParsedReply> ReplyParser::Parse(std::string_view strMsg)
{
    const std::size_t bar = strMsg.find('|');
    // Without a bar, find returns npos and the whole text is taken as the id. "5|a|b" gives id 5
    // and payload "a"; a plain "5" gives id 5 and an empty payload.
    const auto id = ParseInt32(strMsg.substr(0, bar));
    if (!id)
        return std::nullopt;
    ParsedReply reply;
    reply.nMsgID = *id;
    if (bar != std::string_view::npos) {
        const std::string_view rest = strMsg.substr(bar + 1);
        reply.strPayload = std::string(rest.substr(0, rest.find('|')));
    }
    return reply;
}

std::vector<RankListInfo> ReplyParser::ParseRankRows(std::string_view strPayload)
{
    std::vector<RankListInfo> rows;
    while (rows.size() < static_cast<std::size_t>(Contents::MAX_RANK)) {
        const std::size_t lf = strPayload.find('\n');
        if (lf == std::string_view::npos)
            break;
        auto row = ParseRow(strPayload.substr(0, lf));
        // A bad row ends the reading, but the rows before it are kept.
        if (!row)
            break;
        rows.push_back(std::move(*row));
        strPayload.remove_prefix(lf + 1);
    }
    return rows;
}
