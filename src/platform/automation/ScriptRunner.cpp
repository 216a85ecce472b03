/*
 * Executes command lines against the running application, in two ways. ScriptRunner is a frame
 * system that works through a loaded script and ends the program through Quit; Driver is called
 * from C++ and steps the frames itself until its one command ends. Both keep a single CommandCall
 * alive between frames, count up its frames and elapsed time, and call the command again while it
 * returns Wait. Load has to succeed before Run, which uses the looked-up command without checking
 * it.
 */
#include "platform/automation/ScriptRunner.h"

#include "platform/engine/Log.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Time.h"

#include <cstdio>

namespace mg {

ScriptRunner::ScriptRunner(Application& app, const CommandTable& commands) : m_App(app), m_Commands(commands) {}

// Looks up every command name before anything runs, so a misspelt one near the end stops the
// script at the start. Blank and comment lines are skipped but still counted, which keeps the
// numbers in messages equal to those in the file.
bool ScriptRunner::Load(std::string_view text, std::string source, std::string& error)
{
    m_Source = std::move(source);
    m_Lines.clear();
    int number = 0;
    while (!text.empty()) {
        ++number;
        const size_t nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
        const size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string_view::npos || line[first] == '#')
            continue;
        const CommandCall call = ParseCommandLine(line);
        if (!m_Commands.Find(call.name)) {
            error = Str(m_Source, ":", number, ": unknown command '", call.name, "'");
            return false;
        }
        m_Lines.push_back({number, std::string(line)});
    }
    return true;
}

void ScriptRunner::Run(FramePhase)
{
    if (m_Ended)
        return;
    const double delta = Registry::Current().Get<Time>().UnscaledDeltaTime();
    // Only a command carried over from an earlier frame ages here; one started below begins at
    // frame 1 with no time elapsed.
    if (m_Current) {
        ++m_Current->frames;
        m_Current->elapsed += delta;
    }
    // Run commands until one waits; a long run of instant commands still yields to frames now and then.
    for (int budget = 1000; budget > 0; --budget) {
        if (!m_Current) {
            if (m_Next >= m_Lines.size()) {
                m_Ended = true;
                LogInfo("script ", m_Source, " finished");
                m_App.Quit(0);
                return;
            }
            m_CurrentLine = m_Lines[m_Next].number;
            m_Current = ParseCommandLine(m_Lines[m_Next].text);
            m_Current->frames = 1;
            // Moves on as the command starts, so the running line is at m_Next - 1 from here on,
            // and Finished() has to look at m_Current as well.
            ++m_Next;
            if (m_Listener)
                m_Listener(m_Lines[m_Next - 1].text);
        }
        // Relies on Load having found this name; the table has no way to remove one.
        const Step step = m_Commands.Find(m_Current->name)->run(*m_Current);
        if (step == Step::Wait)
            return;
        if (step == Step::Fail) {
            m_Failure = Str(m_Source, ":", m_CurrentLine, ": ", m_Lines[m_Next - 1].text, ": ",
                            m_Current->error.empty() ? std::string("failed") : m_Current->error);
            std::fprintf(stderr, "%s\n", m_Failure.c_str());
            m_Ended = true;
            m_Refused = m_Current->refused;
            m_App.Quit(m_Refused ? 2 : 1);
            return;
        }
        m_Current.reset();
    }
}

bool Driver::Do(std::string_view line, int maxFrames)
{
    m_Error.clear();
    m_Refused = false;
    CommandCall call = ParseCommandLine(line);
    const CommandSpec* spec = m_Commands.Find(call.name);
    if (!spec) {
        m_Error = Str("unknown command '", call.name, "'");
        m_Refused = true;
        return false;
    }
    call.frames = 1;
    // The command is tried before any frame is stepped, so an instant one costs none. With
    // maxFrames 2 a waiting command is tried three times.
    for (int frame = 0; frame <= maxFrames; ++frame) {
        const Step step = spec->run(call);
        if (step == Step::Done)
            return true;
        if (step == Step::Fail) {
            m_Refused = call.refused;
            m_Error = Str(line, ": ", call.error.empty() ? std::string("failed") : call.error);
            return false;
        }
        m_App.RunFrame();
        ++call.frames;
        // Read after the frame has run, so the next try sees the time of the frame just stepped.
        call.elapsed += Registry::Current().Get<Time>().UnscaledDeltaTime();
    }
    m_Error = Str(line, ": still waiting after ", maxFrames, " frames");
    return false;
}

}  // namespace mg
