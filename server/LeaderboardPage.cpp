/*
 * Builds the ranking page as one HTML string in memory. RenderLeaderboard writes the head and the
 * day, then has AppendBoard add one section per ranking, in the order of the caller's array. Names
 * pass through HtmlEscape, while the other cells are numbers turned into text. Ranks are printed
 * as given, so rows must arrive already sorted and numbered.
 */
#include "server/LeaderboardPage.h"

#include <cstdio>

namespace mg::server {

// Works byte by byte, which leaves UTF-8 intact because every byte of a multi-byte sequence is
// 0x80 or above. Both kinds of quote are replaced, so the result also fits inside a quoted
// attribute.
std::string HtmlEscape(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c;
        }
    }
    return out;
}

namespace {

std::string Grouped(int32_t value)
{
    // Widened before negating, since the smallest int32_t has no positive counterpart in 32 bits.
    // The sign returns at the end, so it is not counted as a digit.
    std::string digits = std::to_string(value < 0 ? -static_cast<int64_t>(value) : value);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in when the digits left are a multiple of three: 1234567 gets them at i = 1
        // and i = 4, giving 1,234,567.
        if (i && (digits.size() - i) % 3 == 0)
            out += ',';
        out += digits[i];
    }
    return value < 0 ? "-" + out : out;
}

// Minutes do not roll over into hours: 3725 seconds gives 62:05.
std::string MinutesSeconds(int32_t seconds)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d", seconds / 60, seconds % 60);
    return buf;
}

// The title is inserted unescaped, so pass only fixed text that is valid HTML.
void AppendBoard(std::string& html, const char* title, const std::vector<RankRow>& rows)
{
    html += "<section><h2>";
    html += title;
    html += "</h2>\n";
    if (rows.empty()) {
        html += "<p>No records yet today.</p></section>\n";
        return;
    }
    html +=
        "<table><thead><tr><th>#</th><th>Name</th><th>Tank</th><th>Tier</th><th>Score</th><th>Wave</th>"
        "<th>Kills</th><th>Time</th></tr></thead><tbody>\n";
    for (const auto& row : rows) {
        const auto& r = row.record;
        html += "<tr><td>" + std::to_string(row.rank) + "</td><td>" + HtmlEscape(row.name) + "</td><td>" +
                std::to_string(r.tank) + "</td><td>" + std::to_string(r.tier) + "</td><td>" + Grouped(r.score) +
                "</td><td>" + std::to_string(r.wave) + "</td><td>" + std::to_string(r.kills) + "</td><td>" +
                MinutesSeconds(r.time) + "</td></tr>\n";
    }
    html += "</tbody></table></section>\n";
}

}  // namespace

std::string RenderLeaderboard(int32_t day, const std::array<std::vector<RankRow>, 3>& boards)
{
    // The style left-aligns the second column, the name; reordering the cells in AppendBoard means
    // changing it here too.
    std::string html = R"(<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><title>Mossgrove rankings</title>
<style>body{font-family:sans-serif;margin:2em;background:#f4f6f2;color:#222}
section{display:inline-block;vertical-align:top;margin:0 2em 2em 0}
table{border-collapse:collapse}th,td{padding:.2em .6em;text-align:right}td:nth-child(2){text-align:left}
thead{background:#3c5a3a;color:#fff}tbody tr:nth-child(even){background:#e3e8df}</style></head>
<body><h1>Mossgrove rankings of )";
    html += DayText(day);
    html += "</h1>\n";
    AppendBoard(html, "Score", boards[0]);
    AppendBoard(html, "Wave", boards[1]);
    AppendBoard(html, "Kills", boards[2]);
    html += "</body></html>\n";
    return html;
}

}  // namespace mg::server
