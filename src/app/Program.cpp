/*
 * Turns the command-line arguments into one run of the game and gives back its exit status.
 * Parsing comes first, and help and version print their text and end there. For a run, the options
 * fill a GameSetup, --record or --replay then amends it, and GameServices is built from the result
 * and run from a first scene picked by the viewer options. These steps share one error text, which
 * is printed to stderr with status 2.
 */
#include "app/Program.h"

#include "app/CommandLine.h"
#include "app/GameServices.h"
#include "app/RecordSetup.h"
#include "platform/engine/Log.h"

#include "MossgroveVersion.h"

#include <cstdio>
#include <random>

namespace {

bool SetupFromOptions(const std::string& executable, const LaunchOptions& o, GameSetup& setup, std::string& error)
{
    setup.m_ResourceRoots = mg::Resources::DefaultRoots(executable);
    setup.m_Video.headless = o.m_bHeadless;
    if (o.m_Screen) {
        setup.m_Video.window.width = setup.m_nScreenWidth = o.m_Screen->first;
        setup.m_Video.window.height = setup.m_nScreenHeight = o.m_Screen->second;
    }
    setup.m_Video.screenshot = o.m_strScreenshot;
    // With no frame count the screenshot waits for one frame; with 120 frames it waits for all
    // 120.
    setup.m_Video.screenshotFrames = o.m_nFrames > 0 ? static_cast<int>(o.m_nFrames) : 1;
    setup.m_DataFolder = o.m_strDataDir.empty() ? mg::DefaultDataFolder() : std::filesystem::path(o.m_strDataDir);
    // The machine's identifier is asked for with the data folder, so the folder has to be settled
    // first.
    setup.m_strDeviceId = o.m_strDeviceId ? *o.m_strDeviceId : mg::MachineDeviceIdentifier(setup.m_DataFolder);
    setup.m_nLanguage = o.m_nDeviceLanguage ? *o.m_nDeviceLanguage : mg::LanguageCodeFromLocale(mg::SystemLocaleName());
    // Headless and scripted runs keep their own time, so a script can fast-forward the clock.
    const bool gameTime = o.m_bHeadless || !o.m_strScript.empty();
    setup.m_tStart = o.m_tNow;
    setup.m_eClock = gameTime ? mg::Clock::Mode::GameTime : mg::Clock::Mode::Real;
    setup.m_bFixedFrameStep = gameTime;
    std::random_device rd;
    // One random draw fills the upper 32 bits and another the lower: draws of 1 and 2 give
    // 4294967298.
    setup.m_nSeed = o.m_nSeed ? *o.m_nSeed : (static_cast<uint64_t>(rd()) << 32) ^ rd();
    setup.m_nFps = o.m_nFps ? *o.m_nFps : 0;
    setup.m_strServer = o.m_strServer;
    setup.m_bQuitSignals = true;
    setup.m_bControllers = true;
    setup.m_bScriptedAds = !o.m_strScript.empty();  // under a script, ads load when it says so
    if (!o.m_strScript.empty()) {
        const auto text = mg::ReadTextFile(o.m_strScript);
        if (!text) {
            error = mg::Str("--script ", o.m_strScript, ": cannot read the file");
            return false;
        }
        setup.m_strScript = *text;
        setup.m_strScriptSource = o.m_strScript;
    }
    setup.m_Battle = o.m_Battle;
    setup.m_Viewer.m_strModel = o.m_strViewModel;
    setup.m_Viewer.m_strWorld = o.m_strViewWorld;
    setup.m_Viewer.m_Interfaces = o.m_ViewInterfaces;
    // An interface alone is shown over the first world.
    if (!o.m_ViewInterfaces.empty() && o.m_strViewModel.empty() && o.m_strViewWorld.empty())
        setup.m_Viewer.m_strWorld = "World_01";
    return true;
}

}  // namespace

int RunGame(const std::string& executable, const std::vector<std::string>& args)
{
    LaunchOptions options;
    std::string error;
    if (!ParseCommandLine(args, options, error)) {
        std::fprintf(stderr, "mossgrove: %s\n", error.c_str());
        return 2;
    }
    if (options.m_bHelp) {
        std::fputs(HelpText().c_str(), stdout);
        return 0;
    }
    if (options.m_bVerbose)
        mg::SetLogThreshold(mg::LogLevel::Debug);
    if (options.m_bVersion) {
        std::fputs("mossgrove " MG_VERSION "\n", stdout);
        return 0;
    }
    GameSetup setup;
    // The setup points at this transport and the replay's save lives in that folder. Both are
    // declared before the services so that they are destroyed after them, when the last save and
    // the HTTP drain are over.
    OfflineTransport offline;  // recorded and replayed runs talk to no server
    ReplayFolder replayFolder;
    auto services = std::make_unique<GameServices>();
    // The order matters: recording and replay read the script, seed and resource roots that
    // SetupFromOptions fills in. The first failure skips the rest, so its message is the one
    // printed.
    const bool bSetUp = SetupFromOptions(executable, options, setup, error) &&
                        (options.m_strRecord.empty() || SetupRecording(options, setup, offline, error)) &&
                        (options.m_strReplay.empty() || SetupReplay(options, setup, offline, replayFolder, error));
    if (!bSetUp || !services->Build(setup, error)) {
        std::fprintf(stderr, "mossgrove: %s\n", error.c_str());
        return 2;
    }
    // A model wins over a world. The world is read from the setup, not the options, because an
    // interface shown alone got its world there.
    const std::string firstScene = !options.m_strViewModel.empty()      ? "ViewModel"
                                   : !setup.m_Viewer.m_strWorld.empty() ? "ViewWorld"
                                                                        : "Title";
    return services->Run(firstScene, options.m_nFrames);
}
