#pragma once
// The game's command line: a table of flags, each with its own parser, so a feature adds its flags
// without touching the others.
#include "battle/BattleStart.h"
#include "platform/engine/Clock.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct LaunchOptions {
    bool m_bHelp = false;
    bool m_bVersion = false;
    bool m_bHeadless = false;
    int64_t m_nFrames = -1;  // -1: until the game quits
    std::string m_strScript;
    std::string m_strDataDir;
    std::string m_strServer;
    std::string m_strScreenshot;
    std::optional<uint64_t> m_nSeed;
    std::optional<std::string> m_strDeviceId;
    std::optional<int> m_nDeviceLanguage;
    std::optional<mg::CivilTime> m_tNow;
    std::optional<std::pair<int, int>> m_Screen;
    std::optional<int> m_nFps;  // frame-rate cap of a windowed run; 0 uncapped; default the display's
    bool m_bVerbose = false;
    std::string m_strViewModel;                 // show one model in the viewer instead of the game
    std::string m_strViewWorld;                 // show one battle world in the viewer
    std::vector<std::string> m_ViewInterfaces;  // interface templates over the viewer
    std::optional<BattleSpec> m_Battle;         // start this battle once the title has loaded the account
    std::string m_strRecord;                    // write the scripted battle's input replay here
    std::string m_strReplay;                    // play this input replay instead
};

struct FlagSpec {
    std::string m_strName;   // "--frames"
    std::string m_strValue;  // "N" ("" for a switch)
    std::string m_strHelp;
    // Stores the value; false (with `error` set) refuses it.
    std::function<bool(std::string_view value, LaunchOptions& options, std::string& error)> m_Apply;
};

const std::vector<FlagSpec>& GameFlags();
// False with a one-line `error` naming the flag for anything it cannot take.
bool ParseCommandLine(const std::vector<std::string>& args, LaunchOptions& options, std::string& error);
std::string HelpText();
