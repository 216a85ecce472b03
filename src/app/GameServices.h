#pragma once
// Every process-wide service of one run of the game, made from the launch options and installed in
// the registry. Frame systems join the loop's phases from one table (AddFrameSystems).
#include "app/CommandLine.h"
#include "app/ContentViewer.h"
#include "app/QuitSignals.h"
#include "core/DataManager.h"
#include "net/ServerSettings.h"
#include "platform/ads/AdService.h"
#include "platform/audio/AudioFrameSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/automation/CommandTable.h"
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
#include "platform/ui/UiSystem.h"

#include <memory>
#include <string>

namespace mg {
class MeshLibrary;
class RenderStack;
}

class GameServices {
public:    // Frame rate of a window whose display does not say its refresh rate.
    static constexpr int DEFAULT_FPS = 60;

    GameServices();
    ~GameServices();
    GameServices(const GameServices&) = delete;
    GameServices& operator=(const GameServices&) = delete;

    // False with a one-line `error` for bad input (the caller exits with 2). Nothing is written before
    // the options are known to be good.
    bool Start(const std::string& executable, const LaunchOptions& options, std::string& error);
    // Runs the first scene until the game or the script ends, or for `frames` frames; the exit status.
    int Run(int64_t frames);

    mg::Registry& GetRegistry() { return m_Registry; }

private:
    bool StartDevice(const LaunchOptions& options, std::string& error);
    void StartTime(const LaunchOptions& options);
    void StartPacing(const LaunchOptions& options);
    bool StartScript(const LaunchOptions& options, std::string& error);
    void InstallServices();
    void AddFrameSystems();
    void Shutdown();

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
    QuitSignals m_Signals{m_App};  // before SDL starts, so SDL keeps to these handlers
    mg::CommandTable m_Commands;
    mg::AdService m_Ads;
    mg::Input m_Input;
    std::unique_ptr<mg::AudioSystem> m_Audio;
    std::unique_ptr<mg::AudioFrameSystem> m_AudioFrames;
    mg::HttpClient m_Http{&m_Time};
    mg::PhysicsWorld m_Physics;
    mg::NavSystem m_Nav{&m_Time};
    ServerSettings m_Server;
    std::unique_ptr<DataManager> m_Data;
    std::unique_ptr<mg::RenderStack> m_Render;
    std::unique_ptr<mg::InputFrameSystem> m_InputFrames;  // listens to the render stack's event pump
    std::unique_ptr<mg::MeshLibrary> m_Meshes;
    ContentViewerTarget m_Viewer;
    std::string m_strFirstScene = "Title";
    mg::UiSystem m_Ui;
    std::unique_ptr<mg::ScriptRunner> m_Script;
    mg::Registry m_Registry;
    std::unique_ptr<mg::ScopedRegistry> m_Scope;
    bool m_Started = false;
};
