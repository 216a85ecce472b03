#include "net/ServerScripts.h"
#include "tests/net/RealServer.h"

using mg::server::LedgerKind;

TEST_F(RealServer, ARequestSentAsTheSceneEndsStillArrivesButIsNotReadByTheNextScene)
{
    env.m_DataManager.GetAccount().m_strdeviceUniqueIdentifier = "leaver";
    PHP& lobby = env.Php();
    lobby.SendPacket(ServerScripts::UpdatePlay());
    // The change is only requested here and takes effect while RunUntilIdle steps frames, so the
    // reply belongs to a scene that is already gone.
    env.m_Scenes.LoadScene("Result");
    ASSERT_TRUE(env.RunUntilIdle());
    ASSERT_EQ(env.m_Scenes.ActiveSceneName(), "Result");
    // Php() is asked again after the change; its zero id and cleared flags show that the old reply
    // was not passed on.
    PHP& result = env.Php();
    EXPECT_EQ(result.m_nMsgID, 0);
    EXPECT_FALSE(result.m_bRecvMsg || result.m_bPacketSend || result.m_bNoAnswer || result.m_bRecvComplete);
    EXPECT_EQ(Brief(Ledger("leaver")), (std::vector<Entry>{{static_cast<int32_t>(LedgerKind::Play), -1, -1}}));
}

TEST_F(RealServer, ProgramExitWaitsForRequestsStillOut)
{
    env.m_DataManager.SetIdentifier(std::string("quitter"));
    env.Php().SendPacket(ServerScripts::UpdateInterADS());
    env.Php().SendPacket(ServerScripts::UpdateAttendance());
    env.m_App.Shutdown();  // the scene and its client end with both requests still out
    EXPECT_TRUE(env.m_Http.Drain(5));
    EXPECT_EQ(Brief(Ledger("quitter")), (std::vector<Entry>{{static_cast<int32_t>(LedgerKind::InterstitialAd), -1, -1},
                                                            {static_cast<int32_t>(LedgerKind::Attendance), -1, -1}}));
}
