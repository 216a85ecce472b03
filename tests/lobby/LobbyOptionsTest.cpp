/*
 * Drives the option menu and checks the account, the labels, the sounds and the save. While the
 * menu is open its controls change the live account, and closing it writes the save, so several
 * tests compare the two through the small Options snapshot. The graphics level is different in
 * that its effect on the render size is checked at the next lobby start, which is why the last two
 * tests save an account and start or restart the lobby.
 */
#include "lobby/GraphicsOption.h"
#include "lobby/LobbyOptionMenu.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "tests/lobby/LobbyTestEnv.h"

#include <gtest/gtest.h>

using lobbytest::LobbyTestEnv;

namespace {

// A copy of the five option fields, so that the live account and the saved one can be compared in
// a single step with the defaulted equality.
struct Options {
    bool bSound, bMusic;
    SystemLanguage eLanguage;
    int32_t nGraphics, nSensitivity;
    bool operator==(const Options&) const = default;
};

Options Of(const Account& a)
{
    // Filled by position: two flags, the language, then graphics before sensitivity. Swapping the
    // last two would still compile.
    return {a.m_bSoundOption, a.m_bMusicOption, a.m_eLanguageOption, a.m_nGraphics, a.m_nSensitivity};
}

}  // namespace

TEST(LobbyOptions, OpeningShowsTheAccountsOptions)
{
    LobbyTestEnv env;
    env.StartLobby();
    LobbyOptionMenu& options = env.Menu<LobbyOptionMenu>();
    Account& a = env.GetAccount();
    // Also needed for the sound check at the end, since the menu is silent with sound effects off.
    a.m_bSoundOption = true;
    a.m_bMusicOption = false;
    a.m_eLanguageOption = SystemLanguage::English;
    a.m_nGraphics = 1;
    a.m_nSensitivity = 53;
    ASSERT_TRUE(env.Do("press btn_OptionMenuButton")) << env.Error();
    EXPECT_TRUE(options.isPopupOption());
    EXPECT_TRUE(env.Shown("m_objOptionMenu"));
    EXPECT_EQ(env.Text("m_lbSoundOption"), "ON");
    EXPECT_EQ(env.Text("m_lbMusicOption"), "OFF");
    EXPECT_EQ(env.Text("m_lbLanguageOption"), "English");
    EXPECT_EQ(env.Text("m_lbGraphicsOption"), "Low");
    EXPECT_EQ(env.Text("m_lbSensitiveOption"), "53");
    // The slider runs from 0 to 1 and the account from 0 to 100, so 53 appears as 0.53.
    EXPECT_FLOAT_EQ(env.Object("m_sldSensitiveOption").GetComponent<mg::Slider>()->Value(), 0.53f);
    EXPECT_EQ(env.TakeSounds(), std::vector<std::string>{"Sound/snd_ui_option"});
}

TEST(LobbyOptions, EveryStoredSensitivitySurvivesTheMenuAndTheSliderTruncates)
{
    LobbyTestEnv env;
    env.StartLobby();
    LobbyOptionMenu& options = env.Menu<LobbyOptionMenu>();
    Account& a = env.GetAccount();
    // Tries all 101 values, because many hundredths have no exact float: 0.53f lies slightly below
    // 0.53, and cutting off its product with 100 could give 52. The open menu copies the slider
    // back into the account, so such a loss would show after the frames or the reopening.
    for (int32_t n = 0; n <= 100; ++n) {
        a.m_nSensitivity = n;
        options.OnPressOptionMenuButton();
        env.Frames(2);
        options.OnPressOptionClose();
        options.OnPressOptionMenuButton();
        env.Frame();
        EXPECT_EQ(a.m_nSensitivity, n) << "reopened";
        options.OnPressOptionClose();
    }
    struct Case {
        float fSlider;
        int32_t nExpected;
    };
    // Fractions are dropped, not rounded: 0.505 gives 50 and 0.999 gives 99. Yet 0.53 and 0.59,
    // whose floats lie just below the written value, must still give 53 and 59.
    const Case cases[] = {{0.505f, 50}, {0.53f, 53}, {0.59f, 59}, {0.999f, 99}, {1.0f, 100}, {0.0f, 0}, {0.004f, 0}};
    ASSERT_TRUE(env.Do("press btn_OptionMenuButton")) << env.Error();
    for (const Case& c : cases) {
        env.Object("m_sldSensitiveOption").GetComponent<mg::Slider>()->SetValue(c.fSlider);
        // The account and the label follow the slider on the next frame, not inside SetValue.
        env.Frame();
        EXPECT_EQ(a.m_nSensitivity, c.nExpected) << c.fSlider;
        EXPECT_EQ(env.Text("m_lbSensitiveOption"), std::to_string(c.nExpected));
    }
    // Written continuously while open, never while closed.
    ASSERT_TRUE(env.Do("slider m_sldSensitiveOption 0.25")) << env.Error();
    env.Frame();
    EXPECT_EQ(a.m_nSensitivity, 25);
    ASSERT_TRUE(env.Do("press btn_OptionClose")) << env.Error();
    // Moved after closing: a menu that still copied the slider would turn 25 into 90.
    env.Object("m_sldSensitiveOption").GetComponent<mg::Slider>()->SetValue(0.9f);
    env.Frame();
    EXPECT_EQ(a.m_nSensitivity, 25);
}

TEST(LobbyOptions, ChangesAreSavedOnlyWhenTheMenuCloses)
{
    LobbyTestEnv env;
    env.StartLobby();
    LobbyOptionMenu& options = env.Menu<LobbyOptionMenu>();
    // Taken from the save, so it serves both as the starting point and as what the file must still
    // hold before the menu closes.
    const Options before = Of(env.ReadSave());
    ASSERT_TRUE(env.Do("press btn_OptionMenuButton")) << env.Error();
    for (const char* control : {"btn_SoundControl", "btn_MusicControl", "btn_ChangeLanguage", "btn_opt_GraphicLF"})
        ASSERT_TRUE(env.Do(std::string("press ") + control)) << env.Error();
    ASSERT_TRUE(env.Do("slider m_sldSensitiveOption 0.8")) << env.Error();
    env.Frames(3);
    const Options changed = Of(env.GetAccount());
    // Both flags are flipped, the language has left its starting value for Korean, the graphics
    // level is one step lower and the slider's 0.8 has become 80.
    EXPECT_EQ(changed, (Options{!before.bSound, !before.bMusic, SystemLanguage::Korean, before.nGraphics - 1, 80}));
    // The live account has changed by now, but the save has not.
    EXPECT_EQ(Of(env.ReadSave()), before);
    ASSERT_TRUE(env.Do("press btn_OptionClose")) << env.Error();
    EXPECT_FALSE(options.isPopupOption());
    EXPECT_FALSE(env.Shown("m_objOptionMenu"));
    EXPECT_EQ(Of(env.ReadSave()), changed);
}

TEST(LobbyOptions, EveryControlPlaysTheOptionSound)
{
    LobbyTestEnv env;
    env.StartLobby();
    env.GetAccount().m_bSoundOption = true;
    // The sound switch itself: its sound plays after the switch, so switching off is silent.
    for (const char* control : {"btn_OptionMenuButton", "btn_MusicControl", "btn_ChangeLanguage", "btn_opt_GraphicLF",
                                "btn_opt_GraphicRT", "btn_OptionClose"}) {
        ASSERT_TRUE(env.Do(std::string("press ") + control)) << env.Error();
        EXPECT_EQ(env.TakeSounds(), std::vector<std::string>{"Sound/snd_ui_option"}) << control;
    }
    ASSERT_TRUE(env.Do("press btn_OptionMenuButton")) << env.Error();
    // Throws away the sound of opening, so the next check sees only what the sound switch plays.
    env.TakeSounds();
    ASSERT_TRUE(env.Do("press btn_SoundControl")) << env.Error();
    EXPECT_TRUE(env.TakeSounds().empty()) << "sound effects are off now";
    // Switching on is heard, as the flag is already true when the sound is asked for.
    ASSERT_TRUE(env.Do("press btn_SoundControl")) << env.Error();
    EXPECT_EQ(env.TakeSounds(), std::vector<std::string>{"Sound/snd_ui_option"});
}

TEST(LobbyOptions, LanguageSwitchesBetweenKoreanAnd40)
{
    LobbyTestEnv env;
    env.StartLobby();
    Account& a = env.GetAccount();
    a.m_eLanguageOption = SystemLanguage::Korean;
    a.m_nGraphics = 3;
    ASSERT_TRUE(env.Do("press btn_OptionMenuButton")) << env.Error();
    EXPECT_EQ(env.Text("m_lbLanguageOption"), "한국어");
    EXPECT_EQ(env.Text("m_lbGraphicsOption"), "높음");
    EXPECT_EQ(env.Text("m_lbSoundCaption"), "효과음");
    ASSERT_TRUE(env.Do("press btn_ChangeLanguage")) << env.Error();
    // Compares the stored number itself, which is what ends up in the account; the labels below
    // show that it is treated as English.
    EXPECT_EQ(static_cast<int32_t>(a.m_eLanguageOption), 40);
    EXPECT_EQ(env.Text("m_lbLanguageOption"), "English");
    EXPECT_EQ(env.Text("m_lbGraphicsOption"), "High");
    // Captions that never change with an option's value are relabelled too, while the menu stays
    // open.
    EXPECT_EQ(env.Text("m_lbSoundCaption"), "Sound Effects");
    ASSERT_TRUE(env.Do("press btn_ChangeLanguage")) << env.Error();
    EXPECT_EQ(a.m_eLanguageOption, SystemLanguage::Korean);
    EXPECT_EQ(env.Text("m_lbLanguageOption"), "한국어");
    // Any language but Korean counts as English and switches to Korean.
    a.m_eLanguageOption = SystemLanguage::English;
    ASSERT_TRUE(env.Do("press btn_ChangeLanguage")) << env.Error();
    EXPECT_EQ(a.m_eLanguageOption, SystemLanguage::Korean);
}

TEST(LobbyOptions, TheLanguageSwitchRelabelsTheDropTogglesButKeepsTheirValues)
{
    LobbyTestEnv env;
    env.StartLobby();
    Account& a = env.GetAccount();
    // Set before the battle menu opens, which then shows both toggles on.
    a.m_bADItemDrop2X = true;
    a.m_eLanguageOption = SystemLanguage::English;
    ASSERT_TRUE(env.Do("press btn_BattleButton")) << env.Error();
    mg::Toggle* campaign = env.Object("m_tgItemDropCamp").GetComponent<mg::Toggle>();
    mg::Toggle* wave = env.Object("m_tgItemDrop").GetComponent<mg::Toggle>();
    EXPECT_TRUE(campaign->IsOn());
    EXPECT_TRUE(wave->IsOn());
    EXPECT_EQ(env.Text("m_lbItemDropCamp"), "2X Rewards (watch a video)");
    // Only one toggle is switched off, so the two differ: a relabel that set both from one shared
    // value would be noticed.
    ASSERT_TRUE(env.Do("press m_tgItemDropCamp")) << env.Error();
    ASSERT_FALSE(campaign->IsOn());

    ASSERT_TRUE(env.Do("press btn_OptionMenuButton")) << env.Error();
    ASSERT_TRUE(env.Do("press btn_ChangeLanguage")) << env.Error();
    EXPECT_FALSE(campaign->IsOn()) << "the player's choice stays";
    EXPECT_TRUE(wave->IsOn());
    EXPECT_EQ(env.Text("m_lbItemDropCamp"), "보상 2배 (광고 시청)");
    EXPECT_EQ(env.Text("m_lbItemDrop"), "보상 2배 (광고 시청)");
}

TEST(LobbyOptions, GraphicsLevelStepsAndNames)
{
    struct Step {
        int32_t nFrom;
        const char* strButton;
        int32_t nTo;
    };
    // The level moves by one and stays within 0 to 4. Values outside are pulled back to the near
    // end: 9 stepped right gives 4, and -5 stepped left gives 0.
    const Step steps[] = {
        {0, "btn_opt_GraphicLF", 0}, {1, "btn_opt_GraphicLF", 0},  {3, "btn_opt_GraphicLF", 2},
        {4, "btn_opt_GraphicRT", 4}, {3, "btn_opt_GraphicRT", 4},  {2, "btn_opt_GraphicRT", 3},
        {9, "btn_opt_GraphicRT", 4}, {-5, "btn_opt_GraphicLF", 0},
    };
    LobbyTestEnv env;
    env.StartLobby();
    LobbyOptionMenu& options = env.Menu<LobbyOptionMenu>();
    ASSERT_TRUE(env.Do("press btn_OptionMenuButton")) << env.Error();
    for (const Step& s : steps) {
        // Written straight into the live account while the menu is open; the handler has to start
        // from this value, not from one it remembered.
        env.GetAccount().m_nGraphics = s.nFrom;
        ASSERT_TRUE(env.Do(std::string("press ") + s.strButton)) << env.Error();
        EXPECT_EQ(env.GetAccount().m_nGraphics, s.nTo) << s.nFrom << " " << s.strButton;
    }
    // Any other control name only refreshes the label.
    env.GetAccount().m_nGraphics = 2;
    // The handler tells left from right by the name of the object it is given, so a foreign name
    // must not move the level.
    options.OnPressChangeGraphics(env.Object("btn_SoundControl"));
    EXPECT_EQ(env.GetAccount().m_nGraphics, 2);
    EXPECT_EQ(env.Text("m_lbGraphicsOption"), "Normal");

    struct Name {
        int32_t nLevel;
        const char *strEnglish, *strKorean;
    };
    // Names are not clamped the way steps are: a level outside the range gets the top name, even
    // -1.
    const Name names[] = {{0, "Very Low", "매우낮음"}, {1, "Low", "낮음"},           {2, "Normal", "보통"},
                          {3, "High", "높음"},         {4, "Very High", "매우높음"}, {-1, "Very High", "매우높음"},
                          {7, "Very High", "매우높음"}};
    for (const Name& n : names) {
        EXPECT_STREQ(GraphicsOption::GetLevelName(n.nLevel, SystemLanguage::English), n.strEnglish);
        // Any language but Korean gets the English name.
        EXPECT_STREQ(GraphicsOption::GetLevelName(n.nLevel, SystemLanguage::Unknown), n.strEnglish);
        EXPECT_STREQ(GraphicsOption::GetLevelName(n.nLevel, SystemLanguage::Korean), n.strKorean);
    }
}

TEST(LobbyGraphics, TheLevelSetsTheRenderSizeAtLobbyStart)
{
    struct Case {
        int32_t nLevel;
        int nWidth, nHeight;
        // Tells levels 2 and 3, which request nothing, from level 4, which requests a size. The
        // width and height cannot, as all three end at 1280 by 720.
        bool bRequested;
    };
    // Levels below the range behave like 0 and those above it like 4: -2 gives 800 by 450, and 6
    // requests 1280 by 720.
    const Case cases[] = {
        {0, 800, 450, true},  {1, 1024, 576, true}, {2, 1280, 720, false}, {3, 1280, 720, false},
        {4, 1280, 720, true}, {-2, 800, 450, true}, {6, 1280, 720, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nLevel);
        // A new environment for each case, since the screen and the noted resolution would
        // otherwise carry over from the one before.
        LobbyTestEnv env;
        Account a = env.m_Data.NewAccount();
        a.m_nGraphics = c.nLevel;
        env.WriteSave(a);
        env.StartLobby();
        // Nothing noted at the title here: the lobby notes the display's size itself.
        EXPECT_EQ(env.m_Data.m_Resolution.nWidth, 1280);
        EXPECT_EQ(env.m_Data.m_Resolution.nHeight, 720);
        EXPECT_EQ(env.m_Screen.Width(), c.nWidth);
        EXPECT_EQ(env.m_Screen.Height(), c.nHeight);
        EXPECT_EQ(env.m_Screen.HasRequestedResolution(), c.bRequested);
        // The flag kept in the game data must agree with what the screen was really asked for.
        EXPECT_EQ(env.m_Data.m_Resolution.bChangeResolution, c.bRequested);
        EXPECT_FALSE(env.m_Screen.FullScreen()) << "never forced full screen";
    }
}

TEST(LobbyGraphics, ARaisedLevelGivesTheDeviceItsSizeBack)
{
    struct Case {
        int32_t nFirst, nThen;
        int nWidth, nHeight;
    };
    // Sizes come from the device size noted at the first start, not from the reduced screen. In
    // the case 0 then 1 the screen grows from 800 to 1024 wide; taking 800 by 450 for the device
    // would lose the full size.
    const Case cases[] = {
        {0, 2, 1280, 720}, {0, 3, 1280, 720}, {1, 2, 1280, 720}, {0, 1, 1024, 576}, {1, 4, 1280, 720}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nFirst << " then " << c.nThen);
        LobbyTestEnv env;
        env.StartLobby();
        env.GetAccount().m_nGraphics = c.nFirst;
        // Saved before leaving, because the next start reads the level from the save.
        env.m_Data.SaveAccount();
        env.LeaveLobby();
        env.StartLobby();
        // Makes sure that the first level really shrank the screen; without that, reaching 1280
        // afterwards would prove nothing.
        ASSERT_LT(env.m_Screen.Width(), 1280);
        env.GetAccount().m_nGraphics = c.nThen;
        env.m_Data.SaveAccount();
        env.LeaveLobby();
        env.StartLobby();
        EXPECT_EQ(env.m_Screen.Width(), c.nWidth);
        EXPECT_EQ(env.m_Screen.Height(), c.nHeight);
    }
}
