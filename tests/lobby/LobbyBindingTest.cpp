// Each menu binds below its own root, so a layout's repeated names ("lb_Caption" on every tab) are
// harmless, while a bound name that appears twice below a root stops the start instead of binding
// whichever twin happens to be active.
#include "platform/engine/Scene.h"
#include "tests/lobby/LobbyTestEnv.h"

#include <gtest/gtest.h>

using lobbytest::LobbyTestEnv;

TEST(LobbyBinding, ABoundNameTwiceBelowARootStopsTheStartNamingBothPaths)
{
    struct Case {
        const char* strWhat;
        const char* strParent;  // where the twin is added
        const char* strName;
        const char* strSaid;
    };
    const Case cases[] = {
        {"a menu's field", "m_menuStore/Title", "ib_storeGold",
         "scene 'Lobby': 'ib_storeGold' under 'UI Root/m_menuStore' names two objects: "
         "'UI Root/m_menuStore/Title/ib_storeGold' and 'UI Root/m_menuStore/ib_storeGold'"},
        {"a menu's entry in the top menu", "m_menuTop/BottomShade", "btn_GarageButton",
         "scene 'Lobby': 'btn_GarageButton' under 'UI Root/m_menuTop' names two objects: "
         "'UI Root/m_menuTop/BottomShade/btn_GarageButton' and 'UI Root/m_menuTop/btn_GarageButton'"},
        {"a menu's root", "Workshop", "m_menuSupply",
         "scene 'Lobby': 'm_menuSupply' under 'UI Root' names two objects: 'UI Root/Workshop/m_menuSupply' and "
         "'UI Root/m_menuSupply'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.strWhat);
        LobbyTestEnv env;
        env.m_Scenes.LoadScene("Lobby");
        env.Frame();  // built; the controller starts next frame
        mg::GameObject& parent = env.Object(c.strParent);
        parent.GetScene().CreateObject(c.strName, &parent.GetTransform());
        env.Frame();
        EXPECT_EQ(env.m_App.ExitCode(), 2);
        EXPECT_EQ(env.m_App.FailureMessage(), c.strSaid);
    }
}

TEST(LobbyBinding, TheLayoutAsShippedBindsCleanly)
{
    LobbyTestEnv env;
    env.StartLobby();
    EXPECT_EQ(env.m_App.ExitCode(), 0) << env.m_App.FailureMessage();
}
