/*
 * Builds a headless game around fakes that the environment itself owns, then steps it by frames or
 * by automation commands. The log sink is installed before Build runs, so warnings raised during
 * startup already land in m_Problems. Build hands the game pointers to other members, which is why
 * the header's member order matters: they must exist before m_bBuilt is initialised, and the
 * driver after it.
 */
#include "tests/battle/BattleTestEnv.h"

#include <gtest/gtest.h>

namespace battletest {

BattleTestEnv::BattleTestEnv(uint64_t seed)
    : m_Log([this](mg::LogLevel level, std::string_view line) {
          if (level >= mg::LogLevel::Warn)
              m_Problems.emplace_back(line);
      }),
      m_bBuilt(Build(seed))
{
}

bool BattleTestEnv::Build(uint64_t seed)
{
    GameSetup setup;
    setup.m_ResourceRoots = {std::filesystem::path(MG_SOURCE_DIR) / "resources",
                             std::filesystem::path(MG_BINARY_DIR) / "resources"};
    setup.m_Video.headless = true;
    setup.m_Video.window.width = setup.m_nScreenWidth = 1280;
    setup.m_Video.window.height = setup.m_nScreenHeight = 720;
    setup.m_DataFolder = m_Folder.Path();
    setup.m_tStart = mg::CivilTime{2026, 3, 14, 9, 0, 0, 0};
    setup.m_nSeed = seed;
    setup.m_Transport = &m_Http;
    setup.m_AudioBackend = m_Backend;
    setup.m_bScriptedAds = true;
    std::string error;
    const bool built = m_Game.Build(setup, error);
    // An ASSERT cannot be used in a function that returns a value, so the failure is recorded here
    // and each test stops itself on m_bBuilt.
    EXPECT_TRUE(built) << error;
    return built;
}

// Shutdown runs in the body, while the transport, folder and log sink are still alive; members are
// destroyed only afterwards.
BattleTestEnv::~BattleTestEnv() { m_Game.Shutdown(); }

void BattleTestEnv::Enter(const std::string& scene)
{
    m_Game.GetScenes().LoadScene(scene);
    m_Game.GetApp().RunFrame();  // the load happens at the end of this frame
    m_Game.GetApp().RunFrame();  // the new scene's first frame
}

void BattleTestEnv::Frames(int n)
{
    for (int i = 0; i < n; ++i)
        m_Game.GetApp().RunFrame();
}

bool BattleTestEnv::Do(const std::string& line, int maxFrames) { return m_Driver.Do(line, maxFrames); }

}  // namespace battletest
