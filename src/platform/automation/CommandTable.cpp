/*
 * Keeps commands by name, splits script lines into calls and registers the commands that need only
 * the engine. A runner parses a line into a CommandCall, finds its CommandSpec and runs that with
 * the same call once per frame until it stops returning Wait. A waiting command therefore reads
 * its arguments afresh each time and measures progress by the call's frames and elapsed, which the
 * runner advances. Services are looked up in the Registry when a command runs, not when it is
 * registered.
 */
#include "platform/automation/CommandTable.h"

#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "platform/engine/Registry.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"

#include <charconv>

namespace mg {

// The whole word must be a number: "2s" parses as 2 but stops before the end, so it is refused.
// `out` may already have been written by then, so use it only after true.
bool CommandCall::Number(size_t index, double& out)
{
    if (index >= args.size()) {
        error = "missing number";
        refused = true;
        return false;
    }
    const std::string& s = args[index];
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    if (ec != std::errc() || ptr != s.data() + s.size()) {
        error = Str("'", s, "' is not a number");
        refused = true;
        return false;
    }
    return true;
}

void CommandTable::Register(std::string name, std::string usage, std::function<Step(CommandCall&)> run)
{
    // Registering a name again replaces the earlier command.
    m_Commands[std::move(name)] = CommandSpec{std::move(usage), std::move(run)};
}

const CommandSpec* CommandTable::Find(std::string_view name) const
{
    // The map's transparent comparison takes the string_view without building a string. The
    // pointer stays good while other commands are added, since map entries do not move.
    auto it = m_Commands.find(name);
    return it == m_Commands.end() ? nullptr : &it->second;
}

std::vector<std::string> CommandTable::Usages() const
{
    std::vector<std::string> out;
    for (const auto& [name, spec] : m_Commands)
        out.push_back(spec.usage);
    return out;
}

// A blank line gives a call with an empty name. "until-scene  Lobby 5" gives the name
// "until-scene", the rest "Lobby 5" and the args "Lobby" and "5".
CommandCall ParseCommandLine(std::string_view line)
{
    CommandCall call;
    size_t i = line.find_first_not_of(" \t");
    if (i == std::string_view::npos)
        return call;
    size_t end = line.find_first_of(" \t", i);
    call.name = std::string(line.substr(i, end == std::string_view::npos ? std::string_view::npos : end - i));
    if (end == std::string_view::npos)
        return call;
    const size_t restStart = line.find_first_not_of(" \t", end);
    if (restStart == std::string_view::npos)
        return call;
    call.rest = std::string(line.substr(restStart));
    // Line ends go before the words are split, or the last argument of a CRLF script would carry a
    // '\r' and fail as a number or a scene name.
    while (!call.rest.empty() && (call.rest.back() == '\r' || call.rest.back() == '\n'))
        call.rest.pop_back();
    std::string_view rest = call.rest;
    while (!rest.empty()) {
        const size_t s = rest.find_first_not_of(" \t");
        if (s == std::string_view::npos)
            break;
        const size_t e = rest.find_first_of(" \t", s);
        call.args.emplace_back(rest.substr(s, e == std::string_view::npos ? std::string_view::npos : e - s));
        if (e == std::string_view::npos)
            break;
        rest = rest.substr(e);
    }
    return call;
}

namespace {

// "until-... NAME [TIMEOUT]": the optional timeout argument, 10 s when absent.
bool Timeout(CommandCall& c, size_t index, double& timeout)
{
    // False only when the word is there and is not a number; an absent one leaves the default.
    timeout = 10;
    return index >= c.args.size() || c.Number(index, timeout);
}

}  // namespace

void RegisterCoreCommands(CommandTable& table)
{
    table.Register("wait", "wait SECONDS", [](CommandCall& c) {
        double seconds = 0;
        if (!c.ArgCount(1, 1) || !c.Number(0, seconds))
            return Step::Fail;
        // The small margin absorbs rounding in the summed frame times: ten steps of 0.1 add up to
        // just under 1, yet "wait 1" should end there.
        return c.elapsed + 1e-9 >= seconds ? Step::Done : Step::Wait;
    });
    table.Register("frames", "frames N", [](CommandCall& c) {
        double n = 0;
        if (!c.ArgCount(1, 1) || !c.Number(0, n))
            return Step::Fail;
        // The count is already 1 in the first run, so "frames 1" waits once and is done in the
        // next frame, and "frames 0" is done at once.
        return c.frames > n ? Step::Done : Step::Wait;
    });
    table.Register("until-scene", "until-scene NAME [TIMEOUT]", [](CommandCall& c) {
        double timeout = 0;
        if (!c.ArgCount(1, 2) || !Timeout(c, 1, timeout))
            return Step::Fail;
        const std::string active = Registry::Current().Get<SceneManager>().ActiveSceneName();
        // Checked before the timeout, so a scene that arrives in the very frame the time runs out
        // still counts, and a timeout of 0 makes a single check.
        if (active == c.args[0])
            return Step::Done;
        if (c.elapsed >= timeout) {
            c.error = Str("scene is '", active, "' after ", timeout, " s");
            return Step::Fail;
        }
        return Step::Wait;
    });
    table.Register("expect-scene", "expect-scene NAME", [](CommandCall& c) {
        if (!c.ArgCount(1, 1))
            return Step::Fail;
        const std::string active = Registry::Current().Get<SceneManager>().ActiveSceneName();
        if (active == c.args[0])
            return Step::Done;
        // Sets the error without marking the line as refused: the script was well formed and the
        // check failed, which ends it with status 1.
        c.error = Str("scene is '", active, "'");
        return Step::Fail;
    });
    table.Register("clock", "clock +SECONDS | clock YYYY-MM-DDTHH:MM:SS", [](CommandCall& c) {
        if (!c.ArgCount(1, 1))
            return Step::Fail;
        Clock& clock = Registry::Current().Get<Clock>();
        const std::string& a = c.args[0];
        if (!a.empty() && a.front() == '+') {
            // The sign is cut off because from_chars does not accept a leading '+'. `a` refers to
            // this same argument and changes with it, which is why the message below puts the '+'
            // back. Rewriting the argument is fine here since this command ends in its first run.
            c.args[0] = a.substr(1);
            double seconds = 0;
            if (!c.Number(0, seconds))
                return Step::Fail;
            if (!clock.Advance(seconds)) {
                c.error = Str("'+", c.args[0], "' moves the clock outside the years 1 to 9999");
                return Step::Fail;
            }
            return Step::Done;
        }
        const auto when = ParseIsoDateTime(a);
        if (!when) {
            c.error = Str("'", a, "' is neither +SECONDS nor YYYY-MM-DDTHH:MM:SS");
            return Step::Fail;
        }
        clock.Set(*when);
        return Step::Done;
    });
}

}  // namespace mg
