/*
 * Checks that Escape on the keyboard and the B and Back controller buttons each undo one step of
 * the lobby's interface. The first test runs every starting state with each of the three inputs in
 * a fresh environment: it opens menus through button presses, may put up a message box, sends the
 * back input, then compares lobby status, visible objects, sounds and gold. The second test covers
 * a key that stays down and a press made while a rewarded video shows.
 */
#include "platform/input/Input.h"
#include "tests/lobby/LobbyTestEnv.h"

#include <gtest/gtest.h>

#include <optional>

using lobbytest::LobbyTestEnv;

namespace {

// The three devices' back: a key through automation, a controller button as SDL would report it.
void PressBack(LobbyTestEnv& env, const std::string& how)
{
    // An ASSERT failure in a helper returns from the helper alone, so the test that called it
    // still runs its own checks afterwards.
    if (how == "Escape") {
        ASSERT_TRUE(env.Do("key Escape down")) << env.Error();
        ASSERT_TRUE(env.Do("key Escape up")) << env.Error();
        return;
    }
    const auto button = static_cast<int32_t>(how == "B" ? mg::ControllerButton::B : mg::ControllerButton::Back);
    // Down and up are injected with a frame after each, so the lobby sees them in separate frames
    // as with a real press.
    env.m_Input.Inject({mg::InputEvent::Type::ControllerButtonDown, {}, 0, button});
    env.Frames(1);
    env.m_Input.Inject({mg::InputEvent::Type::ControllerButtonUp, {}, 0, button});
    env.Frames(1);
}

}  // namespace

TEST(LobbyBackKey, StepsBackThroughTheButtonAPlayerWouldPress)
{
    struct Case {
        const char* what;
        std::vector<std::string> presses;  // what the player opened first
        std::optional<MessageBoxType> box;
        LOBBY_STATUS eAfter;
        std::vector<std::string> shown, hidden, sounds;
    };
    const Case cases[] = {
        {"top menu: nothing", {}, {}, LOBBY_STATUS::e_TOPMENU, {"m_menuTop"}, {}, {}},
        {"garage: the back button",
         {"btn_GarageButton"},
         {},
         LOBBY_STATUS::e_TOPMENU,
         {"m_menuTop"},
         {"m_menuGarage"},
         {"Sound/snd_top_menu"}},
        {"options over a menu: they close, the menu stays",
         {"btn_StoreButton", "btn_OptionMenuButton"},
         {},
         LOBBY_STATUS::e_STORE,
         {},
         {"m_objOptionMenu", "m_menuTop"},
         {"Sound/snd_ui_option"}},
        {"a question over a menu: its No",
         {"btn_GarageButton"},
         MessageBoxType::e_YESNO,
         LOBBY_STATUS::e_GARAGE,
         {"m_menuGarage"},
         {"m_objMessageBox"},
         {}},
        {"an OK box: its OK",
         {},
         MessageBoxType::e_OK,
         LOBBY_STATUS::e_TOPMENU,
         {"m_menuTop"},
         {"m_objMessageBox"},
         {}},
    };
    for (const char* how : {"Escape", "B", "Back"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(how) + ", " + c.what);
            LobbyTestEnv env;
            LobbyScene& lobby = env.StartLobby();
            // The box put up below is of type e_BuyGold, so an answer of Yes in place of No would
            // show as a changed gold count.
            const int32_t nGold = env.GetAccount().GetGold();
            for (const std::string& button : c.presses)
                ASSERT_TRUE(env.Do("press " + button)) << env.Error();
            if (c.box)
                lobby.m_MessageBox.SetMessageBox(true, *c.box, "Buy 5,000 gold?", MESSAGE_TYPE::e_BuyGold);
            env.Frames(1);
            // Drops the sounds made while opening the menus; what is taken after the back press
            // then belongs to that press alone.
            env.TakeSounds();
            PressBack(env, how);
            EXPECT_EQ(lobby.GetLobbyStatus(), c.eAfter);
            for (const std::string& name : c.shown)
                EXPECT_TRUE(env.Shown(name)) << name;
            for (const std::string& name : c.hidden)
                EXPECT_FALSE(env.Shown(name)) << name;
            EXPECT_EQ(env.TakeSounds(), c.sounds);
            EXPECT_EQ(env.GetAccount().GetGold(), nGold) << "No buys nothing";
        }
    }
}

TEST(LobbyBackKey, OneStepAPressAndNoneWhileAnAdvertisementShows)
{
    LobbyTestEnv env;
    LobbyScene& lobby = env.StartLobby();
    ASSERT_TRUE(env.Do("press btn_GarageButton")) << env.Error();
    // Two steps are available here, the box and the garage beneath it. If a held key repeated, the
    // second step would leave the garage and the status check would fail.
    lobby.m_MessageBox.SetMessageBox(true, MessageBoxType::e_YESNO, "Buy 5,000 gold?", MESSAGE_TYPE::e_BuyGold);
    ASSERT_TRUE(env.Do("key Escape down")) << env.Error();
    env.Frames(10);  // held: still one step
    EXPECT_FALSE(env.Shown("m_objMessageBox"));
    EXPECT_EQ(lobby.GetLobbyStatus(), LOBBY_STATUS::e_GARAGE);
    ASSERT_TRUE(env.Do("key Escape up")) << env.Error();

    mg::RewardedVideo& video = env.m_Ads.RewardBasedVideo();
    video.Load("test-unit");
    env.m_Ads.ScriptLoaded();
    env.Frames(1);
    video.Show();
    env.Frames(1);
    // Without this check the test could pass for the wrong reason, with no video showing at all.
    // The garage is still open, so an Escape that got through would change the status to
    // e_TOPMENU.
    ASSERT_TRUE(video.IsShowing());
    PressBack(env, "Escape");
    EXPECT_EQ(lobby.GetLobbyStatus(), LOBBY_STATUS::e_GARAGE) << "the advertisement is on top";
}
