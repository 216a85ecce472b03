// The interstitial's report goes out as the lobby gives way to the loading scene: the request is the
// lobby's, and it must still reach the server after the scene it came from has ended.
#include "lobby/LobbyAds.h"
#include "platform/http/HttpClient.h"
#include "tests/lobby/LobbyTestEnv.h"
#include "tests/net/ServerProcess.h"

#include <gtest/gtest.h>

TEST(LobbyInterstitial, TheReportSentAsTheLobbyEndsReachesTheServer)
{
    mgtest::TempDir serverFolder;
    mgtest::ServerProcess server(serverFolder.Path());
    ASSERT_TRUE(server.Ready()) << server.Log();

    lobbytest::EnvOptions options;
    options.strServer = server.BaseUrl();
    lobbytest::LobbyTestEnv env(options);
    mg::HttpClient& http = env.m_Game.GetHttp();
    env.m_Scenes.Register("Loading", [](mg::Scene&) { return true; });
    env.StartLobby();

    // None ready (the first is still loading): the step ends in the next frame.
    env.Lobby().Ads().OnShowAdMobInterstitialAd();
    env.Frame();
    ASSERT_EQ(env.m_Scenes.ActiveScene()->Name(), "Loading");
    for (int i = 0; i < 600 && http.PendingCount() > 0; ++i)
        env.Frame();
    EXPECT_EQ(http.PendingCount(), 0u);

    size_t nInterstitials = 0;
    if (mg::server::Storage* store = server.Store())
        for (const auto& e : store->ReadLedger("lobby-test-device").value_or(std::vector<mg::server::LedgerEntry>{}))
            nInterstitials += e.kind == mg::server::LedgerKind::InterstitialAd;
    EXPECT_EQ(nInterstitials, 1u) << server.Log();
    env.m_App.Shutdown();
}
