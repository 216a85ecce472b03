/*
 * Amends a GameSetup, already filled from the options, for a recorded or a replayed battle.
 * Recording settles what the run starts from (seed, device, language, screen, time, world and
 * save) and copies it into the header; replaying checks a recording against this build and world,
 * then puts the same values back. Both switch the run to the caller's offline transport, which
 * must outlive the services. A refusal returns false with the error set.
 */
#include "app/RecordSetup.h"

#include "core/PlayData.h"
#include "platform/automation/CommandTable.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "startup/Loading.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

namespace {

constexpr int DEFAULT_WIDTH = 1280, DEFAULT_HEIGHT = 720;

// The world of the run's battle: --battle's, else the script's first `battle` line's.
std::optional<std::string> BattleWorld(const LaunchOptions& o, const std::string& script)
{
    // A --battle spec ends the loop before it reads a line. Otherwise the first battle line that
    // parses wins, and one with bad arguments is passed over.
    std::optional<BattleSpec> spec = o.m_Battle;
    std::istringstream lines(script);
    for (std::string line; !spec && std::getline(lines, line);) {
        const mg::CommandCall call = mg::ParseCommandLine(line);
        BattleSpec parsed;
        std::string error;
        if (call.name == "battle" && ParseBattleSpec(call.args, parsed, error))
            spec = parsed;
    }
    if (!spec)
        return std::nullopt;
    PlayData play;
    play.m_nStage = spec->m_nStage;
    play.m_nBattle = spec->m_nBattle;
    return Loading::BattleSceneOf(spec->m_nBattleMode, play);
}

mg::CivilTime Now()
{
    // The start time is needed before the services are built, so a clock of its own gives it.
    mg::Clock clock;
    return clock.Now().Civil();
}

}  // namespace

ReplayFolder::~ReplayFolder()
{
    // The error_code form reports a failed removal without throwing, as a destructor must not
    // throw. An empty path means that Make never succeeded and there is nothing to remove.
    std::error_code ec;
    if (!m_Path.empty())
        std::filesystem::remove_all(m_Path, ec);
}

bool ReplayFolder::Make(std::string& error)
{
    // mkdtemp writes the folder's final name over the X's, so it needs a writable string. The path
    // is kept only on success.
    std::string pattern = (std::filesystem::temp_directory_path() / "mossgrove-replay-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        error = "--replay: cannot make a data folder for the replay";
        return false;
    }
    m_Path = pattern;
    return true;
}

bool SetupRecording(const LaunchOptions& o, GameSetup& setup, OfflineTransport& offline, std::string& error)
{
    if (setup.m_strScript.empty() || !o.m_strServer.empty() || !o.m_strReplay.empty()) {
        error = "--record plays a --script offline: no --server, no --replay";
        return false;
    }
    const auto world = BattleWorld(o, setup.m_strScript);
    if (!world) {
        error = "--record: the script starts no battle (a 'battle' line)";
        return false;
    }
    // One missing dimension replaces both: 800x0 becomes 1280x720.
    if (setup.m_nScreenWidth <= 0 || setup.m_nScreenHeight <= 0) {
        setup.m_nScreenWidth = setup.m_Video.window.width = DEFAULT_WIDTH;
        setup.m_nScreenHeight = setup.m_Video.window.height = DEFAULT_HEIGHT;
    }
    // Fixed here so that the run and its header share one instant.
    if (!setup.m_tStart)
        setup.m_tStart = Now();
    setup.m_Transport = &offline;
    // The leading newline keeps the command apart from a last script line that has no line end.
    setup.m_strScript += "\ndump-battle\n";  // the run ends with the battle line
    // Filled only after the defaults above are settled, so it holds the values the run really
    // uses.
    RecordHeader& h = setup.m_RecordHeader;
    h.build = ProgramBuild();
    h.seed = setup.m_nSeed;
    h.deviceId = setup.m_strDeviceId;
    h.language = setup.m_nLanguage;
    h.width = setup.m_nScreenWidth;
    h.height = setup.m_nScreenHeight;
    h.start = *setup.m_tStart;
    h.world = *world;
    h.worldPrint = WorldPrint(mg::Resources(setup.m_ResourceRoots), *world);
    // With no save file this stays empty, and the replay then starts without one too.
    h.save = mg::ReadTextFile(setup.m_DataFolder / "mg.bin");  // binary-safe
    setup.m_RecordFile = o.m_strRecord;
    return true;
}

bool SetupReplay(const LaunchOptions& o, GameSetup& setup, OfflineTransport& offline, ReplayFolder& folder,
                 std::string& error)
{
    const std::string name = "--replay " + o.m_strReplay;
    if (!o.m_strScript.empty() || o.m_Battle || !o.m_strServer.empty()) {
        error = name + ": a replay plays its own script, battle and offline link";
        return false;
    }
    const auto text = mg::ReadTextFile(o.m_strReplay);
    auto recording = std::make_shared<BattleRecording>();
    if (!text) {
        error = name + ": cannot read the file";
        return false;
    }
    // The parser's reason is read out of error before the assignment replaces it, so it ends up
    // inside the brackets.
    if (!ParseRecording(*text, *recording, error)) {
        error = name + ": not a whole recording (" + error + ")";
        return false;
    }
    const RecordHeader& h = recording->header;
    if (const std::string build = ProgramBuild(); h.build != build) {
        error = mg::Str(name, ": recorded by another build (", h.build, "; this is ", build, ")");
        return false;
    }
    // The world is fingerprinted again from this game's resources; changed content could make the
    // same commands play out differently.
    if (WorldPrint(mg::Resources(setup.m_ResourceRoots), h.world) != h.worldPrint) {
        error = mg::Str(name, ": recorded in another ", h.world, " than this game's");
        return false;
    }
    // Made only once the checks have passed, so a refused recording leaves no folder behind.
    if (!folder.Make(error))
        return false;
    if (h.save) {
        std::ofstream save(folder.Path() / "mg.bin", std::ios::binary);
        save << *h.save;
        // This one test also covers a file that could not be opened, since the stream has failed
        // from then on.
        if (!save) {
            error = name + ": cannot write the recorded save";
            return false;
        }
    }
    setup.m_DataFolder = folder.Path();
    setup.m_Video.headless = true;
    setup.m_Video.window.width = setup.m_nScreenWidth = h.width;
    setup.m_Video.window.height = setup.m_nScreenHeight = h.height;
    setup.m_nSeed = h.seed;
    setup.m_strDeviceId = h.deviceId;
    setup.m_nLanguage = h.language;
    setup.m_tStart = h.start;
    setup.m_eClock = mg::Clock::Mode::GameTime;
    setup.m_bFixedFrameStep = true;
    setup.m_bScriptedAds = true;
    setup.m_Transport = &offline;
    // Only the command lines are joined, in recorded order; their frame numbers stay in the
    // recording, which is handed over below.
    for (const auto& [frame, line] : recording->commands)
        setup.m_strScript += line + "\n";
    setup.m_strScriptSource = o.m_strReplay;
    setup.m_strReplaySource = o.m_strReplay;
    // Moved last: the loop above still needs the pointer, which is null afterwards.
    setup.m_Replay = std::move(recording);
    return true;
}
