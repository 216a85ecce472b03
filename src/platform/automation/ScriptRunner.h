#pragma once
// Runs an automation script (`mossgrove --script FILE`): one command per line, `#` comments. Commands run
// at the start of each frame until one has to wait. A failed command prints its line and what was found
// and ends the program with status 1, or 2 when the line itself is bad input (an unknown name, a word
// where a number belongs); a finished script ends it with 0.
#include "platform/automation/CommandTable.h"
#include "platform/engine/Application.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace mg {

struct ScriptLine {
    int number = 0;
    std::string text;
};

class ScriptRunner : public FrameSystem {
public:
    ScriptRunner(Application& app, const CommandTable& commands);

    // Parses the script; false with `error` ("FILE:LINE: unknown command 'x'") for a command that does
    // not exist. Such a script must not run (exit status 2).
    bool Load(std::string_view text, std::string source, std::string& error);

    void Run(FramePhase phase) override;
    bool Finished() const { return m_Next >= m_Lines.size() && !m_Current; }
    // The failure that ended the script, empty while none.
    const std::string& Failure() const { return m_Failure; }
    // The failure was bad input rather than a failed check.
    bool Refused() const { return m_Refused; }
    // Hears each command line as it starts (a recording notes them).
    void SetCommandListener(std::function<void(const std::string& line)> listener) { m_Listener = std::move(listener); }

private:
    Application& m_App;
    const CommandTable& m_Commands;
    std::string m_Source;
    std::vector<ScriptLine> m_Lines;
    size_t m_Next = 0;
    std::optional<CommandCall> m_Current;
    int m_CurrentLine = 0;
    std::string m_Failure;
    bool m_Refused = false;
    bool m_Ended = false;
    std::function<void(const std::string&)> m_Listener;
};

// The same commands for C++ tests: runs one line to completion, stepping frames as it waits.
class Driver {
public:
    Driver(Application& app, const CommandTable& commands) : m_App(app), m_Commands(commands) {}
    // False, with Error() saying why, when the command fails, does not exist or is still waiting after
    // `maxFrames` frames.
    bool Do(std::string_view line, int maxFrames = 60 * 600);
    const std::string& Error() const { return m_Error; }
    // The last failure was bad input (the script runner's exit status 2).
    bool Refused() const { return m_Refused; }

private:
    Application& m_App;
    const CommandTable& m_Commands;
    std::string m_Error;
    bool m_Refused = false;
};

}  // namespace mg
