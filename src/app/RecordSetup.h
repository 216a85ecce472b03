#pragma once
// What --record and --replay make of the command line: the recorded run's header and offline link,
// the replayed run's settings from its file, in a data folder of its own.
#include "app/BattleReplay.h"
#include "app/CommandLine.h"
#include "app/GameServices.h"

#include <filesystem>

// A data folder made for one replay and removed after it, so a replay never touches a real save.
class ReplayFolder {
public:
    ReplayFolder() = default;
    ReplayFolder(const ReplayFolder&) = delete;
    ReplayFolder& operator=(const ReplayFolder&) = delete;
    ~ReplayFolder();
    bool Make(std::string& error);
    const std::filesystem::path& Path() const { return m_Path; }

private:
    std::filesystem::path m_Path;
};

// --record: needs --script with a battle, no server; writes the header from `setup` as it stands.
bool SetupRecording(const LaunchOptions& o, GameSetup& setup, OfflineTransport& offline, std::string& error);
// --replay: refuses a damaged or cut-off file and one from another build or world (exit status 2).
bool SetupReplay(const LaunchOptions& o, GameSetup& setup, OfflineTransport& offline, ReplayFolder& folder,
                 std::string& error);
