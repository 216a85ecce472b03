#include "lobby/LobbyOptionMenu.h"
#include "lobby/LobbyUpgradeMenu.h"
#include "platform/engine/Log.h"
#include "tests/lobby/LobbyTestEnv.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <cmath>

using lobbytest::LobbyTestEnv;

namespace {

std::string ShownTank(LobbyScene& lobby)
{
    return lobby.m_TankModel.m_objTank ? lobby.m_TankModel.m_objTank->Name() : "";
}

float Yaw(LobbyTestEnv& env) { return env.View().GetTransform().EulerAngles().y; }

// The yaw travelled from `from` to `to` the short way round, in degrees.
float Turned(float from, float to)
{
    float d = std::fmod(to - from + 540.0f, 360.0f) - 180.0f;
    return d;
}

void ExpectPose(LobbyTestEnv& env, glm::vec3 pos, glm::vec3 rot, float tolerance = 1e-3f)
{
    const mg::Transform& t = env.View().GetTransform();
    EXPECT_LT(glm::length(t.Position() - pos), tolerance)
        << t.Position().x << " " << t.Position().y << " " << t.Position().z;
    const glm::vec3 e = t.EulerAngles();
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(e[k], rot[k], tolerance * 100) << "axis " << k;
}

// A finger dragged across the empty middle of the screen, `frames` frames of `step` canvas pixels.
void Drag(LobbyTestEnv& env, int frames, float step)
{
    glm::vec2 at(560, 380);
    env.m_Input.InjectTouchBegan(7, at);
    env.Frame();
    for (int i = 0; i < frames; ++i) {
        at.x += step;
        env.m_Input.InjectTouchMoved(7, at);
        env.Frame();
    }
    env.m_Input.InjectTouchEnded(7, at);
    env.Frame();
}

}  // namespace

TEST(LobbyTankView, LoadTankShowsTheDrivenTanksLobbyModel)
{
    LobbyTestEnv env;
    LobbyScene& lobby = env.StartLobby();
    EXPECT_EQ(ShownTank(lobby), "Sproutling") << "the driven tank at start";
    struct Case {
        int32_t nSlot;
        const char* strModel;
    };
    const Case cases[] = {{3, "Wrenwing"}, {1, "Thistle"}, {0, "Sproutling"}, {45, "Sproutling"}, {-1, "Sproutling"}};
    for (const Case& c : cases) {
        env.GetAccount().m_nSelectTankSlot = c.nSlot;
        mg::GameObject* before = lobby.m_TankModel.m_objTank.Get();
        lobby.LoadTank(0);
        EXPECT_EQ(ShownTank(lobby), c.strModel) << c.nSlot;
        EXPECT_FALSE(before->ActiveSelf()) << "the old model is hidden at once";
        env.Frame();
    }
    // By identifier, as a list pick does.
    lobby.LoadTank(1004);
    EXPECT_EQ(ShownTank(lobby), "Wrenwing");
    env.Frame();
    int nTanks = 0;
    for (mg::Transform* root : env.m_Scenes.ActiveScene()->Roots())
        for (const char* name : {"Sproutling", "Thistle", "Wrenwing"})
            nTanks += root->Owner().Name() == name;
    EXPECT_EQ(nTanks, 1) << "one model at a time";

    // A tank without a lobby model leaves none, and says so once.
    int nLobbyErrors = 0;
    {
        mg::ScopedLogSink sink([&](mg::LogLevel level, std::string_view line) {
            nLobbyErrors += level == mg::LogLevel::Error && line.find("lobby") != std::string_view::npos;
        });
        for (int i = 0; i < 3; ++i)
            lobby.LoadTank(1005);
    }
    EXPECT_EQ(ShownTank(lobby), "");
    EXPECT_EQ(nLobbyErrors, 1);
}

TEST(LobbyTankView, LeavingTheGarageOrMercenariesShowsTheDrivenTankAgain)
{
    struct Case {
        const char* strButton;
        const char* strAfter;
    };
    const Case cases[] = {
        {"btn_GarageButton", "Wrenwing"}, {"btn_MercenaryButton", "Wrenwing"}, {"btn_StoreButton", "Thistle"}};
    LobbyTestEnv env;
    LobbyScene& lobby = env.StartLobby();
    env.GetAccount().m_nSelectTankSlot = 3;
    for (const Case& c : cases) {
        ASSERT_TRUE(env.Do(std::string("press ") + c.strButton)) << env.Error();
        lobby.LoadTank(1002);  // a tank picked in a list
        ASSERT_TRUE(env.Do("press m_btnMenuBack")) << env.Error();
        EXPECT_EQ(ShownTank(lobby), c.strAfter) << c.strButton;
    }
}

TEST(LobbyTankView, TurnsByItselfAndGlidesToThePartsAndHome)
{
    LobbyTestEnv env;
    env.StartLobby();
    LobbyTankView& view = env.View();
    ExpectPose(env, LobbyTankView::CAM_DEFAULT_POS, glm::vec3(0, Yaw(env), 0));
    float fYaw = Yaw(env);
    env.Frames(60);
    EXPECT_NEAR(Turned(fYaw, Yaw(env)), 10.0f, 0.05f) << "10 degrees a second";

    // 350 to the cannon's 60 runs down through 205, per component and without wrapping.
    view.GetTransform().SetEulerAngles(glm::vec3(0, 350, 0));
    env.Menu<LobbyUpgradeMenu>().OnPressUpgradeButton();
    env.Frames(30);
    EXPECT_NEAR(Yaw(env), 205.0f, 0.5f);
    EXPECT_LT(glm::length(view.GetTransform().Position() -
                          (LobbyTankView::CAM_DEFAULT_POS + LobbyTankView::CAM_CANNON_POS) * 0.5f),
              0.02f);
    env.Frames(31);
    ExpectPose(env, LobbyTankView::CAM_CANNON_POS, LobbyTankView::CAM_CANNON_ROT);
    env.Frames(60);
    ExpectPose(env, LobbyTankView::CAM_CANNON_POS, LobbyTankView::CAM_CANNON_ROT);  // rests there, not turning

    // Another part mid-glide starts a new one-second glide from where the pivot is.
    view.InitUpgradeCam();
    view.m_nSelectPartsIndex = 3;
    env.Frames(30);
    view.InitUpgradeCam();
    view.m_nSelectPartsIndex = 2;
    const glm::vec3 from = view.GetTransform().Position();
    env.Frames(30);
    EXPECT_LT(glm::length(view.GetTransform().Position() - (from + LobbyTankView::CAM_ARMOR_POS) * 0.5f), 0.05f);
    env.Frames(31);
    ExpectPose(env, LobbyTankView::CAM_ARMOR_POS, LobbyTankView::CAM_ARMOR_ROT);
    // A part index the viewer does not know moves nothing.
    view.m_nSelectPartsIndex = 7;
    view.InitUpgradeCam();
    env.Frames(60);
    ExpectPose(env, LobbyTankView::CAM_ARMOR_POS, LobbyTankView::CAM_ARMOR_ROT);
    view.m_nSelectPartsIndex = 2;

    // Back in the top menu: home in a second, turning all the while.
    ASSERT_TRUE(env.Do("press m_btnMenuBack")) << env.Error();
    EXPECT_FALSE(view.m_bCameraReposition);
    env.Frames(62);
    EXPECT_TRUE(view.m_bCameraReposition);
    EXPECT_LT(glm::length(view.GetTransform().Position() - LobbyTankView::CAM_DEFAULT_POS), 1e-3f);
    fYaw = Yaw(env);
    EXPECT_LT(std::fabs(Turned(0.0f, fYaw)), 0.5f);
    env.Frames(600);
    const glm::vec3 e = view.GetTransform().EulerAngles();
    EXPECT_NEAR(Turned(fYaw, e.y), 100.0f, 0.5f);
    EXPECT_EQ(e.x, 0.0f) << "noise near 0 reads 0";
    EXPECT_EQ(e.z, 0.0f);
}

TEST(LobbyTankView, DraggingTurnsTheTankAndHoldsTheAutomaticTurnForASecond)
{
    LobbyTestEnv env;
    env.StartLobby();
    LobbyTankView& view = env.View();
    float fYaw = Yaw(env);
    // 10 canvas pixels a frame is 600 pixels a second: a touch pad value of 1, an aim of 10, which turns
    // 200 degrees a second.
    Drag(env, 20, 10.0f);
    EXPECT_TRUE(view.m_bTouchedScreen);
    const float fDragged = Turned(fYaw, Yaw(env));
    EXPECT_GT(fDragged, 50.0f);
    EXPECT_LT(fDragged, 75.0f);
    EXPECT_EQ(view.GetTransform().EulerAngles().x, 0.0f);

    fYaw = Yaw(env);
    env.Frames(50);
    EXPECT_EQ(Yaw(env), fYaw) << "held after the last touching frame";
    env.Frames(30);
    EXPECT_FALSE(view.m_bTouchedScreen);
    EXPECT_GT(Turned(fYaw, Yaw(env)), 0.5f) << "turning by itself again";

    // Dragging the other way turns the other way.
    fYaw = Yaw(env);
    Drag(env, 10, -10.0f);
    EXPECT_LT(Turned(fYaw, Yaw(env)), -20.0f);
    env.Frames(70);

    // No drag while the options menu is open, only the automatic turn.
    LobbyOptionMenu& options = env.Menu<LobbyOptionMenu>();
    options.m_bOptionMenu = true;
    fYaw = Yaw(env);
    Drag(env, 20, 10.0f);
    EXPECT_NEAR(Turned(fYaw, Yaw(env)), 22.0f * 10.0f / 60.0f, 0.05f);
    EXPECT_FALSE(view.m_bTouchedScreen);
    options.m_bOptionMenu = false;
}

TEST(LobbyTankView, ADragEndingBeforeAMenuOpensHoldsTheTurnUntilBackInTheTopMenu)
{
    LobbyTestEnv env;
    env.StartLobby();
    LobbyTankView& view = env.View();
    Drag(env, 10, 5.0f);
    env.Frames(30);
    ASSERT_TRUE(env.Do("press btn_GarageButton")) << env.Error();
    const float fYaw = Yaw(env);
    env.Frames(180);
    EXPECT_EQ(Yaw(env), fYaw) << "no automatic turn while the touch's second is unfinished";
    ASSERT_TRUE(env.Do("press m_btnMenuBack")) << env.Error();
    env.Frames(20);
    EXPECT_EQ(Yaw(env), fYaw);
    EXPECT_TRUE(view.m_bTouchedScreen);
    env.Frames(20);
    EXPECT_FALSE(view.m_bTouchedScreen);
    EXPECT_GT(Turned(fYaw, Yaw(env)), 0.5f);
}
