// The gold shop through its buttons: the labels, the tabs, the question, the payment table (free cash
// first, the gold report before the payments), the 300,000 rule and the refusals.
#include "core/TextData.h"
#include "lobby/LobbyStoreMenu.h"
#include "lobby/LobbyText.h"
#include "tests/lobby/LobbyAdsSupport.h"
#include "tests/lobby/LobbyTestEnv.h"

#include <gtest/gtest.h>

#include <functional>

using lobbytest::LobbyTestEnv;

namespace {

// A started lobby with its own transport and file layer, so a test can check the requests sent and
// the saves made. The table test builds a new one per case, so no balance carries over.
struct Store {
    LobbyTestEnv env;
    lobbytest::RecordingTransport server;
    lobbytest::CountingFiles files;
    // The count when the start is over; Saves() subtracts it, so a test sees only what its own
    // presses wrote.
    int nStartSaves = 0;

    // The two replacement services are registered and `setup` edits the live account before
    // StartLobby, so the scene starts with both in place. The language is set first, which lets
    // `setup` still change it. Requests made by the start are then taken, so a test's first Take()
    // returns only its own.
    explicit Store(const std::function<void(Account&)>& setup, SystemLanguage eLanguage = SystemLanguage::English)
    {
        env.m_Registry.Set<mg::HttpTransport>(&server);
        env.m_Registry.Set<mg::FileLayer>(&files);
        env.GetAccount().m_eLanguageOption = eLanguage;
        setup(env.GetAccount());
        env.StartLobby();
        server.Take();
        nStartSaves = files.Saves();
    }
    // A failed ASSERT returns from Do only; the calling test runs on with its later checks.
    void Do(std::string_view line) { ASSERT_TRUE(env.Do(line)) << line << ": " << env.Error(); }
    int Saves() const { return files.Saves() - nStartSaves; }
    void OpenGoldTab()
    {
        Do("press btn_StoreButton");
        Do("press ib_storeGold");
        // Drops the sounds of both presses, so the next TakeSounds starts with the buy button's.
        env.TakeSounds();
    }
};

}  // namespace

TEST(LobbyStore, OpeningFillsTheLabelsAndTheTabsSwitch)
{
    Store s([](Account&) {});
    s.Do("press btn_StoreButton");
    EXPECT_TRUE(s.env.Shown("m_objStoreTabRandomBox"));
    EXPECT_FALSE(s.env.Enabled("ib_storeRandomBox"));
    EXPECT_EQ(s.env.Text("m_lbRandomBoxComment"), GetLobbyText(1502)) << "set on opening, not only by a tab";
    EXPECT_EQ(s.env.Text("m_lbStoreGoldProduct_Name_0"), "Gold Pack #1");
    EXPECT_EQ(s.env.Text("m_lbStoreGoldProduct_Name_5"), "Gold Pack #6");
    EXPECT_EQ(s.env.Text("m_lbStoreGoldProduct_Btn_3"), "Buy");
    // Labels count packs from 0 and buttons from 1: Price_3 and ib_Gold04 are the same pack, 1,000
    // gems for 15,000 gold.
    EXPECT_EQ(s.env.Text("m_lbStoreGoldProduct_Price_3"), "Price: 1,000 Gems");
    EXPECT_EQ(s.env.Text("ib_Gold04_BuyButton/Amount/lb_GoldAmount"), "15,000");

    s.env.TakeSounds();
    s.Do("press ib_storeGold");
    EXPECT_TRUE(s.env.Shown("m_objStoreTabBuyGold"));
    EXPECT_FALSE(s.env.Shown("m_objStoreTabRandomBox"));
    EXPECT_FALSE(s.env.Enabled("ib_storeGold"));
    EXPECT_TRUE(s.env.Enabled("ib_storeRandomBox"));
    EXPECT_EQ(s.env.TakeSounds(), std::vector<std::string>{"Sound/snd_ui_tab"});
    s.Do("press ib_storeRandomBox");
    EXPECT_TRUE(s.env.Shown("m_objStoreTabRandomBox"));
    EXPECT_FALSE(s.env.Shown("m_objStoreTabBuyGold"));
}

TEST(LobbyStore, GoldPacksPayFreeCashFirstAndReportTheGoldBeforeThePayment)
{
    // `reports` holds the requests in sending order: type 0 carries the gold gained, type 2 the
    // free cash taken, type 1 the cash taken.
    struct Case {
        const char* strButton;
        int32_t nFreeCash, nCash, nGold;
        int32_t nFreeAfter, nCashAfter, nGoldAfter;
        std::vector<std::string> reports;
    };
    // Pack 2 costs 200: the 30 free gems go first, then 170 of the 500, which leaves 330. Pack 1
    // at 100 is covered by the 150 free gems, so no type 1 request follows. Without any free cash
    // the type 2 request is still sent, with money=0.
    const std::vector<Case> cases{
        {"ib_Gold01_BuyButton",
         150,
         0,
         0,
         50,
         0,
         1200,
         {"updateMoney.php?type=0&money=1200", "updateMoney.php?type=2&money=-100"}},
        {"ib_Gold02_BuyButton",
         30,
         500,
         0,
         0,
         330,
         2500,
         {"updateMoney.php?type=0&money=2500", "updateMoney.php?type=2&money=-30",
          "updateMoney.php?type=1&money=-170"}},
        {"ib_Gold04_BuyButton",
         0,
         1000,
         0,
         0,
         0,
         15000,
         {"updateMoney.php?type=0&money=15000", "updateMoney.php?type=2&money=0",
          "updateMoney.php?type=1&money=-1000"}},
        // The last amount below the limit may still buy; the gold stops at the ceiling, the report does not.
        {"ib_Gold06_BuyButton",
         0,
         5000,
         299999,
         0,
         0,
         379999,
         {"updateMoney.php?type=0&money=80000", "updateMoney.php?type=2&money=0",
          "updateMoney.php?type=1&money=-5000"}},
        {"ib_Gold06_BuyButton", 0, 5000, 950000, 0, 0, 950000, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.strButton) + " with gold " + std::to_string(c.nGold));
        Store s([&](Account& a) {
            a.SetFreeCash(c.nFreeCash);
            a.SetCash(c.nCash);
            a.SetGold(c.nGold);
        });
        s.OpenGoldTab();
        s.Do(std::string("press ") + c.strButton);
        // The gold limit is tested at the buy button, before any question: 950,000 gets the notice
        // at once, while 299,999 goes on to Yes.
        if (c.nGold >= LobbyStoreMenu::MAX_GOLD_TO_BUY) {
            EXPECT_EQ(s.env.Text("m_lbMessage"), GetLobbyText(1043));
            EXPECT_TRUE(s.env.Shown("m_ibMessageOK"));
            EXPECT_EQ(s.env.GetAccount().GetGold(), c.nGold);
            EXPECT_EQ(s.Saves(), 0);
            EXPECT_TRUE(s.server.Take().empty());
            continue;
        }
        EXPECT_EQ(s.env.TakeSounds(), std::vector<std::string>{"Sound/snd_ui_subbtn"});
        EXPECT_TRUE(s.env.Shown("btn_Yes"));
        s.Do("press btn_Yes");
        const Account& a = s.env.GetAccount();
        EXPECT_EQ(a.GetFreeCash(), c.nFreeAfter);
        EXPECT_EQ(a.GetCash(), c.nCashAfter);
        EXPECT_EQ(a.GetGold(), c.nGoldAfter);
        EXPECT_EQ(s.server.Take(), c.reports);
        // One save covers gold and gems together; reading the file back shows that it holds the
        // new gold, not just the live account.
        EXPECT_EQ(s.Saves(), 1);
        EXPECT_EQ(s.env.ReadSave().GetGold(), c.nGoldAfter);
        EXPECT_EQ(s.env.Text("m_lbMessage"), GetLobbyText(1022));
        // The gem label is read a frame after the payment and shows both balances as one sum, 0 +
        // 330 in the second case.
        s.env.Frame();
        EXPECT_EQ(s.env.Text("m_lbCash"), DataManager::GetThousandCommaText(c.nFreeAfter + c.nCashAfter));
    }
}

// Gems are checked after Yes, not at the buy button: with 40 in hand pack 3 still gets its
// question, and the refusal replaces it. No writes nothing, while the refused Yes still makes one
// save.
TEST(LobbyStore, TheQuestionNamesThePackAndNoOrTooFewGemsBuyNothing)
{
    Store s([](Account& a) {
        a.SetFreeCash(40);
        a.SetCash(-500);  // a damaged balance pays as nothing
    });
    s.OpenGoldTab();
    s.Do("press ib_Gold01_BuyButton");
    EXPECT_EQ(s.env.Text("m_lbMessage"), GetLobbyText(1015) + "\n" + GetLobbyText(1021));
    s.Do("press btn_No");
    EXPECT_FALSE(s.env.Shown("m_objMessageBox"));
    EXPECT_EQ(s.Saves(), 0);

    s.Do("press ib_Gold03_BuyButton");
    EXPECT_EQ(s.env.Text("m_lbMessage"), GetLobbyText(1017) + "\n" + GetLobbyText(1021));
    s.Do("press btn_Yes");
    EXPECT_EQ(s.env.Text("m_lbMessage"), GetLobbyText(1010));
    EXPECT_FALSE(s.env.Shown("btn_Yes")) << "a notice";
    EXPECT_EQ(s.env.GetAccount().GetGold(), 0);
    EXPECT_EQ(s.env.GetAccount().GetFreeCash(), 40);
    EXPECT_TRUE(s.server.Take().empty());
    EXPECT_EQ(s.Saves(), 1) << "saved unchanged";
}

// The 100 gems match the price of pack 1, so a balance equal to the price is enough. Expected
// texts come straight from the Korean getter; the word Gems stays English.
TEST(LobbyStore, KoreanLabelsAndNotices)
{
    Store s([](Account& a) { a.SetCash(100); }, SystemLanguage::Korean);
    s.OpenGoldTab();
    const TextData& texts = DataManager::Instance().GetTextData();
    EXPECT_EQ(s.env.Text("m_lbStoreGoldProduct_Name_1"), texts.GetComment_kr(1039).value() + " #2");
    EXPECT_EQ(s.env.Text("m_lbStoreGoldProduct_Btn_1"), texts.GetComment_kr(1038).value());
    EXPECT_EQ(s.env.Text("m_lbStoreGoldProduct_Price_0"), texts.GetComment_kr(1041).value() + "100 Gems");
    s.Do("press ib_Gold01_BuyButton");
    s.Do("press btn_Yes");
    EXPECT_EQ(s.env.Text("m_lbMessage"), texts.GetComment_kr(1022).value());
}
