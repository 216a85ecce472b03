/*
 * Formats messages and passes each finished line to one sink under a mutex, so lines from several
 * threads do not mix. Error escapes its detail first, which keeps a line break inside it from
 * starting another line.
 */
#include "server/ServerLog.h"

#include <cstdio>

namespace mg::server {

ServerLog::ServerLog()
    : m_Sink([](std::string_view line) {
          std::fwrite(line.data(), 1, line.size(), stderr);
          std::fputc('\n', stderr);
          std::fflush(stderr);
      })
{
}

ServerLog::ServerLog(Sink sink) : m_Sink(std::move(sink)) {}

void ServerLog::Line(std::string_view line)
{
    // The sink runs with the lock held, so one that logs to the same object would deadlock.
    std::lock_guard lock(m_Mutex);
    m_Sink(line);
}

void ServerLog::Error(std::string_view what, std::string_view detail)
{
    std::string line = "error: ";
    line.append(what).append(": ").append(EscapeLogText(detail));
    Line(line);
}

void ServerLog::Info(std::string_view what) { Line(std::string("info: ").append(what)); }

namespace {

std::string Escape(std::string_view text, bool field)
{
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        const bool escape = field ? (c <= 0x20 || c >= 0x7f) : (c < 0x20 || c == 0x7f);
        // The backslash is escaped too, so \x in the output can only come from here; a newline
        // becomes \x0a.
        if (escape || c == '\\') {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += ch;
        }
    }
    return out;
}

}  // namespace

std::string EscapeLogField(std::string_view text) { return Escape(text, true); }
std::string EscapeLogText(std::string_view text) { return Escape(text, false); }

}  // namespace mg::server
