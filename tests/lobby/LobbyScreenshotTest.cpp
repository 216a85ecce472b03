// Pictures of the lobby for review, written under the build folder: the top menu with its turning tank,
// the options menu in Korean, the garage and upgrade, the mercenaries with a full line-up and supplies. They need an
// offscreen GL context and the generated interface art.
#include "platform/render/Image.h"
#include "lobby/LobbyRanking.h"
#include "tests/lobby/LobbyTestEnv.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>

using lobbytest::EnvOptions;
using lobbytest::LobbyTestEnv;

namespace {

// Distinct colours (quantised) inside a pixel rectangle: a flat fill has one or two, a picture many.
size_t Colours(const mg::Image& image, int x0, int y0, int x1, int y1)
{
    // Packed colours go into a set, so repeated ones count once and the result is the number of
    // different colours, not of pixels.
    std::set<uint32_t> seen;
    // Every second pixel each way is sampled, a quarter of the rectangle, with x1 and y1 left out.
    // A 400 by 320 area gives 200 * 160 = 32000 samples.
    for (int y = y0; y < y1; y += 2)
        for (int x = x0; x < x1; x += 2) {
            const glm::u8vec4 c = image.At(x, y);
            // Keeping the top four bits of each channel makes near shades equal, so slight noise
            // does not pass for a picture. For example (200, 100, 50) becomes 12, 6, 3 and is
            // stored as 0xC63.
            seen.insert((uint32_t(c.r >> 4) << 8) | (uint32_t(c.g >> 4) << 4) | uint32_t(c.b >> 4));
        }
    return seen.size();
}

// Takes a picture through the screenshot command and reads it back from disk, so the checks run on
// the file itself. A failed command is recorded without stopping the test, so callers must assert
// on the result before dereferencing it.
std::optional<mg::Image> Shoot(LobbyTestEnv& env, const std::string& name)
{
    const auto file = std::filesystem::path(MG_BINARY_DIR) / name;
    // A picture left by an earlier run is removed first, or it could be read back in place of one
    // that was never written.
    std::filesystem::remove(file);
    EXPECT_TRUE(env.Do("screenshot " + file.string())) << env.Error();
    return mg::LoadImageFile(file);
}

// A lobby that draws offscreen with the build's art; the test is skipped when it cannot.
struct LobbyScreenshot : ::testing::Test {
    // Held by pointer because the environment must not be built before SetUp has chosen the video
    // driver.
    std::unique_ptr<LobbyTestEnv> shooting;

    void SetUp() override
    {
        // SDL reads this variable when its video starts, so it has to be set before the
        // environment is made. The last argument replaces a value already set.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        EnvOptions options;
        options.bRender = true;
        options.bBuiltContent = true;
        shooting = std::make_unique<LobbyTestEnv>(options);
        // GTEST_SKIP returns from SetUp and the test body is then not run, so the bodies can use
        // the environment without checking it again.
        if (!shooting->m_RenderStack || !shooting->m_RenderStack->Rendering())
            GTEST_SKIP() << "no offscreen GL context";
        if (!shooting->m_Resources.Locate("UI/Atlas", {".json"}) ||
            !shooting->m_Resources.Locate("UI/Tanks", {".json"}))
            GTEST_SKIP() << "the interface art is not built (targets mg_art, mg_content)";
    }
};

// A new account as a player some way in would have it.
Account ShotAccount(LobbyTestEnv& env)
{
    // The result is a separate account, not the one in play: each test adds its own values and
    // writes it as the save.
    Account a = env.m_Data.NewAccount();
    a.SetName("Commander Moss");
    a.SetGold(125400);
    return a;
}

}  // namespace

TEST_F(LobbyScreenshot, TopMenuWithTheTankAndKoreanOptions)
{
    LobbyTestEnv& env = *shooting;
    Account a = ShotAccount(env);
    a.SetCash(320);
    a.SetFreeCash(80);
    a.m_nStamina = 4;
    // The save must be written before StartLobby for the lobby to come up with these values.
    env.WriteSave(a);
    env.StartLobby();
    env.Frames(90);
    const auto top = Shoot(env, "lobby-topmenu-1280x720.png");
    ASSERT_TRUE(top);
    EXPECT_EQ(top->width, 1280);
    EXPECT_EQ(top->height, 720);
    // Thresholds are far above the one or two colours of a flat fill, yet loose enough that a
    // change in the art does not break the test.
    EXPECT_GT(Colours(*top, 440, 200, 840, 520), 20u) << "the tank and its stand behind the menus";
    EXPECT_GT(Colours(*top, 0, 0, 1280, 80), 8u) << "the top bar";

    // The language is set on the live account without telling the scene. The menu takes it up as
    // it opens, which the caption check confirms before the picture is taken.
    env.GetAccount().m_eLanguageOption = SystemLanguage::Korean;
    env.GetAccount().m_nGraphics = 3;
    ASSERT_TRUE(env.Do("press btn_OptionMenuButton")) << env.Error();
    env.Frames(2);
    EXPECT_EQ(env.Text("m_lbLanguageOption"), "한국어");
    const auto korean = Shoot(env, "lobby-options-korean-1280x720.png");
    ASSERT_TRUE(korean);
    EXPECT_GT(Colours(*korean, 340, 120, 940, 640), 12u) << "the options panel";
}

TEST_F(LobbyScreenshot, GarageAndAnUpgradeCloseUp)
{
    LobbyTestEnv& env = *shooting;
    Account a = ShotAccount(env);
    a.m_bOpenTank[1] = true;
    a.GetPlayer(2).AddPiece(6);
    env.WriteSave(a);
    env.StartLobby();
    ASSERT_TRUE(env.Do("press btn_GarageButton")) << env.Error();
    // The card is pressed before the picture so that the info box at the right has a tank to
    // describe.
    ASSERT_TRUE(env.Do("press m_objTankGarageList/#2")) << env.Error();
    env.Frames(30);
    const auto garage = Shoot(env, "lobby-garage-1280x720.png");
    ASSERT_TRUE(garage);
    EXPECT_GT(Colours(*garage, 30, 230, 410, 690), 20u) << "the tank cards";
    EXPECT_GT(Colours(*garage, 890, 170, 1250, 690), 12u) << "the info box";

    // The garage is left through the back button first, as the upgrade button belongs to the top
    // menu.
    ASSERT_TRUE(env.Do("press m_btnMenuBack")) << env.Error();
    ASSERT_TRUE(env.Do("press btn_UpgradeButton")) << env.Error();
    ASSERT_TRUE(env.Do("press btn_Turret")) << env.Error();
    env.Seconds(1.3f);
    const auto upgrade = Shoot(env, "lobby-upgrade-1280x720.png");
    ASSERT_TRUE(upgrade);
    EXPECT_GT(Colours(*upgrade, 440, 120, 860, 480), 20u) << "the turret close-up";
}

TEST_F(LobbyScreenshot, MercenariesWithAFullLineUpAndSupplies)
{
    LobbyTestEnv& env = *shooting;
    Account a = ShotAccount(env);
    for (size_t i : {1, 2, 4})
        a.m_bOpenTank[i] = true;
    ItemMercenary& m = *a.GetItemMercenary();
    m.SetCount(5, 3);
    m.SetCount(7, 1);
    m.SetFuel(2, 15);
    // The two arrays must agree slot by slot: each id is 1001 plus its index, so 1006 pairs with
    // 5. Indices 1 and 4 are among the tanks opened above, while 5 and 7 are the ones given a
    // count.
    a.m_nMercenarySlot = {1002, 1006, 1008, 1005};
    a.m_nMercenarySlotIndex = {1, 5, 7, 4};
    a.GetItemInventory().SetCount(0, 3);
    a.GetItemInventory().SetEquiped(0, true);
    env.WriteSave(a);
    env.StartLobby();
    ASSERT_TRUE(env.Do("press btn_MercenaryButton")) << env.Error();
    ASSERT_TRUE(env.Do("press m_objTankMercenaryList/#2")) << env.Error();
    // The test fills only the slots and does not set this count; 4 is one for each filled slot.
    EXPECT_EQ(env.GetAccount().m_nMercenarySelectCount, 4);
    env.Frames(30);
    const auto mercenaries = Shoot(env, "lobby-mercenary-1280x720.png");
    ASSERT_TRUE(mercenaries);
    EXPECT_GT(Colours(*mercenaries, 36, 226, 400, 330), 20u) << "the four line-up cards";
    EXPECT_GT(Colours(*mercenaries, 900, 400, 1240, 590), 8u) << "the fuel panel";

    ASSERT_TRUE(env.Do("press m_btnMenuBack")) << env.Error();
    ASSERT_TRUE(env.Do("press btn_SupplyButton")) << env.Error();
    env.Frames(10);
    const auto supply = Shoot(env, "lobby-supply-1280x720.png");
    ASSERT_TRUE(supply);
    EXPECT_GT(Colours(*supply, 40, 240, 400, 680), 20u) << "the item pictures";
}

TEST_F(LobbyScreenshot, TheOpenMissionBoardAndTheRankBoardInBothLanguages)
{
    LobbyTestEnv& env = *shooting;
    Account a = ShotAccount(env);
    // Day 27 lies past a first board of twenty missions, so the second campaign and its third
    // mission can be pressed.
    a.m_nDay = 27;
    env.WriteSave(a);
    env.StartLobby();
    ASSERT_TRUE(env.Do("press btn_BattleButton")) << env.Error();
    ASSERT_TRUE(env.Do("press btn_CampaignSelect2")) << env.Error();
    ASSERT_TRUE(env.Do("press btn_Mission_03")) << env.Error();
    env.Frames(10);
    const auto board = Shoot(env, "lobby-mission-board-1280x720.png");
    ASSERT_TRUE(board);
    EXPECT_GT(Colours(*board, 60, 300, 780, 650), 40u) << "twenty mission pictures with their marks";

    // The cached board of the score order: drawn without asking the server.
    static const char* const names[] = {"Commander Moss", "Thornwall", "Hedgehog", "Willow", "오크나무", "Rustclaw"};
    // The values are worked out from i so that the rows differ and the scores fall with rank: row
    // 1 gets 53000 and row 5 gets 25000. One name is Korean, so both rounds draw mixed scripts.
    for (int i = 1; i < 6; ++i)
        env.m_Data.m_RankList[0][static_cast<size_t>(i)] = {names[i],         i,          1001 + i,   9 - i,
                                                            60000 - 7000 * i, 24 - 2 * i, 96 - 9 * i, 1013 + 37 * i};
    // Entry 0 carries the account's own name and its rank of 12, apart from the ranked rows 1 to
    // 5.
    env.m_Data.m_RankList[0][0] = {names[0], 12, 1003, 2, 18450, 12, 41, 754};
    // The SystemLanguage values for English and Korean, in that order.
    for (int language : {10, 23}) {
        env.GetAccount().m_eLanguageOption = static_cast<SystemLanguage>(language);
        // The lobby is already running, so it is told of the change to renew the captions on show.
        env.Lobby().OnLanguageChanged();
        // In the Korean round the rank board is still up from the English one, so ib_BattleStart
        // is pressed first to make the rank press a fresh one.
        ASSERT_TRUE(env.Do("press ib_BattleStart")) << env.Error();
        ASSERT_TRUE(env.Do("press ib_BattleRank")) << env.Error();
        // Six entries were cached but five are listed, which leaves entry 0 out of the rows.
        EXPECT_EQ(env.Menu<LobbyRanking>().m_RankUserAddList.GetListCount(), 5);
        env.Frames(10);
        const auto rank = Shoot(env, std::string("lobby-rank-") + (language == 23 ? "ko" : "en") + "-1280x720.png");
        ASSERT_TRUE(rank);
        EXPECT_GT(Colours(*rank, 40, 400, 1240, 690), 20u) << "the rows with their tanks";
    }
}
