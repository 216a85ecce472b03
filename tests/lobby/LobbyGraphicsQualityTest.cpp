// The graphics level reaches the renderer when the lobby starts: a weak machine's low levels get a
// smaller shadow map, one shadow tap, no colour fringes and one mip level per tap; the top levels keep
// the richest.
#include "tests/lobby/LobbyTestEnv.h"

#include "platform/render/Renderer.h"

#include <gtest/gtest.h>

#include <cstdlib>

using lobbytest::EnvOptions;
using lobbytest::LobbyTestEnv;

TEST(LobbyGraphicsQuality, TheLevelSetsTheRenderersShadowQuality)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    EnvOptions options;
    options.bRender = true;
    LobbyTestEnv env(options);
    if (!env.m_RenderStack || !env.m_RenderStack->Rendering())
        GTEST_SKIP() << "no offscreen GL context";
    const struct {
        int32_t nLevel;
        int nShadowMap;
        bool bRich;  // four shadow taps, colour fringes, trilinear filtering
    } cases[] = {{0, 512, false}, {1, 512, false}, {2, 1024, false},
                 {3, 2048, true}, {4, 2048, true}, {-3, 512, false}};
    mg::Renderer& renderer = *env.m_RenderStack->GetRenderer();
    for (const auto& c : cases) {
        Account account = env.m_Data.NewAccount();
        account.m_nGraphics = c.nLevel;
        env.WriteSave(account);  // the lobby reads the account from the save as it starts
        env.StartLobby();
        EXPECT_EQ(renderer.Settings().shadowMapSize, c.nShadowMap) << c.nLevel;
        EXPECT_EQ(renderer.Settings().softShadows, c.bRich) << c.nLevel;
        EXPECT_EQ(renderer.Settings().chromaticAberration, c.bRich) << c.nLevel;
        EXPECT_EQ(renderer.Settings().trilinearFiltering, c.bRich) << c.nLevel;
        env.LeaveLobby();
    }
}
