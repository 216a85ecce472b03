#include "app/Program.h"

#include "app/CommandLine.h"
#include "app/GameScenes.h"
#include "platform/ads/AdService.h"
#include "platform/audio/AudioComponents.h"
#include "platform/audio/AudioFrameSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/automation/CommandTable.h"
#include "platform/automation/ScriptRunner.h"
#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Device.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/input/InputFrameSystem.h"

#include <cstdio>
#include <random>

namespace {

// Every process-wide service of one run, filled from the launch options.
struct Services {
    mg::Time time;
    mg::Clock clock;
    mg::Random random;
    mg::Device device;
    mg::Resources resources;
    mg::Templates templates{resources};
    mg::ComponentTypes componentTypes;
    mg::SceneManager scenes;
    mg::Application app{time, clock, scenes};
    mg::CommandTable commands;
    mg::AdService ads;
    mg::Input input;
    mg::InputFrameSystem inputFrames{input, time};
    std::unique_ptr<mg::AudioSystem> audio;
    std::unique_ptr<mg::AudioFrameSystem> audioFrames;
    mg::Registry registry;

    // Frame systems run in the order they are added: input first, so scripts and scenes see this
    // frame's events; audio late, after every scene update.
    void Register(const LaunchOptions& options)
    {
        audio = std::make_unique<mg::AudioSystem>(mg::AudioSettings{options.m_bHeadless, "", 0});
        audioFrames = std::make_unique<mg::AudioFrameSystem>(*audio, time);
        mg::RegisterAudioComponents(componentTypes);
        registry.Set(&input);
        registry.Set(audio.get());
        app.AddSystem(inputFrames);
        registry.Set(&time);
        registry.Set(&clock);
        registry.Set(&random);
        registry.Set(&device);
        registry.Set(&resources);
        registry.Set(&templates);
        registry.Set(&componentTypes);
        registry.Set(&scenes);
        registry.Set(&app);
        registry.Set(&commands);
        registry.Set(&ads);
        app.AddSystem(ads);
        app.AddSystem(*audioFrames);
    }
};

bool SetUpDevice(const LaunchOptions& o, mg::Device& device, std::string& error)
{
    const std::filesystem::path folder = o.m_strDataDir.empty() ? mg::DefaultDataFolder() : std::filesystem::path(o.m_strDataDir);
    if (!mg::PrepareDataFolder(folder, error))
        return false;
    device.SetDataFolder(folder);
    device.SetIdentifier(o.m_strDeviceId ? *o.m_strDeviceId : mg::MachineDeviceIdentifier(folder));
    device.SetLanguageCode(o.m_nDeviceLanguage ? *o.m_nDeviceLanguage
                                               : mg::LanguageCodeFromLocale(mg::SystemLocaleName()));
    if (o.m_Screen)
        device.SetScreenSize(o.m_Screen->first, o.m_Screen->second);
    return true;
}

void SetUpTime(const LaunchOptions& o, Services& s)
{
    // Headless and scripted runs keep their own time, so a script can fast-forward the clock.
    const bool gameTime = o.m_bHeadless || !o.m_strScript.empty();
    if (o.m_tNow)
        s.clock.StartAt(*o.m_tNow, gameTime ? mg::Clock::Mode::GameTime : mg::Clock::Mode::Real);
    else if (gameTime)
        s.clock.StartAt(s.clock.Now().Civil(), mg::Clock::Mode::GameTime);
    s.random.Seed(o.m_nSeed ? *o.m_nSeed : (static_cast<uint64_t>(std::random_device{}()) << 32) ^ std::random_device{}());
    s.app.SetFixedFrameStep(gameTime);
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

    auto services = std::make_unique<Services>();
    if (!SetUpDevice(options, services->device, error)) {
        std::fprintf(stderr, "mossgrove: %s\n", error.c_str());
        return 2;
    }
    SetUpTime(options, *services);
    for (auto& root : mg::Resources::DefaultRoots(executable))
        services->resources.AddRoot(root);
    services->Register(options);
    mg::ScopedRegistry scope(services->registry);

    mg::RegisterCoreCommands(services->commands);
    mg::RegisterAdCommands(services->commands);
    // Under a script, advertisements load when the script says so.
    services->ads.Settings().scripted = !options.m_strScript.empty();
    services->ads.Settings().seed = services->random.Next();
    RegisterGameScenes(services->scenes);

    std::unique_ptr<mg::ScriptRunner> script;
    if (!options.m_strScript.empty()) {
        const auto text = mg::ReadTextFile(options.m_strScript);
        if (!text) {
            std::fprintf(stderr, "mossgrove: --script %s: cannot read the file\n", options.m_strScript.c_str());
            return 2;
        }
        script = std::make_unique<mg::ScriptRunner>(services->app, services->commands);
        if (!script->Load(*text, options.m_strScript, error)) {
            std::fprintf(stderr, "mossgrove: %s\n", error.c_str());
            return 2;
        }
        services->app.AddSystem(*script);
    }

    services->scenes.LoadScene("Title");
    const int status = services->app.Run(options.m_nFrames);
    services->app.Shutdown();
    if (!services->app.FailureMessage().empty())
        std::fprintf(stderr, "mossgrove: %s\n", services->app.FailureMessage().c_str());
    return services->app.ExitCode() != 0 ? services->app.ExitCode() : status;
}
