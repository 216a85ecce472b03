#include "app/GameServices.h"

#include "app/GameScenes.h"
#include "battle/BattleCommands.h"
#include "battle/BattleComponents.h"
#include "battle/content/ContentComponents.h"
#include "platform/audio/AudioComponents.h"
#include "platform/engine/Log.h"
#include "platform/nav/NavComponents.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/render/MeshLibrary.h"
#include "platform/ui/UiComponents.h"
#include "platform/ui/WidgetCommands.h"
#include "platform/weapons/WeaponsComponents.h"
#include "startup/StartupCommands.h"
#include "startup/StartupComponents.h"

#include <cstdio>

GameServices::GameServices() = default;

GameServices::~GameServices()
{
    // m_Started turns true once the services are installed. A Start that failed earlier may have
    // no render stack, which Shutdown dereferences, so it is skipped then; a failure in the tables
    // or the script still gets it.
    if (m_Started)
        Shutdown();
}

bool GameServices::StartDevice(const GameSetup& setup, std::string& error)
{
    if (!mg::PrepareDataFolder(setup.m_DataFolder, error))
        return false;
    m_Device.SetDataFolder(setup.m_DataFolder);
    m_Device.SetIdentifier(setup.m_strDeviceId);
    m_Device.SetLanguageCode(setup.m_nLanguage);
    if (setup.m_nScreenWidth > 0 && setup.m_nScreenHeight > 0)
        m_Device.SetScreenSize(setup.m_nScreenWidth, setup.m_nScreenHeight);
    else if (const mg::Window* window = m_Render->GetWindow())
        m_Device.SetScreenSize(window->Width(), window->Height());
    return true;
}

void GameServices::StartTime(const GameSetup& setup)
{
    if (setup.m_tStart)
        m_Clock.StartAt(*setup.m_tStart, setup.m_eClock);
    else if (setup.m_eClock == mg::Clock::Mode::GameTime)
        m_Clock.StartAt(m_Clock.Now().Civil(), mg::Clock::Mode::GameTime);
    m_Random.Seed(setup.m_nSeed);
    m_App.SetFixedFrameStep(setup.m_bFixedFrameStep);
    // Without vsync (a virtual display, some drivers) a window would render flat out: sleep between
    // frames instead. Fixed-step runs go as fast as they can and ignore it.
    const mg::Window* window = m_Render->GetWindow();
    const int nRefresh = window ? window->RefreshRate() : 0;
    m_Time.SetTargetFrameRate(setup.m_nFps > 0 ? setup.m_nFps : nRefresh > 0 ? nRefresh : DEFAULT_FPS);
    m_Time.SetFrameRateLimit(setup.m_nFps);
    if (window)
        mg::LogDebug("frames: at most ", m_Time.TargetFrameRate(), " a second (0: uncapped; display refresh ", nRefresh,
                     " Hz, vsync ", window->Vsync() ? "on" : "off", ")");
}

void GameServices::InstallServices(const GameSetup& setup)
{
    if (setup.m_Transport)
        m_Transport = setup.m_Transport;
    m_Registry.Set(&m_Time);
    m_Registry.Set(&m_Clock);
    m_Registry.Set(&m_Random);
    m_Registry.Set(&m_Device);
    m_Registry.Set(&m_Files);
    m_Registry.Set(&m_Resources);
    m_Registry.Set(&m_Templates);
    m_Registry.Set(&m_ComponentTypes);
    m_Registry.Set(&m_Scenes);
    m_Registry.Set(&m_App);
    m_Registry.Set(&m_Commands);
    m_Registry.Set(&m_Ads);
    m_Registry.Set(&m_Input);
    m_Registry.Set(m_Audio.get());
    m_Registry.Set<mg::HttpTransport>(m_Transport);
    m_Registry.Set(&m_Server);
    m_Registry.Set(&m_TankGame);
    m_Registry.Set(&m_Physics);
    m_Registry.Set(&m_Nav);
    m_Meshes = std::make_unique<mg::MeshLibrary>(m_Resources);
    m_Registry.Set(m_Meshes.get());
    m_Registry.Set(&m_Viewer);

    m_Render->Install(m_Registry);
    m_InputFrames = std::make_unique<mg::InputFrameSystem>(m_Input, m_Time, m_Render->Events());
    if (setup.m_bControllers && m_Render->GetWindow())
        m_Input.EnableControllers();  // pads plugged in now or later arrive as device events

    mg::RegisterCoreCommands(m_Commands);
    mg::RegisterAdCommands(m_Commands);
    mg::RegisterWidgetCommands(m_Commands);
    RegisterStartupCommands(m_Commands);
    RegisterBattleCommands(m_Commands);
    mg::RegisterAudioComponents(m_ComponentTypes);
    mg::RegisterRenderComponents(m_ComponentTypes);
    mg::RegisterPhysicsComponents(m_ComponentTypes);
    mg::RegisterNavComponents(m_ComponentTypes);
    mg::RegisterWeaponsComponents(m_ComponentTypes);
    mg::RegisterUiComponents(m_ComponentTypes);
    RegisterStartupComponents(m_ComponentTypes);
    mg::content::RegisterContentComponents(m_ComponentTypes);
    RegisterBattleComponents(m_ComponentTypes);
    RegisterGameScenes(m_Scenes);
    RegisterViewerScenes(m_Scenes);
}

bool GameServices::Build(const GameSetup& setup, std::string& error)
{
    if (setup.m_bQuitSignals)
        m_Signals = std::make_unique<QuitSignals>(m_App);
    if (!setup.m_strServer.empty() && !m_Server.SetURL(setup.m_strServer, error)) {
        error = mg::Str("--server ", setup.m_strServer, ": ", error);
        return false;
    }
    for (const auto& root : setup.m_ResourceRoots)
        m_Resources.AddRoot(root);
    m_Render = mg::RenderStack::Create(setup.m_Video, m_Resources, error);
    if (!m_Render)
        return false;
    if (!StartDevice(setup, error))
        return false;
    StartTime(setup);
    if (setup.m_AudioBackend)
        m_Audio = std::make_unique<mg::AudioSystem>(setup.m_AudioBackend);
    else
        m_Audio = std::make_unique<mg::AudioSystem>(mg::AudioSettings{setup.m_Video.headless, "", 0});
    m_AudioFrames = std::make_unique<mg::AudioFrameSystem>(*m_Audio, m_Time);
    m_Ads.Settings().scripted = setup.m_bScriptedAds;
    m_Ads.Settings().seed = m_Random.Next();
    m_Viewer = setup.m_Viewer;
    InstallServices(setup);
    m_Scope = std::make_unique<mg::ScopedRegistry>(m_Registry);
    m_Started = true;

    // The catalogue and texts must be sound before anything can be saved.
    m_Data = std::make_unique<DataManager>();
    m_Registry.Set(m_Data.get());
    if (!m_Data->LoadTables(error))
        return false;
    if (setup.m_Battle)
        m_BattleLaunch = std::make_unique<BattleLaunchSystem>(*setup.m_Battle);
    if (!setup.m_strScript.empty()) {
        m_Script = std::make_unique<mg::ScriptRunner>(m_App, m_Commands);
        if (!m_Script->Load(setup.m_strScript, setup.m_strScriptSource, error))
            return false;
    }
    if (!setup.m_RecordFile.empty()) {
        m_Recorder = std::make_unique<BattleRecorder>(m_Input, m_Time, m_Scenes);
        if (!m_Recorder->Open(setup.m_RecordFile, setup.m_RecordHeader, error))
            return false;
        if (m_Script)
            m_Recorder->Listen(*m_Script);
    }
    if (setup.m_Replay) {
        m_Replayer =
            std::make_unique<BattleReplayer>(setup.m_Replay, setup.m_strReplaySource, m_Input, m_Time, m_Scenes, m_App);
        if (m_Script)
            m_Replayer->Listen(*m_Script);
    }
    // The widgets need everything above in the registry.
    m_Ui.Install(m_Registry);
    for (const char* atlas : {"UI/Atlas", "UI/Tanks"})
        if (m_Resources.Locate(atlas, {".json"}))
            m_Ui.Sprites().AddAtlas(atlas);
    AddFrameSystems();
    return true;
}

void GameServices::AddFrameSystems()
{
    // The one table of the frame's systems: phases run in the order of mg::FramePhase, and the systems
    // of a phase in the order listed here (docs/architecture.md, "A frame").
    using P = mg::FramePhase;
    const std::pair<P, mg::FrameSystem*> systems[] = {
        {P::Input, m_Signals.get()},
        {P::Input, &m_Render->GetWindowSystem()},  // polls SDL: the window, full-screen keys, Input's queue
        {P::Input, &m_Render->GetRenderSystem()},  // fits the canvas to the render resolution
        {P::Input, m_Replayer.get()},              // a replay's events for this frame
        {P::Input, m_InputFrames.get()},           // applies the queued events
        {P::EarlyUpdate, dynamic_cast<mg::FrameSystem*>(m_Transport)},  // completions
        {P::EarlyUpdate, &m_Ads},
        {P::EarlyUpdate, m_BattleLaunch.get()},  // --battle, before the script's first line
        {P::EarlyUpdate, m_Script.get()},
        {P::EarlyUpdate, m_Recorder.get()},  // after the script: its commands and the frame's input
        {P::EarlyUpdate, m_Replayer.get()},
        {P::FixedStep, &m_Nav},      // agents move their objects...
        {P::FixedStep, &m_Physics},  // ...and bodies take those poses (kinematic) or push back
        {P::Ui, &m_Ui},
        {P::Audio, m_AudioFrames.get()},
        {P::Render, &m_Render->GetRenderSystem()},
    };
    for (const auto& [phase, system] : systems)
        if (system)  // no signals, battle, script or polled transport: nothing in that row
            m_App.AddSystem(phase, *system);
}

int GameServices::Run(const std::string& firstScene, int64_t frames)
{
    m_Scenes.LoadScene(firstScene);
    const int status = m_App.Run(frames);
    if (!m_App.FailureMessage().empty())
        std::fprintf(stderr, "mossgrove: %s\n", m_App.FailureMessage().c_str());
    return m_App.ExitCode() != 0 ? m_App.ExitCode() : status;
}

void GameServices::Shutdown()
{
    if (!m_Started)
        return;
    m_Started = false;
    m_App.Shutdown();
    // The last change may not be on disk yet (a save failed, the file was found unreadable).
    if (m_Data && m_Data->IsFileBehind())
        m_Data->SaveAccount();  // a failure is logged there
    m_Ui.Uninstall(m_Registry, m_App);
    // Reports sent in the last frames still reach the server.
    m_Http.Drain(3.0);
    m_Render->Uninstall(m_Registry, m_App);
    m_Scope.reset();
}
