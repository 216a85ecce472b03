#pragma once
// The one builder of the game's services: every process-wide service of one run, made from a
// GameSetup, installed in the registry and joined to the loop's phases from one table
// (AddFrameSystems). The program builds it from the command line (src/app/Program.cpp); the test
// environments build the same pipeline with their own parts: a transport, an audio back end, a clock,
// a device and video (headless, or an offscreen window).
#include "app/ContentViewer.h"
#include "app/QuitSignals.h"
#include "battle/BattleStart.h"
#include "battle/TankGame.h"
#include "core/DataManager.h"
#include "net/ServerSettings.h"
#include "platform/ads/AdService.h"
#include "platform/audio/AudioFrameSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/automation/CommandTable.h"
#include "app/BattleReplay.h"
#include "platform/automation/ScriptRunner.h"
#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Device.h"
#include "platform/engine/Random.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Time.h"
#include "platform/files/FileLayer.h"
#include "platform/http/HttpClient.h"
#include "platform/input/Input.h"
#include "platform/input/InputFrameSystem.h"
#include "platform/nav/NavSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderStack.h"
#include "platform/ui/UiSystem.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace mg {
class AudioBackend;
class HttpTransport;
class MeshLibrary;
}  // namespace mg

struct GameSetup {
    std::vector<std::filesystem::path> m_ResourceRoots;  // searched in this order
    mg::RenderStackOptions m_Video;                      // headless: no window, GPU or sound device
    // The device: data folder (made when missing), identifier, language and screen size. A screen of
    // 0x0 takes the window's (1280x720 headless).
    std::filesystem::path m_DataFolder;
    std::string m_strDeviceId = "device";
    int m_nLanguage = mg::DeviceLanguage::kEnglish;
    int m_nScreenWidth = 0, m_nScreenHeight = 0;
    // The clock: a game-time clock moves with the frames (headless and scripted runs, tests).
    std::optional<mg::CivilTime> m_tStart;  // none: now
    mg::Clock::Mode m_eClock = mg::Clock::Mode::GameTime;
    bool m_bFixedFrameStep = true;  // 1/60 s a frame, as fast as the machine allows
    uint64_t m_nSeed = 1;
    int m_nFps = 0;  // frame-rate cap of a windowed run; 0: the display's refresh, else 60
    // Replaceable parts; null: the game's own (curl; OpenAL, or the null output when headless).
    mg::HttpTransport* m_Transport = nullptr;
    std::shared_ptr<mg::AudioBackend> m_AudioBackend;
    std::string m_strServer;                     // the game server's address; empty: the default
    bool m_bQuitSignals = false;                 // SIGINT and SIGTERM end the loop (the program only)
    bool m_bControllers = false;                 // game controllers are opened as they are plugged in
    bool m_bScriptedAds = false;                 // advertisements load when a script says so
    std::string m_strScript, m_strScriptSource;  // an automation script's text and file name
    std::optional<BattleSpec> m_Battle;          // a battle started after the title's account load
    ContentViewerTarget m_Viewer;
    // A recorded run writes this file from this header; a replayed one plays this recording.
    std::filesystem::path m_RecordFile;
    RecordHeader m_RecordHeader;
    std::shared_ptr<const BattleRecording> m_Replay;
    std::string m_strReplaySource;
};

class GameServices {
public:
    // Frame rate of a window whose display does not say its refresh rate.
    static constexpr int DEFAULT_FPS = 60;

    GameServices();
    ~GameServices();
    GameServices(const GameServices&) = delete;
    GameServices& operator=(const GameServices&) = delete;

    // False with a one-line `error` for bad input (the program exits with 2). The registry becomes the
    // current one until the services end.
    bool Build(const GameSetup& setup, std::string& error);
    // Runs from `firstScene` until the game or the script ends, or for `frames` frames; the exit status.
    int Run(const std::string& firstScene, int64_t frames);
    // Ends the active scene, saves a change the last save missed, drains HTTP; the destructor calls it.
    void Shutdown();

    mg::Registry& GetRegistry() { return m_Registry; }
    mg::Time& GetTime() { return m_Time; }
    mg::Clock& GetClock() { return m_Clock; }
    mg::Random& GetRandom() { return m_Random; }
    mg::Device& GetDevice() { return m_Device; }
    mg::FileLayer& GetFiles() { return m_Files; }
    mg::Resources& GetResources() { return m_Resources; }
    mg::Templates& GetTemplates() { return m_Templates; }
    mg::ComponentTypes& GetComponentTypes() { return m_ComponentTypes; }
    mg::SceneManager& GetScenes() { return m_Scenes; }
    mg::Application& GetApp() { return m_App; }
    mg::CommandTable& GetCommands() { return m_Commands; }
    mg::AdService& GetAds() { return m_Ads; }
    mg::Input& GetInput() { return m_Input; }
    mg::AudioSystem& GetAudio() { return *m_Audio; }
    mg::PhysicsWorld& GetPhysics() { return m_Physics; }
    mg::NavSystem& GetNav() { return m_Nav; }
    mg::RenderStack& GetRenderStack() { return *m_Render; }
    mg::UiSystem& GetUi() { return m_Ui; }
    ServerSettings& GetServer() { return m_Server; }
    mg::HttpClient& GetHttp() { return m_Http; }
    DataManager& GetData() { return *m_Data; }
    TankGame& GetTankGame() { return m_TankGame; }
    const mg::ScriptRunner* GetScript() const { return m_Script.get(); }

private:
    bool StartDevice(const GameSetup& setup, std::string& error);
    void StartTime(const GameSetup& setup);
    void InstallServices(const GameSetup& setup);
    void AddFrameSystems();

    mg::Time m_Time;
    mg::Clock m_Clock;
    mg::Random m_Random;
    mg::Device m_Device;
    mg::FileLayer m_Files;
    mg::Resources m_Resources;
    mg::Templates m_Templates{m_Resources};
    mg::ComponentTypes m_ComponentTypes;
    mg::SceneManager m_Scenes;
    mg::Application m_App{m_Time, m_Clock, m_Scenes};
    std::unique_ptr<QuitSignals> m_Signals;  // before SDL starts, so SDL keeps to these handlers
    mg::CommandTable m_Commands;
    mg::AdService m_Ads;
    mg::Input m_Input;
    std::unique_ptr<mg::AudioSystem> m_Audio;
    std::unique_ptr<mg::AudioFrameSystem> m_AudioFrames;
    mg::HttpClient m_Http{&m_Time};
    mg::HttpTransport* m_Transport = &m_Http;
    mg::PhysicsWorld m_Physics;
    mg::NavSystem m_Nav;
    ServerSettings m_Server;
    TankGame m_TankGame;
    std::unique_ptr<DataManager> m_Data;
    std::unique_ptr<mg::RenderStack> m_Render;
    std::unique_ptr<mg::InputFrameSystem> m_InputFrames;  // listens to the render stack's event pump
    std::unique_ptr<mg::MeshLibrary> m_Meshes;
    ContentViewerTarget m_Viewer;
    mg::UiSystem m_Ui;
    std::unique_ptr<mg::ScriptRunner> m_Script;
    std::unique_ptr<BattleRecorder> m_Recorder;
    std::unique_ptr<BattleReplayer> m_Replayer;
    std::unique_ptr<BattleLaunchSystem> m_BattleLaunch;
    mg::Registry m_Registry;
    std::unique_ptr<mg::ScopedRegistry> m_Scope;
    bool m_Started = false;
};
