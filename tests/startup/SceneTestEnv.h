#pragma once
// One run of the game's start-up scenes, headless, in a registry of its own: fixed 1/60 s frames, a
// seeded random, a device with a chosen language and identifier, the project's resources and tables,
// the widget kit with its automation commands, a silent audio output, and an HTTP transport that
// only records what is sent. Two envs on the same data folder are two starts of the game.
#include "app/GameServices.h"
#include "core/DataManager.h"
#include "platform/audio/AudioFrameSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/automation/CommandTable.h"
#include "platform/automation/ScriptRunner.h"
#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Device.h"
#include "platform/files/FileLayer.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Time.h"
#include "platform/http/HttpTransport.h"
#include "platform/input/Input.h"
#include "platform/input/InputFrameSystem.h"
#include "platform/ui/UiSystem.h"
#include "platform/window/EventPump.h"
#include "platform/window/Screen.h"
#include "tests/startup/TestClips.h"
#include "tests/support/RecordingTransport.h"
#include "tests/support/TestSupport.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace startuptest {

using mgtest::RecordingTransport;

struct DeviceFacts {
    int nLanguage = mg::DeviceLanguage::kEnglish;
    std::string strID = "device-1";
    int nWidth = 1280, nHeight = 720;
};

class SceneTestEnv {
public:
    // `dataFolder` holds "mg.bin"; it is also a resource root for clips the test writes there.
    SceneTestEnv(const std::filesystem::path& dataFolder, const DeviceFacts& device = {});
    ~SceneTestEnv();

    // Loads a scene and runs the frame that builds and starts it.
    void Enter(const std::string& scene);
    void Frames(int n);
    // One automation command, run to its end ("press btn_ToStart", "until-scene Lobby").
    bool Do(const std::string& line, int maxFrames = 60 * 60);
    const std::string& Error() const { return m_Driver.Error(); }
    std::string ActiveScene() const { return m_Scenes.ActiveSceneName(); }
    mg::Scene& Scene() const { return *m_Scenes.ActiveScene(); }
    template <class T>
    T* Controller() const
    {
        return m_Scenes.ActiveScene() ? m_Scenes.ActiveScene()->FindObjectOfType<T>(true) : nullptr;
    }
    DataManager& Data() { return *m_Data; }
    // Lines logged at warning level or above since the env was made.
    std::vector<std::string> m_Problems;

    mg::ScopedLogSink m_Log;
    RecordingTransport m_Http;
    std::shared_ptr<mg::NullAudioBackend> m_Backend = std::make_shared<mg::NullAudioBackend>("test");
    GameServices m_Game;  // the game's own services, built with the parts above
    const bool m_bBuilt;
    mg::Registry& m_Registry = m_Game.GetRegistry();
    mg::Time& m_Time = m_Game.GetTime();
    mg::Clock& m_Clock = m_Game.GetClock();
    mg::Random& m_Random = m_Game.GetRandom();
    mg::Device& m_Device = m_Game.GetDevice();
    mg::Resources& m_Resources = m_Game.GetResources();
    mg::Templates& m_Templates = m_Game.GetTemplates();
    mg::ComponentTypes& m_Types = m_Game.GetComponentTypes();
    mg::SceneManager& m_Scenes = m_Game.GetScenes();
    mg::Application& m_App = m_Game.GetApp();
    mg::CommandTable& m_Commands = m_Game.GetCommands();
    mg::Driver m_Driver{m_App, m_Commands};
    mg::Screen& m_Screen = m_Game.GetRenderStack().GetScreen();
    mg::Input& m_Input = m_Game.GetInput();
    mg::AudioSystem& m_Audio = m_Game.GetAudio();
    mg::UiSystem& m_Ui = m_Game.GetUi();
    DataManager* m_Data = &m_Game.GetData();

private:
    bool Build(const std::filesystem::path& dataFolder, const DeviceFacts& device);
};

}  // namespace startuptest
