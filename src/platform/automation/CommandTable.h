#pragma once
// The automation layer's commands: one table that every module adds its own commands to
// (RegisterCoreCommands here; widgets, input, audio, ads and the game add theirs in their own files).
// A command runs once per frame until it is done, so waiting commands ("wait 2", "until-scene Lobby")
// simply return Wait.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace mg {

class Application;

enum class Step { Done, Wait, Fail };

// One running command: its words, the text after the command name (spaces kept), and how long it has
// been running.
struct CommandCall {
    std::string name;
    std::vector<std::string> args;  // split on spaces
    std::string rest;               // everything after the name, as written
    int frames = 0;                 // frames this command has run in, counting the current one
    double elapsed = 0;             // unscaled seconds since it started
    std::string error;              // what was found when it fails
    bool refused = false;           // the line itself is wrong (bad input), not what it checked
    double number = 0;              // scratch state a command may keep between frames

    // Sets `error` and marks the line as bad input; returns false.
    bool Refuse(std::string why)
    {
        error = std::move(why);
        refused = true;
        return false;
    }
    // The same, as a command's result: a script stops with exit status 2 rather than 1.
    Step Reject(std::string why)
    {
        Refuse(std::move(why));
        return Step::Fail;
    }
    bool ArgCount(size_t min, size_t max = 1000)
    {
        return (args.size() >= min && args.size() <= max) || Refuse("wrong number of arguments");
    }
    // A number argument; refused when it is not one.
    bool Number(size_t index, double& out);
};

struct CommandSpec {
    std::string usage;  // "wait SECONDS"
    std::function<Step(CommandCall&)> run;
};

class CommandTable {
public:
    void Register(std::string name, std::string usage, std::function<Step(CommandCall&)> run);
    const CommandSpec* Find(std::string_view name) const;
    std::vector<std::string> Usages() const;

private:
    std::map<std::string, CommandSpec, std::less<>> m_Commands;
};

// wait, frames, until-scene, expect-scene, clock: the commands that need only the engine.
void RegisterCoreCommands(CommandTable& table);

// Splits a script line into the command name, its words and the rest of the line.
CommandCall ParseCommandLine(std::string_view line);

}  // namespace mg
