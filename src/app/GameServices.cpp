#include "app/GameServices.h"

#include "app/GameScenes.h"
#include "battle/content/ContentComponents.h"
#include "platform/audio/AudioComponents.h"
#include "platform/engine/Log.h"
#include "platform/nav/NavComponents.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/RenderStack.h"
#include "platform/ui/UiComponents.h"
#include "platform/ui/WidgetCommands.h"
#include "startup/StartupCommands.h"
#include "startup/StartupComponents.h"

#include <random>

GameServices::GameServices() = default;

GameServices::~GameServices()
{
    if (m_Started)
        Shutdown();
}

bool GameServices::StartDevice(const LaunchOptions& o, std::string& error)
{
    const std::filesystem::path folder =
        o.m_strDataDir.empty() ? mg::DefaultDataFolder() : std::filesystem::path(o.m_strDataDir);
    if (!mg::PrepareDataFolder(folder, error))
        return false;
    m_Device.SetDataFolder(folder);
    m_Device.SetIdentifier(o.m_strDeviceId ? *o.m_strDeviceId : mg::MachineDeviceIdentifier(folder));
    m_Device.SetLanguageCode(o.m_nDeviceLanguage ? *o.m_nDeviceLanguage
                                                 : mg::LanguageCodeFromLocale(mg::SystemLocaleName()));
    if (o.m_Screen)
        m_Device.SetScreenSize(o.m_Screen->first, o.m_Screen->second);
    else if (const mg::Window* window = m_Render->GetWindow())
        m_Device.SetScreenSize(window->Width(), window->Height());
    return true;
}

void GameServices::StartTime(const LaunchOptions& o)
{
    // Headless and scripted runs keep their own time, so a script can fast-forward the clock.
    const bool gameTime = o.m_bHeadless || !o.m_strScript.empty();
    if (o.m_tNow)
        m_Clock.StartAt(*o.m_tNow, gameTime ? mg::Clock::Mode::GameTime : mg::Clock::Mode::Real);
    else if (gameTime)
        m_Clock.StartAt(m_Clock.Now().Civil(), mg::Clock::Mode::GameTime);
    std::random_device rd;
    m_Random.Seed(o.m_nSeed ? *o.m_nSeed : (static_cast<uint64_t>(rd()) << 32) ^ rd());
    m_App.SetFixedFrameStep(gameTime);
}

void GameServices::StartPacing(const LaunchOptions& o)
{
    // Without vsync (a virtual display, some drivers) a window would render flat out: sleep between
    // frames instead. Headless and scripted runs step fixed frames as fast as they can and ignore it.
    const mg::Window* window = m_Render->GetWindow();
    const int nRefresh = window ? window->RefreshRate() : 0;
    m_Time.SetTargetFrameRate(o.m_nFps ? *o.m_nFps : nRefresh > 0 ? nRefresh : DEFAULT_FPS);
    if (window)
        mg::LogDebug("frames: at most ", m_Time.TargetFrameRate(), " a second (0: uncapped; display refresh ", nRefresh,
                     " Hz, vsync ", window->Vsync() ? "on" : "off", ")");
}

void GameServices::InstallServices()
{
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
    m_Registry.Set<mg::HttpTransport>(&m_Http);
    m_Registry.Set(&m_Server);
    m_Registry.Set(&m_Physics);
    m_Registry.Set(&m_Nav);
    m_Meshes = std::make_unique<mg::MeshLibrary>(m_Resources);
    m_Registry.Set(m_Meshes.get());
    m_Registry.Set(&m_Viewer);

    m_Render->Install(m_Registry);
    m_InputFrames = std::make_unique<mg::InputFrameSystem>(m_Input, m_Time, m_Render->Events());
    if (m_Render->GetWindow())
        m_Input.EnableControllers();  // pads plugged in now or later arrive as device events

    mg::RegisterCoreCommands(m_Commands);
    mg::RegisterAdCommands(m_Commands);
    mg::RegisterWidgetCommands(m_Commands);
    RegisterStartupCommands(m_Commands);
    mg::RegisterAudioComponents(m_ComponentTypes);
    mg::RegisterRenderComponents(m_ComponentTypes);
    mg::RegisterPhysicsComponents(m_ComponentTypes);
    mg::RegisterNavComponents(m_ComponentTypes);
    mg::RegisterUiComponents(m_ComponentTypes);
    RegisterStartupComponents(m_ComponentTypes);
    mg::content::RegisterContentComponents(m_ComponentTypes);
    RegisterGameScenes(m_Scenes);
    RegisterViewerScenes(m_Scenes);
}

bool GameServices::StartScript(const LaunchOptions& o, std::string& error)
{
    if (o.m_strScript.empty())
        return true;
    const auto text = mg::ReadTextFile(o.m_strScript);
    if (!text) {
        error = mg::Str("--script ", o.m_strScript, ": cannot read the file");
        return false;
    }
    m_Script = std::make_unique<mg::ScriptRunner>(m_App, m_Commands);
    if (!m_Script->Load(*text, o.m_strScript, error))
        return false;
    return true;
}

bool GameServices::Start(const std::string& executable, const LaunchOptions& o, std::string& error)
{
    if (!o.m_strServer.empty() && !m_Server.SetURL(o.m_strServer, error)) {
        error = mg::Str("--server ", o.m_strServer, ": ", error);
        return false;
    }
    mg::RenderStackOptions render;
    render.headless = o.m_bHeadless;
    if (o.m_Screen) {
        render.window.width = o.m_Screen->first;
        render.window.height = o.m_Screen->second;
    }
    render.screenshot = o.m_strScreenshot;
    render.screenshotFrames = o.m_nFrames > 0 ? static_cast<int>(o.m_nFrames) : 1;
    for (auto& root : mg::Resources::DefaultRoots(executable))
        m_Resources.AddRoot(root);
    m_Render = mg::RenderStack::Create(render, m_Resources, error);
    if (!m_Render)
        return false;
    if (!StartDevice(o, error))
        return false;
    StartTime(o);
    StartPacing(o);
    m_Audio = std::make_unique<mg::AudioSystem>(mg::AudioSettings{o.m_bHeadless, "", 0});
    m_AudioFrames = std::make_unique<mg::AudioFrameSystem>(*m_Audio, m_Time);
    // Under a script, advertisements load when the script says so.
    m_Ads.Settings().scripted = !o.m_strScript.empty();
    m_Ads.Settings().seed = m_Random.Next();

    m_Viewer.m_strModel = o.m_strViewModel;
    m_Viewer.m_strWorld = o.m_strViewWorld;
    if (!o.m_strViewModel.empty())
        m_strFirstScene = "ViewModel";
    else if (!o.m_strViewWorld.empty())
        m_strFirstScene = "ViewWorld";
    InstallServices();
    m_Scope = std::make_unique<mg::ScopedRegistry>(m_Registry);
    m_Started = true;

    // The catalogue and texts must be sound before anything can be saved.
    m_Data = std::make_unique<DataManager>();
    m_Registry.Set(m_Data.get());
    if (!m_Data->LoadTables(error))
        return false;
    if (!StartScript(o, error))
        return false;
    // The widgets need everything above in the registry.
    m_Ui.Install(m_Registry);
    m_Ui.Sprites().AddAtlas("UI/Atlas");
    m_Ui.Sprites().AddAtlas("UI/Tanks");
    AddFrameSystems();
    return true;
}

void GameServices::AddFrameSystems()
{
    // The one table of the frame's systems: phases run in the order of mg::FramePhase, and the systems
    // of a phase in the order listed here (docs/architecture.md, "A frame").
    using P = mg::FramePhase;
    const std::pair<P, mg::FrameSystem*> systems[] = {
        {P::Input, &m_Signals},
        {P::Input, &m_Render->GetWindowSystem()},  // polls SDL: the window, full-screen keys, Input's queue
        {P::Input, &m_Render->GetRenderSystem()},  // fits the canvas to the render resolution
        {P::Input, m_InputFrames.get()},           // applies the queued events
        {P::EarlyUpdate, &m_Http},
        {P::EarlyUpdate, &m_Ads},
        {P::EarlyUpdate, &m_Nav},
        {P::EarlyUpdate, m_Script.get()},
        {P::FixedStep, &m_Physics},
        {P::Ui, &m_Ui},
        {P::Audio, m_AudioFrames.get()},
        {P::Render, &m_Render->GetRenderSystem()},
    };
    for (const auto& [phase, system] : systems)
        if (system)  // no script: no script system
            m_App.AddSystem(phase, *system);
}

int GameServices::Run(int64_t frames)
{
    m_Scenes.LoadScene(m_strFirstScene);
    const int status = m_App.Run(frames);
    if (!m_App.FailureMessage().empty())
        std::fprintf(stderr, "mossgrove: %s\n", m_App.FailureMessage().c_str());
    return m_App.ExitCode() != 0 ? m_App.ExitCode() : status;
}

void GameServices::Shutdown()
{
    m_App.Shutdown();
    // The last change may not be on disk yet (a save failed, the file was found unreadable).
    if (m_Data && m_Data->IsFileBehind())
        m_Data->SaveAccount();  // a failure is logged there
    m_Ui.Uninstall(m_Registry, m_App);
    // Reports sent in the last frames still reach the server.
    m_Http.Drain(3.0);
    m_Render->Uninstall(m_Registry, m_App);
    m_Scope.reset();
    m_Started = false;
}
