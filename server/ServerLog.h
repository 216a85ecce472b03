#pragma once
// Where the server's lines go: standard error by default, one flushed line per call so a crash never
// eats the last lines and tests can read them from a pipe. Thread-safe.
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

namespace mg::server {

class ServerLog {
public:
    using Sink = std::function<void(std::string_view line)>;

    ServerLog();  // standard error
    explicit ServerLog(Sink sink);

    void Line(std::string_view line);
    // "error: <what>: <detail>"
    void Error(std::string_view what, std::string_view detail);
    void Info(std::string_view what);

private:
    std::mutex m_Mutex;
    Sink m_Sink;
};

// Makes text safe for one log field: control bytes, spaces, backslashes and non-ASCII bytes become
// \xNN, so a client cannot start a forged line or shift the fields.
std::string EscapeLogField(std::string_view text);
// The same for free text at the end of a line: spaces and UTF-8 stay as they are.
std::string EscapeLogText(std::string_view text);

}  // namespace mg::server
