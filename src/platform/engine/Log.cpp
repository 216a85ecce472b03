/*
 * Sends log lines to the current sink, or to stderr when none is set, and formats floating-point
 * values for Str.
 */
#include "platform/engine/Log.h"

#include <charconv>
#include <cstdio>

namespace mg {
namespace {

// A function-local static is built on first use, so logging also works during static
// initialization.
LogSink& CurrentSink()
{
    static LogSink sink;
    return sink;
}

LogLevel& Threshold()
{
    static LogLevel level = LogLevel::Info;
    return level;
}

}  // namespace

void SetLogThreshold(LogLevel level) { Threshold() = level; }

const char* LogLevelName(LogLevel level)
{
    switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warn: return "warn";
    case LogLevel::Error: return "error";
    }
    return "?";
}

void Log(LogLevel level, std::string_view line)
{
    if (const LogSink& sink = CurrentSink()) {
        sink(level, line);
        return;
    }
    if (level < Threshold())
        return;
    // The explicit length is needed because a string_view need not end in a null character.
    std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(line.size()), line.data());
    std::fflush(stderr);
}

// The old sink is saved before the body replaces it. Nested sinks must end in reverse order, or an
// outer one is restored wrongly.
ScopedLogSink::ScopedLogSink(LogSink sink) : m_Previous(std::move(CurrentSink())) { CurrentSink() = std::move(sink); }

ScopedLogSink::~ScopedLogSink() { CurrentSink() = std::move(m_Previous); }

namespace detail {
void AppendFloat(std::string& out, double v)
{
    // Shortest round-trip form, never the locale's decimal comma.
    char buf[64];
    // Floats arrive widened to double, so 0.1f prints as 0.10000000149011612.
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, res.ptr);
}
}  // namespace detail

}  // namespace mg
