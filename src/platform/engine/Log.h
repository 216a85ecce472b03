#pragma once
// Plain log lines on stderr with a level (debug lines only when asked for). Tests capture them with
// ScopedLogSink.
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

namespace mg {

enum class LogLevel { Debug, Info, Warn, Error };

using LogSink = std::function<void(LogLevel, std::string_view)>;

void Log(LogLevel level, std::string_view line);
// Lines below `level` (Info by default) stay off stderr; a replaced sink still gets every line.
void SetLogThreshold(LogLevel level);
const char* LogLevelName(LogLevel level);

// Replaces the sink (stderr by default) for as long as it lives; sinks nest.
class ScopedLogSink {
public:
    explicit ScopedLogSink(LogSink sink);
    ~ScopedLogSink();
    ScopedLogSink(const ScopedLogSink&) = delete;
    ScopedLogSink& operator=(const ScopedLogSink&) = delete;

private:
    LogSink m_Previous;
};

namespace detail {
inline void Append(std::string& out, std::string_view s) { out.append(s); }
inline void Append(std::string& out, const char* s) { out.append(s ? s : "(null)"); }
inline void Append(std::string& out, const std::string& s) { out.append(s); }
inline void Append(std::string& out, char c) { out.push_back(c); }
inline void Append(std::string& out, bool b) { out.append(b ? "true" : "false"); }
void AppendFloat(std::string& out, double v);
template <class T>
requires std::is_arithmetic_v<T>
void Append(std::string& out, T v)
{
    if constexpr (std::is_floating_point_v<T>)
        AppendFloat(out, static_cast<double>(v));
    else
        out.append(std::to_string(v));
}
}  // namespace detail

// Concatenates its arguments: Str("slot ", 3, " of ", 30).
template <class... Args>
std::string Str(const Args&... args)
{
    std::string out;
    (detail::Append(out, args), ...);
    return out;
}

template <class... Args>
void LogDebug(const Args&... a)
{
    Log(LogLevel::Debug, Str(a...));
}
template <class... Args>
void LogInfo(const Args&... a)
{
    Log(LogLevel::Info, Str(a...));
}
template <class... Args>
void LogWarn(const Args&... a)
{
    Log(LogLevel::Warn, Str(a...));
}
template <class... Args>
void LogError(const Args&... a)
{
    Log(LogLevel::Error, Str(a...));
}

}  // namespace mg
