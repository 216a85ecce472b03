// The battle menu's states for a campaign progress (mission info, campaign locks, mission boards, map
// locks), the start's costs and its refusals, the double drop paid only on the granted video, the
// campaign tab's pulse, and the ranking list's redraws. Whole plays against a server are the scripts
// of tests/lobby/battle.
#include "lobby/BattleSelection.h"
#include "lobby/LobbyBattleMenu.h"
#include "lobby/LobbyRanking.h"
#include "lobby/RankUserAddList.h"
#include "platform/ui/RectLayout.h"
#include "startup/Waiting.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Toggle.h"
#include "tests/lobby/LobbyTestEnv.h"

#include <gtest/gtest.h>

using lobbytest::LobbyTestEnv;

namespace {

// A lobby on the battle menu's campaign tab for an account changed by `tweak`; "Loading" is an
// empty scene here, so a start can be seen to load it.
LobbyBattleMenu& StartBattle(LobbyTestEnv& env, const std::function<void(Account&)>& tweak = {})
{
    // The account is changed and saved before StartLobby, so the lobby comes up on the changed
    // account instead of having it altered under a running menu.
    Account a = env.m_Data.NewAccount();
    if (tweak)
        tweak(a);
    env.WriteSave(a);
    env.m_Scenes.Register("Loading", [](mg::Scene&) { return true; });
    env.StartLobby();
    // This function returns a reference, and ASSERT macros need a void function, so a failed press
    // is recorded with ADD_FAILURE and the code goes on.
    if (!env.Do("press btn_BattleButton"))
        ADD_FAILURE() << env.Error();
    // Drops the sound of opening the menu, so that tests comparing sounds start from an empty
    // list.
    env.TakeSounds();
    return env.Menu<LobbyBattleMenu>();
}

void Press(LobbyTestEnv& env, const std::string& name)
{
    if (!env.Do("press " + name))
        ADD_FAILURE() << env.Error();
}

std::string SpriteOf(LobbyTestEnv& env, std::string_view name)
{
    return env.Object(name).GetComponent<mg::Sprite>()->SpriteName();
}

// One character per entry: C checked and enabled, O open without a mark, L locked.
std::string Board(LobbyTestEnv& env)
{
    std::string out;
    // Buttons are numbered from 01 with two digits and marks from 0 without padding: i = 4 reads
    // btn_Mission_05 and m_sprMissionCheck_4.
    for (int i = 0; i < 20; ++i) {
        const std::string n = std::to_string(i);
        char b[24];
        std::snprintf(b, sizeof b, "btn_Mission_%02d", i + 1);
        const bool bEnabled = env.Enabled(b), bMark = env.Shown("m_sprMissionCheck_" + n);
        const std::string mark = SpriteOf(env, "m_sprMissionCheck_" + n);
        // Button and mark have to agree. A mixed state, such as an enabled button showing a lock
        // or a disabled one with a check mark, gives '?', which matches no expected board.
        out += !bMark && bEnabled                          ? 'O'
               : bEnabled && mark == "ui_attendance_check" ? 'C'
               : !bEnabled && mark == "ui_lock_icon"       ? 'L'
                                                           : '?';
    }
    return out;
}

}  // namespace

TEST(LobbyBattle, MissionInfoForEveryKindOfStage)
{
    LobbyTestEnv env;
    LobbyBattleMenu& menu = StartBattle(env);
    struct Case {
        int nStage;
        const char* strHead;
        int nArrow;  // -1: none
        const char* strCampaign;
        const char* strPicture;
    };
    // Stages count from 0 with 20 missions to a campaign: 45 is 2 * 20 + 5, hence campaign 3,
    // mission 6 and arrow 2. The values 19 and 20 sit on either side of a campaign boundary, and
    // -1 and 80 lie just outside the range.
    const Case cases[] = {
        {-1, "Mission 1-00\n", -1, "Greenfall Offensive", "ui_campaign_01"},  // the picture stays as it was
        {0, "Mission 1-01\n", 0, "Greenfall Offensive", "ui_campaign_01"},
        {19, "Mission 1-20\n", 0, "Greenfall Offensive", "ui_campaign_01"},
        {20, "Mission 2-01\n", 1, "Siege of the Mire", "ui_campaign_02"},
        {45, "Mission 3-06\n", 2, "Ashen Ridge", "ui_campaign_03"},
        {79, "Mission 4-20\n", 3, "Heart of the Grove", "ui_campaign_04"},
        {80, "Mission 4-20\n", 3, "Heart of the Grove", "ui_campaign_04"},  // all cleared: the last mission
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nStage);
        // Going through stage 0 first puts the picture back to ui_campaign_01, so no case can pass
        // on what the case before it left. The -1 case relies on this, as it expects the picture
        // to be untouched.
        menu.SetCampaignSelectInfo(0, true);
        menu.SetCampaignSelectInfo(c.nStage, true);
        const std::string info = env.Text("m_lbMissionInfo");
        // Only the start of the text is compared; the battlefield named after it is left open.
        EXPECT_TRUE(info.starts_with(std::string(c.strHead) + "Operation: " + c.strCampaign + "\nBattlefield: "))
            << info;
        EXPECT_EQ(env.Text("m_lbMissionTitle"), "Campaign");
        // With nArrow at -1 the comparison is false for all four, so every arrow has to be hidden.
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(env.Shown("m_sprMissionArrow_" + std::to_string(k)), k == c.nArrow) << k;
        EXPECT_EQ(SpriteOf(env, "m_sprMissionInfoPic"), c.strPicture);
        menu.SetCampaignSelectInfo(c.nStage, false);
        EXPECT_TRUE(env.Text("m_lbMissionInfo").starts_with("Operation: ")) << "no head line without the comment";
    }
}

TEST(LobbyBattle, BoardsLocksAndMapsFollowTheProgress)
{
    const std::string L(20, 'L'), C(20, 'C');
    struct Case {
        int nDay;
        std::array<std::string, 4> boards;
        std::string strOpen;       // per campaign and map: 1 open
        std::string strBoardInfo;  // head of the info each board shows
    };
    // m_nDay acts as the number of missions cleared. At 45 the first two campaigns are full, and
    // the third has five checks, one open mission and 14 locks. Clearing a whole campaign opens
    // the next campaign and the map of the same position, so 20 gives "1100".
    const Case cases[] = {
        {0, {"O" + L.substr(1), L, L, L}, "1000", "Mission 1-01|Operation|Operation|Operation"},
        {20, {C, "O" + L.substr(1), L, L}, "1100", "Operation|Mission 2-01|Operation|Operation"},
        {45, {C, C, "CCCCCO" + L.substr(6), L}, "1110", "Operation|Operation|Mission 3-06|Operation"},
        {80, {C, C, C, C}, "1111", "Operation|Operation|Operation|Operation"},
        {-5, {"O" + L.substr(1), L, L, L}, "1000", "Mission 1-01|Operation|Operation|Operation"},  // reads as 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nDay);
        LobbyTestEnv env;
        StartBattle(env, [&](Account& a) { a.m_nDay = c.nDay; });
        std::string heads;
        for (int k = 0; k < 4; ++k) {
            SCOPED_TRACE(k);
            const bool bOpen = c.strOpen[static_cast<size_t>(k)] == '1';
            EXPECT_EQ(env.Shown("m_sprCampaignLock_" + std::to_string(k)), !bOpen);
            // A locked campaign can still be pressed and shows its board, all locks. What the lock
            // prevents is the start, checked below through m_btnCampaignStart.
            Press(env, "btn_CampaignSelect" + std::to_string(k + 1));
            // The exact list also shows that closing the previous board made no sound, since
            // nothing is taken between that and this press.
            EXPECT_EQ(env.TakeSounds(), std::vector<std::string>{"Sound/snd_campaign"});
            EXPECT_TRUE(env.Shown("m_objMissionBoard"));
            EXPECT_EQ(Board(env), c.boards[static_cast<size_t>(k)]);
            EXPECT_EQ(env.Text("m_lbMissionName_4"), "Mission " + std::to_string(k + 1) + "-05");
            EXPECT_EQ(SpriteOf(env, "m_sprMissionPic_0"), "ui_campaign_0" + std::to_string(k + 1));
            EXPECT_EQ(env.Enabled("m_btnCampaignStart"), bOpen);
            const std::string info = env.Text("m_lbMissionInfo");
            // Cuts the info down to "Mission 1-01", 12 characters, or to "Operation", 9
            // characters, when there is no head line. Only the campaign that holds the next
            // mission to play has the head line, so a fully cleared account has none.
            heads += (k ? "|" : "") + info.substr(0, info.starts_with("Mission") ? 12 : 9);
            Press(env, "btn_MissionBoardClose");
            EXPECT_FALSE(env.Shown("m_objMissionBoard"));
            EXPECT_TRUE(env.Enabled("m_btnCampaignStart")) << "closing enables start again";
        }
        EXPECT_EQ(heads, c.strBoardInfo);
        Press(env, "ib_BattleStart");
        for (int k = 0; k < 4; ++k) {
            SCOPED_TRACE(k);
            const std::string n = std::to_string(k);
            const bool bOpen = c.strOpen[static_cast<size_t>(k)] == '1';
            EXPECT_TRUE(env.Enabled("btn_MapSelect" + std::to_string(k + 1))) << "map buttons stay enabled";
            // One sprite serves as both lock and selection mark. Map 0 is the one selected at
            // first, so its sprite is shown with a check although the map is open; an open map
            // that isn't selected shows none.
            EXPECT_EQ(env.Shown("m_sprBattleSelectLock_" + n), !bOpen || k == 0);
            EXPECT_EQ(SpriteOf(env, "m_sprBattleSelectLock_" + n), k == 0 ? "ui_attendance_check" : "ui_lock_icon");
        }
        EXPECT_EQ(env.Text("m_lbBattleName_2"), "Cinder Pass");
    }
}

TEST(LobbyBattle, PickingMissionsAndMaps)
{
    LobbyTestEnv env;
    // 25 cleared missions put the next one at stage 25, which is campaign 2, mission 6. That is
    // the "Mission 2-06" expected once the pick is forgotten.
    LobbyBattleMenu& menu = StartBattle(env, [](Account& a) { a.m_nDay = 25; });
    PlayData& play = env.m_Data.GetPlayData();
    EXPECT_EQ(play.m_nStage, 25);
    Press(env, "btn_CampaignSelect1");
    Press(env, "btn_Mission_07");
    EXPECT_TRUE(menu.m_bSelectStage);
    // Mission 7 of campaign 1 is stage 0 * 20 + 6.
    EXPECT_EQ(menu.m_nStage, 6);
    EXPECT_TRUE(env.Text("m_lbMissionInfo").starts_with("Mission 1-07\n"));
    Press(env, "btn_MissionBoardClose");
    EXPECT_TRUE(env.Text("m_lbMissionInfo").starts_with("Mission 1-07\n")) << "the pick survives the board";
    Press(env, "ib_BattleRank");
    EXPECT_EQ(menu.m_nStage, 6) << "and a visit to the rank tab";
    Press(env, "ib_BattleCampaign");
    EXPECT_FALSE(menu.m_bSelectStage) << "the campaign tab forgets it";
    EXPECT_TRUE(env.Text("m_lbMissionInfo").starts_with("Mission 2-06\n"));
    // Five presses give four sounds, as closing the board is silent.
    EXPECT_EQ(env.TakeSounds(), (std::vector<std::string>{"Sound/snd_campaign", "Sound/snd_campaign",
                                                          "Sound/snd_ui_tab", "Sound/snd_ui_tab"}));

    Press(env, "ib_BattleStart");
    EXPECT_EQ(env.m_Data.m_nBattleMode, BattleMode::ULTIMATE);
    // With 25 missions cleared, maps 1 and 2 are open and map 3 is not. The button is enabled all
    // the same, so the refusal has to come from the press itself: a notice, and m_nBattle left as
    // it was.
    Press(env, "btn_MapSelect3");
    EXPECT_EQ(env.Text("m_lbMessage"), "This battlefield is locked. Clear more campaign missions to open it.");
    EXPECT_EQ(play.m_nBattle, 0);
    env.Seconds(2.5f);  // the notice goes
    Press(env, "btn_MapSelect2");
    EXPECT_EQ(play.m_nBattle, 1);
    // The check mark moves with the selection: map 2 gains it, and map 1, being open, shows
    // nothing any more.
    EXPECT_EQ(SpriteOf(env, "m_sprBattleSelectLock_1"), "ui_attendance_check");
    EXPECT_FALSE(env.Shown("m_sprBattleSelectLock_0"));
}

TEST(LobbyBattle, TheStartTakesItsCostsOnceAndLoadsTheBattle)
{
    LobbyTestEnv env;
    LobbyBattleMenu& menu = StartBattle(env, [](Account& a) {
        // With the double drop off, the start goes ahead at once without waiting for a video.
        a.m_bADItemDrop2X = false;
        a.m_nDay = 30;
        // Starting from full stamina is the case in which the start stamps the time; a start below
        // full keeps the old stamp, as StartRefusalsAndChoices checks.
        a.m_nStamina = a.m_nMaxStamina;
        for (size_t i : {1u, 2u})
            a.m_bOpenTank[i] = true;
        ItemMercenary& m = *a.GetItemMercenary();
        // A battle takes 20 fuel, seen below as 60 going to 40. The 15 here can't cover that and
        // must stay 15 rather than go negative or to zero.
        m.SetFuel(1, 15);  // below a battle's fuel: kept
        m.SetFuel(2, 60);
        m.SetCount(5, 1);
        // In the first three slots the code is 1001 plus the index in the array below: 1002 with
        // 1, 1003 with 2, 1006 with 5. The last pair, 1040 with 7, breaks that rule, and the count
        // of 3 given to index 7 reveals whether a stray slot is charged.
        a.m_nMercenarySlot = {1002, 1003, 1006, 1040};  // the last one is outside the catalogue
        a.m_nMercenarySlotIndex = {1, 2, 5, 7};
        for (int j : {1, 2, 5, 7})
            m.SetEquiped(j, true);
        m.SetCount(7, 3);
        // Three cases of equipped items: the last one of item 0 is used up and unequipped, item 3
        // goes from 2 to 1 and stays equipped, and item 4 has nothing to use, so it must not be
        // marked as used in the battle.
        ItemInventory& items = a.GetItemInventory();
        items.SetCount(0, 1);
        items.SetEquiped(0, true);
        items.SetCount(3, 2);
        items.SetEquiped(3, true);
        items.SetEquiped(4, true);  // equipped with none held
    });
    PlayData& play = env.m_Data.GetPlayData();
    // Index 9 is not equipped and has to be cleared, while index 3 is set again because it is. The
    // loop over all 100 flags below tells a full rebuild from flags merely added.
    play.m_bUsedInvenItem[3] = play.m_bUsedInvenItem[9] = true;  // left over from the last battle
    play.m_nScore = 900;
    // A name in the cached ranking, so that the start can be seen to empty it.
    env.m_Data.m_RankList[0][0].strName = "cached";
    // The clock is set after the lobby has started and just before the press, so the stamp can be
    // compared with an exact time.
    env.m_Clock.Set(mg::CivilTime{2027, 1, 3, 12, 0, 0});
    Press(env, "m_btnCampaignStart");
    EXPECT_TRUE(menu.m_bBattleStarted);
    // A start without a video sets 0.7; one granted through a video sets 0, as the double drop
    // test expects.
    EXPECT_FLOAT_EQ(play.m_fLoading, 0.7f);
    EXPECT_EQ(play.m_nStage, 30) << "the frontier mission";
    EXPECT_EQ(play.m_nScore, 0);
    EXPECT_EQ(play.m_nWave, 1);
    for (int j = 0; j < 100; ++j)
        EXPECT_EQ(play.m_bUsedInvenItem[static_cast<size_t>(j)], j == 0 || j == 3) << j;
    EXPECT_TRUE(env.m_Data.m_RankList[0][0].strName.empty());

    // Read back from the save rather than from memory: the costs must be written by the time the
    // press returns, before the battle's scene is loaded.
    const Account saved = env.ReadSave();
    EXPECT_EQ(saved.m_nStamina, saved.m_nMaxStamina - 1);
    EXPECT_EQ(saved.m_tStaminaUsedTime, DateTime::FromCivil(mg::CivilTime{2027, 1, 3, 12, 0, 0}));
    // The lobby holds its own copy of the stamp, which has to move together with the account's.
    EXPECT_EQ(env.Lobby().m_tStaminaUsedTime, saved.m_tStaminaUsedTime);
    const ItemMercenary& m = *saved.GetItemMercenary();
    EXPECT_EQ(m.GetFuel(1), 15);
    EXPECT_EQ(m.GetFuel(2), 40);
    EXPECT_EQ(m.GetCount(5), 0);
    EXPECT_EQ(m.GetCount(7), 3) << "a stray slot is skipped";
    const ItemInventory& items = saved.GetItemInventory();
    EXPECT_EQ(items.GetCount(0), 0);
    EXPECT_FALSE(items.IsEquiped(0));
    EXPECT_EQ(items.GetCount(3), 1);
    EXPECT_TRUE(items.IsEquiped(3));

    // Paid: further presses take nothing before the scene changes.
    Press(env, "m_btnCampaignStart");
    EXPECT_EQ(env.m_Data.GetAccount().m_nStamina, saved.m_nStamina);
    env.Frame();
    EXPECT_EQ(env.m_Scenes.ActiveSceneName(), "Loading");
}

TEST(LobbyBattle, StartRefusalsAndChoices)
{
    {
        LobbyTestEnv env;  // no stamina
        // Spent just now: the stamina clock gives nothing back at the start.
        LobbyBattleMenu& menu = StartBattle(env, [](Account& a) {
            a.m_nStamina = 0;
            a.m_tStaminaUsedTime = DateTime::Now();
        });
        // An unchanged write time shows that a refused start doesn't save at all, which comparing
        // the saved values could not tell.
        const auto before = std::filesystem::last_write_time(env.SaveFile());
        Press(env, "m_btnCampaignStart");
        EXPECT_EQ(env.Text("m_lbMessage"), "Not enough fuel. Wait for it to recover or watch a video.");
        EXPECT_FALSE(menu.m_bBattleStarted);
        EXPECT_EQ(std::filesystem::last_write_time(env.SaveFile()), before);
    }
    {
        LobbyTestEnv env;  // a mode that is neither: nothing is taken
        LobbyBattleMenu& menu = StartBattle(env, [](Account& a) { a.m_bADItemDrop2X = false; });
        env.m_Data.m_nBattleMode = 7;
        const int32_t nStamina = env.GetAccount().m_nStamina;
        // Calls the handler directly, so the odd mode set above is what it sees, with no button or
        // tab press in between that might set it anew.
        menu.OnPressStartButton();
        EXPECT_EQ(env.GetAccount().m_nStamina, nStamina);
        EXPECT_FALSE(menu.m_bBattleStarted);
    }
    {
        LobbyTestEnv env;  // below full stamina the clock keeps its stamp; a picked mission is played
        const DateTime stamp = DateTime::FromCivil(mg::CivilTime{2026, 12, 31, 8, 0, 0});
        StartBattle(env, [&](Account& a) {
            a.m_bADItemDrop2X = false;
            // 20 cleared missions make stage 20 the default. The expected stage 6 can therefore
            // only come from the picked mission.
            a.m_nDay = 20;
            a.m_nStamina = 3;
            a.m_tStaminaUsedTime = stamp;
        });
        Press(env, "btn_CampaignSelect1");
        Press(env, "btn_Mission_07");
        Press(env, "m_btnCampaignStart");
        EXPECT_EQ(env.m_Data.GetPlayData().m_nStage, 6);
        EXPECT_EQ(env.ReadSave().m_tStaminaUsedTime, stamp);
        EXPECT_EQ(env.ReadSave().m_nStamina, 2);
    }
    {
        LobbyTestEnv env;  // everything cleared: an unpicked start plays the last mission
        StartBattle(env, [](Account& a) {
            a.m_bADItemDrop2X = false;
            // A count of 80 is one past the last stage, 79, so the start has to clamp it.
            a.m_nDay = 80;
        });
        Press(env, "m_btnCampaignStart");
        EXPECT_EQ(env.m_Data.GetPlayData().m_nStage, 79);
    }
}

TEST(LobbyBattle, TheDoubleDropIsPaidOnlyWhenItsVideoIsGranted)
{
    LobbyTestEnv env;
    LobbyBattleMenu& menu = StartBattle(env, [](Account& a) { a.m_bADItemDrop2X = false; });
    Press(env, "ib_BattleStart");
    EXPECT_FALSE(env.Object("m_tgItemDrop").GetComponent<mg::Toggle>()->IsOn()) << "the account's last choice";
    EXPECT_EQ(env.Text("m_lbItemDrop"), "2X Rewards (watch a video)");
    // The toggle was off, so this press turns the double drop on, and from here the start has to
    // wait for a video.
    Press(env, "m_tgItemDrop");
    const int32_t nStamina = env.GetAccount().m_nStamina;

    // A grant nobody asked for, or of another kind, starts nothing.
    menu.OnReward(ADS_REWARD::e_DROPRATE_2X);
    Press(env, "btn_StartButton");
    // A grant of another kind must neither start the battle nor cancel the pending request: the
    // right grant further down still works.
    menu.OnReward(ADS_REWARD::e_GOLD);
    EXPECT_EQ(env.ReadSave().m_nStamina, nStamina) << "nothing is taken before the video";
    EXPECT_TRUE(env.ReadSave().m_bADItemDrop2X) << "the toggle is kept";
    EXPECT_FALSE(menu.m_bBattleStarted);

    menu.OnReward(ADS_REWARD::e_DROPRATE_2X);
    EXPECT_TRUE(menu.m_bBattleStarted);
    EXPECT_FLOAT_EQ(env.m_Data.GetPlayData().m_fLoading, 0.0f);
    EXPECT_EQ(env.ReadSave().m_nStamina, nStamina - 1);
    // The first grant used up the request, so a second one finds nothing pending and must not
    // charge stamina again.
    menu.OnReward(ADS_REWARD::e_DROPRATE_2X);
    EXPECT_EQ(env.GetAccount().m_nStamina, nStamina - 1) << "one grant, one battle";
    env.Frame();
    EXPECT_EQ(env.m_Scenes.ActiveSceneName(), "Loading");
}

TEST(LobbyBattle, TeamPanelsShowTheLineUpAndNoStaleTier)
{
    LobbyTestEnv env;
    StartBattle(env, [](Account& a) {
        a.m_bOpenTank[2] = true;
        a.GetItemMercenary()->SetFuel(2, 60);
        // Only slot 1 is filled, so slot 0 shows how an empty slot looks and slot 1 how a filled
        // one does.
        a.m_nMercenarySlot = {0, 1003, 0, 0};
        a.m_nMercenarySlotIndex = {0, 2, 0, 0};
        a.m_nMercenarySelectCount = 1;
    });
    EXPECT_EQ(env.Text("m_lbTeamCampName_1"), "Pinecone");
    EXPECT_EQ(env.Text("m_lbTeamTier_1"), "Tier.1");
    EXPECT_FALSE(env.Shown("m_sprTeamCampPic_0"));
    Press(env, "m_btnMenuBack");
    // Only the slot's code is cleared; its index stays 2. A code of 0 alone must empty the panel,
    // and the next opening has to wipe the old name and tier instead of skipping the slot.
    env.GetAccount().m_nMercenarySlot[1] = 0;
    Press(env, "btn_BattleButton");
    EXPECT_EQ(env.Text("m_lbTeamCampTier_1"), "");
    EXPECT_EQ(env.Text("m_lbTeamName_1"), "");
}

TEST(LobbyBattle, TintAndArrowsOverTenSeconds)
{
    // The minimum starts at 1 and the maximum at 0, the far ends, so that the first step's colour
    // replaces both.
    CampaignPulse pulse;
    float fOffset = 0, fMinR = 1, fMaxR = 0;
    int nRaises = 0;
    // 600 steps of a sixtieth of a second make ten seconds.
    for (int i = 0; i < 600; ++i) {
        const std::array<float, 4> moves = pulse.Step(1.0f / 60.0f);
        for (float m : moves)
            EXPECT_EQ(m, moves[0]) << "the arrows move together";
        // Step returns the change of position, not the position itself. The sum must alternate
        // between 0 and 5, so each raise has to be undone before the next or the arrows would
        // drift away. Both values are exact in a float, which allows the plain comparison.
        fOffset += moves[0];
        nRaises += moves[0] > 0;
        ASSERT_TRUE(fOffset == 0 || fOffset == 5) << "frame " << i;
        fMinR = std::min(fMinR, pulse.m_fCampaignButtonColorR);
        fMaxR = std::max(fMaxR, pulse.m_fCampaignButtonColorR);
        // Red runs from 0.72 to 1 and blue from 0.48 to 1 in step. Halfway, at red 0.86, blue is
        // 0.48 + 0.14 * 0.52 / 0.28 = 0.74.
        EXPECT_NEAR(pulse.m_fCampaignButtonColorB - 0.48f, (pulse.m_fCampaignButtonColorR - 0.72f) * 0.52f / 0.28f,
                    1e-4);
    }
    // Two raises a second over ten seconds give 20; the margin of one allows for rounding in the
    // summed time at the end.
    EXPECT_NEAR(nRaises, 20, 1) << "twice a second";
    EXPECT_NEAR(fMinR, 0.72f, 0.01f);
    EXPECT_NEAR(fMaxR, 1.0f, 0.01f);

    // In the menu: only on the campaign tab, the tint on all four buttons.
    LobbyTestEnv env;
    LobbyBattleMenu& menu = StartBattle(env);
    const float fBase = env.Object("m_sprMissionArrow_0").GetComponent<mg::RectLayout>()->Position().y;
    env.Seconds(10);
    const float fY = env.Object("m_sprMissionArrow_0").GetComponent<mg::RectLayout>()->Position().y;
    // A raise of 5 lowers the layout's y by 5. Which of the two positions the arrow is in after
    // ten seconds is left open.
    EXPECT_TRUE(fY == fBase || fY == fBase - 5) << fY;
    const glm::vec4 tint = env.Object("m_sprCampaignButton_3").GetComponent<mg::Sprite>()->Color();
    EXPECT_FLOAT_EQ(tint.r, menu.m_Pulse.m_fCampaignButtonColorR);
    EXPECT_FLOAT_EQ(tint.a, 1.0f);
    Press(env, "ib_BattleStart");
    const float fPhase = menu.m_Pulse.m_fCampaignBlink;
    env.Seconds(1);
    // The phase is compared exactly because it must not advance at all away from the campaign tab.
    EXPECT_EQ(menu.m_Pulse.m_fCampaignBlink, fPhase) << "still on the start tab";
}

TEST(LobbyRankList, TimesAndRedrawsOfTheOptionDrawn)
{
    struct TimeCase {
        int32_t nTime;
        const char* strText;
    };
    // Minutes are not carried over into hours and may need more than two digits: 99999 is 1666 *
    // 60 + 39.
    for (const TimeCase& c : {TimeCase{0, "00:00"}, {59, "00:59"}, {75, "01:15"}, {3600, "60:00"}, {99999, "1666:39"}})
        EXPECT_EQ(RankUserAddList::GetTime(c.nTime), c.strText);

    LobbyTestEnv env;
    StartBattle(env, [](Account& a) { a.SetName("Moss"); });
    DataManager& data = env.m_Data;
    for (int i = 0; i < 6; ++i)
        data.m_RankList[0][static_cast<size_t>(i)] = {"score" + std::to_string(i), i, 1001, 2, 1000 * i, i, i, 61};
    // Row 0 is shown apart as the player's own, with its stored rank of 4. The other two fill the
    // list and are numbered by position, so kill1 shows 1 although it stores 5.
    for (int i = 0; i < 3; ++i)
        data.m_RankList[2][static_cast<size_t>(i)] = {
            "kill" + std::to_string(i), i + 4, 1002, 3, 1234567, 2, 9 - i, 75};
    // Counting by this length would give the list five rows after the player's own, not the two
    // that option 2 really has.
    data.m_nRankLength = 6;  // the last reply was score's
    RankUserAddList& list = env.Menu<LobbyRanking>().m_RankUserAddList;
    data.m_nRankOption = 2;
    // Drawn twice on purpose: a redraw that appended would leave four rows.
    list.SetRankUserList(data);
    list.SetRankUserList(data);
    EXPECT_EQ(list.GetListCount(), 2) << "kills' own rows, and a redraw replaces them";
    EXPECT_EQ(env.Text("m_objRankGrid/#0/lb_Name"), "kill1");
    EXPECT_EQ(env.Text("m_objRankGrid/#0/lb_Rank"), "1");
    EXPECT_EQ(env.Text("m_objRankGrid/#1/lb_Score"), "1,234,567");
    EXPECT_EQ(env.Text("m_objRankGrid/#1/lb_Time"), "01:15");
    EXPECT_EQ(env.Text("m_objPlayerRank/lb_Rank"), "4");
    EXPECT_EQ(env.Text("m_objPlayerRank/lb_Tier"), "Tier.3");
    EXPECT_EQ(env.Text("m_lbRegist"), "Register Name");
    list.RemoveAllList();
    // No frame runs between the removal and the count, so rows that stayed attached until the end
    // of a frame would still be counted.
    EXPECT_EQ(list.GetListCount(), 0) << "detached at once";
}

TEST(LobbyRankList, TheLobbySpinnerTurnsWhileTheServerIsAsked)
{
    LobbyTestEnv env;
    StartBattle(env, [](Account& a) { a.SetName("Moss"); });
    Press(env, "ib_BattleRank");
    ASSERT_TRUE(env.Shown("m_objWaiting"));
    const waiting* spinner = env.Object("m_objWaiting").GetComponent<waiting>();
    ASSERT_NE(spinner, nullptr);
    env.Seconds(0.5f);
    // 50 degrees in half a second is a turn of about 100 degrees a second; the margin allows for
    // the time the press itself took.
    EXPECT_NEAR(spinner->Angle(), 50.0f, 2.0f);
}

TEST(LobbyBattle, ALanguageSwitchRelabelsWhatTheTabShows)
{
    LobbyTestEnv env;
    // With 25 cleared, campaign 1 is complete and campaign 2 is in progress.
    StartBattle(env, [](Account& a) { a.m_nDay = 25; });
    Press(env, "btn_CampaignSelect1");  // a cleared campaign: its info without a head line
    // The value 23 selects the Korean texts expected below. The account is changed first, then the
    // lobby is told, and the labels already on screen must be rewritten without the tab being
    // opened again.
    env.GetAccount().m_eLanguageOption = static_cast<SystemLanguage>(23);
    env.Lobby().OnLanguageChanged();
    EXPECT_TRUE(env.Text("m_lbMissionInfo").starts_with("작전: 그린폴 공세")) << env.Text("m_lbMissionInfo");
    EXPECT_EQ(env.Text("m_lbItemDropCamp"), "보상 2배 (광고 시청)");
    EXPECT_EQ(env.Text("m_lbBattleName_0"), "이끼 골짜기");
}
