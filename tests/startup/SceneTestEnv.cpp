#include "tests/startup/SceneTestEnv.h"

#include "platform/audio/AudioComponents.h"
#include "platform/render/RenderStack.h"
#include "platform/ui/UiComponents.h"
#include "platform/ui/WidgetCommands.h"
#include "startup/StartupComponents.h"
#include "startup/StartupScenes.h"

#include <gtest/gtest.h>

namespace startuptest {

SceneTestEnv::SceneTestEnv(const std::filesystem::path& dataFolder, const DeviceFacts& device)
    : m_Log([this](mg::LogLevel level, std::string_view line) {
          if (level >= mg::LogLevel::Warn)
              m_Problems.emplace_back(line);
      }),
      m_Screen(device.nWidth, device.nHeight)
{
    m_Clock.StartAt(mg::CivilTime{2026, 3, 14, 9, 0, 0, 0}, mg::Clock::Mode::GameTime);
    m_App.SetFixedFrameStep(true);
    m_Device.SetDataFolder(dataFolder);
    m_Device.SetIdentifier(device.strID);
    m_Device.SetLanguageCode(device.nLanguage);
    m_Device.SetScreenSize(device.nWidth, device.nHeight);
    m_Resources.AddRoot(dataFolder);
    m_Resources.AddRoot(std::filesystem::path(MG_SOURCE_DIR) / "resources");
    m_Resources.AddRoot(std::filesystem::path(MG_BINARY_DIR) / "resources");

    mg::RegisterUiComponents(m_Types);
    mg::RegisterRenderComponents(m_Types);
    mg::RegisterAudioComponents(m_Types);
    RegisterStartupComponents(m_Types);
    mg::RegisterCoreCommands(m_Commands);
    mg::RegisterWidgetCommands(m_Commands);
    RegisterStartupScenes(m_Scenes);
    for (const char* name : {"Lobby", "World_01", "World_02", "World_03", "World_04"})
        m_Scenes.Register(name, [](mg::Scene&) { return true; });

    m_Registry.Set(&m_Time);
    m_Registry.Set(&m_Clock);
    m_Registry.Set(&m_Random);
    m_Registry.Set(&m_Device);
    m_Registry.Set(&m_Files);
    m_Registry.Set(&m_Resources);
    m_Registry.Set(&m_Templates);
    m_Registry.Set(&m_Types);
    m_Registry.Set(&m_Scenes);
    m_Registry.Set(&m_App);
    m_Registry.Set(&m_Commands);
    m_Registry.Set(&m_Screen);
    m_Registry.Set(&m_Input);
    m_Registry.Set(&m_Audio);
    m_Registry.Set<mg::HttpTransport>(&m_Http);
    m_App.AddSystem(mg::FramePhase::Input, m_InputFrames);
    m_Ui.Install(m_Registry);
    m_App.AddSystem(mg::FramePhase::Ui, m_Ui);
    m_App.AddSystem(mg::FramePhase::Audio, m_AudioFrames);

    m_Data = std::make_unique<DataManager>();
    m_Registry.Set(m_Data.get());
    std::string error;
    EXPECT_TRUE(m_Data->LoadTables(error)) << error;
}

SceneTestEnv::~SceneTestEnv()
{
    m_App.Shutdown();
    m_Ui.Uninstall(m_Registry, m_App);
}

void SceneTestEnv::Enter(const std::string& scene)
{
    m_Scenes.LoadScene(scene);
    m_App.RunFrame();  // the load happens at the end of this frame
    m_App.RunFrame();  // the new scene's first frame: Start, then Update
}

void SceneTestEnv::Frames(int n)
{
    for (int i = 0; i < n; ++i)
        m_App.RunFrame();
}

bool SceneTestEnv::Do(const std::string& line, int maxFrames) { return m_Driver.Do(line, maxFrames); }

}  // namespace startuptest
