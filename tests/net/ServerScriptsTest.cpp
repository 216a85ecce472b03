#include "net/RankBoard.h"
#include "net/ServerScripts.h"
#include "tests/net/RealServer.h"

using mg::server::LedgerKind;

namespace {

constexpr int32_t Kind(LedgerKind k) { return static_cast<int32_t>(k); }

struct ScriptsTest : RealServer {
    void SetUp() override
    {
        RealServer::SetUp();
        // Three places that normally hold the same identifier, told apart here.
        env.m_Device.SetIdentifier("from-device");
        env.m_DataManager.SetIdentifier(std::string("from-copy"));
        env.m_DataManager.GetAccount().m_strdeviceUniqueIdentifier = "from-account";
    }
};

}  // namespace

TEST_F(ScriptsTest, EachScriptTakesItsIdentityFromItsOwnPlaceAndReachesTheServer)
{
    env.m_DataManager.GetAccount().m_nCount = 7;
    const std::vector<ScriptRequest> requests{
        ServerScripts::LoginAccount(),
        ServerScripts::UpdateMoney(MoneyType::GOLD, 500),
        ServerScripts::UpdateADS(ADS_REWARD::e_GOLD),
        ServerScripts::ResultUpdateADS(),
        ServerScripts::UpdateInterADS(),
        ServerScripts::UpdateAttendance(),
        ServerScripts::UpdatePlay(),
    };
    const std::vector<bool> unwatched{false, false, false, true, true, false, false};
    for (size_t i = 0; i < requests.size(); ++i) {
        EXPECT_EQ(requests[i].bLog, unwatched[i]) << requests[i].strURL;
        EXPECT_EQ(Exchange(requests[i]), 1) << requests[i].strURL;  // the server's "stored"
    }
    EXPECT_EQ(requests[0].strURL,
              server.BaseUrl() + "loginAccount.php?id=from-device&ver=1.0.0&count=7&device=android");

    const auto login = server.Store()->ReadAccount("from-device");
    ASSERT_TRUE(login);
    EXPECT_EQ(login->version, "1.0.0");
    EXPECT_EQ(login->count, 7);
    EXPECT_EQ(login->device, "android");
    EXPECT_EQ(Brief(Ledger("from-copy")), (std::vector<Entry>{{Kind(LedgerKind::Money), 0, 500},
                                                              {Kind(LedgerKind::Ad), 1, -1},
                                                              {Kind(LedgerKind::Ad), 9, -1},
                                                              {Kind(LedgerKind::InterstitialAd), -1, -1},
                                                              {Kind(LedgerKind::Attendance), -1, -1}}));
    EXPECT_EQ(Brief(Ledger("from-account")), (std::vector<Entry>{{Kind(LedgerKind::Play), -1, -1}}));
}

TEST_F(ScriptsTest, ARegisteredNameWithReservedCharactersComesBackOnTheBoard)
{
    const std::string name = "A&B=C d+%\xed\x83\xb1";
    Account& account = env.m_DataManager.GetAccount();
    ASSERT_EQ(Exchange(ServerScripts::UpdateName(name)), Protocol::RECV_REGISTRATION_ACK);
    account.SetName(name);
    account.m_nSelectTankSlot = 2;
    account.GetPlayer(2).SetLevel(3);
    account.m_nScore = 4200;
    account.m_nWave = 6;
    account.m_nKills = 31;
    account.m_nTime = 75;
    ASSERT_EQ(Exchange(ServerScripts::UpdateRank()), Protocol::RECV_RANK_UPDATE_ACK);
    env.m_DataManager.m_nRankOption = 0;
    ASSERT_EQ(Exchange(ServerScripts::ReadRankList()), Protocol::RECV_RANK_ACK);
    EXPECT_TRUE(env.Php().m_bRecvComplete);

    const DataManager& dm = env.m_DataManager;
    const RankListInfo mine{name, 1, account.GetPlayer(2).GetID(), 3, 4200, 6, 31, 75};
    ASSERT_EQ(dm.m_nRankLength, 2);  // the player's own row, then the board
    EXPECT_EQ(dm.m_RankList[0][0], mine);
    EXPECT_EQ(dm.m_RankList[0][1], mine);
    EXPECT_EQ(RankBoard::RowCount(dm, 0), 2);

    // The same name for another account is refused.
    account.m_strdeviceUniqueIdentifier = "someone-else";
    EXPECT_EQ(Exchange(ServerScripts::UpdateName(name)), Protocol::RECV_REGISTRATION_NAK);
}
