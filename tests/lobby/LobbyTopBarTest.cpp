/*
 * Checks the lobby's top bar and the text functions for grouped numbers. The first two tests
 * change the live account, run a frame and read the widgets back by name; nothing is expected to
 * show before env.Frame() has run. Each keeps one lobby for its whole table, so a row must set
 * every field it depends on. The last test needs no lobby and calls the functions directly while
 * it switches the process locale.
 */
#include "lobby/LobbyText.h"
#include "core/DataManager.h"
#include "lobby/LobbyTopBar.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprite.h"
#include "tests/lobby/LobbyTestEnv.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>

using lobbytest::LobbyTestEnv;

TEST(LobbyTopBar, ShowsTheAccountEveryFrame)
{
    struct Case {
        int32_t nGold, nCash, nFreeCash, nStamina, nMaxStamina;
        const char *strGold, *strGems, *strStamina;
        float fFill;
    };
    // Gems are cash plus free cash, 300 + 25 = 325, and the sum must not wrap at 32 bits:
    // 2,147,483,647 + 120,000. The percentage is cut, not rounded, so 2 of 3 reads 66%. It may
    // pass 100% or go negative while the bar stays within 0 and 1, and a maximum of zero or less
    // gives 0%.
    const Case cases[] = {
        {0, 0, 0, 5, 5, "0", "0", "100%", 1.0f},
        {1000000, 300, 25, 2, 3, "1,000,000", "325", "66%", 2.0f / 3.0f},
        {1500, 999, 1, 0, 5, "1,500", "1,000", "0%", 0.0f},
        {999, std::numeric_limits<int32_t>::max(), 120000, 7, 5, "999", "2,147,603,647", "140%", 1.0f},
        {12, 0, 0, 3, 0, "12", "0", "0%", 0.0f},
        {12, 0, 0, 3, -4, "12", "0", "0%", 0.0f},
        {12, 0, 0, -2, 5, "12", "0", "-40%", 0.0f},
    };
    LobbyTestEnv env;
    env.StartLobby();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.strGems);
        Account& a = env.GetAccount();
        a.SetName("탱크 Ace");
        a.SetGold(c.nGold);
        a.SetCash(c.nCash);
        a.SetFreeCash(c.nFreeCash);
        a.m_nStamina = c.nStamina;
        a.m_nMaxStamina = c.nMaxStamina;
        env.Frame();
        EXPECT_EQ(env.Text("m_lbName"), "탱크 Ace");
        EXPECT_EQ(env.Text("m_lbGold"), c.strGold);
        EXPECT_EQ(env.Text("m_lbCash"), c.strGems);
        EXPECT_EQ(env.Text("m_lbStamina"), c.strStamina);
        EXPECT_NEAR(env.Object("m_sprStamina").GetComponent<mg::Sprite>()->FillAmount(), c.fFill, 1e-6f);
    }
    // Also in a menu.
    ASSERT_TRUE(env.Do("press btn_BattleButton")) << env.Error();
    env.GetAccount().SetGold(42);
    env.Frame();
    EXPECT_EQ(env.Text("m_lbGold"), "42");
}

TEST(LobbyTopBar, TheStarAndBarFollowTheDrivenTankAndAMissingNameShowsAHint)
{
    struct Case {
        int32_t nSlot, nTier, nExp;
        const char *strLevel, *strExp;
        float fFill;
    };
    // The mark after the slash depends on the tier: at tier 3 it is 3,750, so 1,875 fills half the
    // bar. Negative experience keeps its sign in the text but leaves the bar empty.
    const Case cases[] = {
        {0, 1, 0, "1", "0 / 500", 0.0f},
        {0, 3, 1875, "3", "1,875 / 3,750", 0.5f},
        {2, 5, 20000, "5", "20,000 / 14,175", 1.0f},  // past the mark: a full bar, the numbers as they are
        {2, 0, 50, "0", "50 / 500", 0.1f},            // a damaged tier measures against the first mark
        {2, 2, -40, "2", "-40 / 1,500", 0.0f},
    };
    LobbyTestEnv env;
    env.StartLobby();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.strExp);
        Account& a = env.GetAccount();
        a.m_nSelectTankSlot = c.nSlot;
        a.GetPlayer(c.nSlot).m_nLevel = c.nTier;
        a.GetPlayer(c.nSlot).SetExp(c.nExp);
        env.Frame();
        EXPECT_EQ(env.Text("m_lbLevel"), c.strLevel);
        EXPECT_EQ(env.Text("m_lbExp"), c.strExp);
        EXPECT_NEAR(env.Object("m_sldExp").GetComponent<mg::Slider>()->Value(), c.fFill, 1e-6f);
    }
    // A slot out of range leaves the star and bar as they were, and nothing breaks.
    env.GetAccount().m_nSelectTankSlot = 31;
    env.Frame();
    EXPECT_EQ(env.Text("m_lbLevel"), "2");

    // The hint is dimmed by a colour tag; the player reads the words.
    const auto name = [&] { return env.Object("m_lbName").GetComponent<mg::Label>()->PlainText(); };
    EXPECT_EQ(name(), "Register a name in Rankings");
    env.GetAccount().m_eLanguageOption = SystemLanguage::Korean;
    env.Frame();
    EXPECT_EQ(name(), "랭킹에서 이름을 등록하세요");
    env.GetAccount().SetName("Moss");
    env.Frame();
    EXPECT_EQ(env.Text("m_lbName"), "Moss");
}

TEST(LobbyTopBar, ThousandsAreGroupedTheSameUnderAnyLocale)
{
    struct Case {
        int64_t nNumber;
        const char* strText;
    };
    // The lowest int64 has no positive counterpart in its type, so negating it before grouping
    // would overflow. -999999 catches a comma placed straight after the minus sign.
    const Case cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1,000"},
        {1500, "1,500"},
        {-1500, "-1,500"},
        {1000000, "1,000,000"},
        {-999999, "-999,999"},
        {std::numeric_limits<int64_t>::max(), "9,223,372,036,854,775,807"},
        {std::numeric_limits<int64_t>::min(), "-9,223,372,036,854,775,808"},
    };
    struct Decimal {
        double fNumber;
        const char* strText;
    };
    // 0.125 is exact in binary, so 0.13 shows that halves round away from zero. 0.995 is stored
    // slightly below its written value yet must give 1.00, which printing the stored value to two
    // places would miss.
    const Decimal decimals[] = {
        {0.0, "0.00"},     {0.5, "0.50"},          {0.125, "0.13"},
        {-0.125, "-0.13"}, {1234.5, "1,234.50"},   {1234567.891, "1,234,567.89"},
        {-0.001, "0.00"},  {0.994999, "0.99"},     {0.995, "1.00"},
        {12.5f, "12.50"},  {std::nan(""), "0.00"},
    };
    // A later setlocale call may overwrite the string this one returns, so the name is copied
    // before the loop.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    for (const char* locale : {"C", "de_DE.UTF-8", "fr_FR.UTF-8", "ko_KR.UTF-8"}) {
        if (!std::setlocale(LC_ALL, locale))
            continue;  // not installed here
        for (const Case& c : cases) {
            EXPECT_EQ(DataManager::GetThousandCommaText(c.nNumber), c.strText) << locale;
            EXPECT_EQ(LobbyScene::GetThousandCommaText(c.nNumber), c.strText) << locale;
        }
        for (const Decimal& d : decimals)
            EXPECT_EQ(GetN2Text(d.fNumber), d.strText) << locale << " " << d.fNumber;
    }
    std::setlocale(LC_ALL, previous.c_str());
}
