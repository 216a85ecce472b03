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
      m_bBuilt(Build(dataFolder, device))
{
    // The scenes after the start-up ones stay empty here.
    for (const char* name : {"Lobby", "World_01", "World_02", "World_03", "World_04"})
        m_Scenes.Register(name, [](mg::Scene&) { return true; });
}

bool SceneTestEnv::Build(const std::filesystem::path& dataFolder, const DeviceFacts& device)
{
    GameSetup setup;
    setup.m_ResourceRoots = {dataFolder, std::filesystem::path(MG_SOURCE_DIR) / "resources",
                             std::filesystem::path(MG_BINARY_DIR) / "resources"};
    setup.m_Video.headless = true;
    setup.m_Video.window.width = setup.m_nScreenWidth = device.nWidth;
    setup.m_Video.window.height = setup.m_nScreenHeight = device.nHeight;
    setup.m_DataFolder = dataFolder;
    setup.m_strDeviceId = device.strID;
    setup.m_nLanguage = device.nLanguage;
    setup.m_tStart = mg::CivilTime{2026, 3, 14, 9, 0, 0, 0};
    setup.m_nSeed = 7;
    setup.m_Transport = &m_Http;
    setup.m_AudioBackend = m_Backend;
    setup.m_bScriptedAds = true;
    std::string error;
    const bool built = m_Game.Build(setup, error);
    EXPECT_TRUE(built) << error;
    return built;
}

SceneTestEnv::~SceneTestEnv() { m_Game.Shutdown(); }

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
