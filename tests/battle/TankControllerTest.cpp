// The player's controller in a battle started as a script starts one: the graphics level on the rig
// camera and the screen, the held fire button's repeat at different frame rates, the stick and pad
// through their phases, the aim factor by sensitivity, the weapon keys and buttons, the radar, and the
// controls going quiet once the player's tank is dead.
#include "battle/Tank.h"
#include "battle/TankCamera.h"
#include "battle/TankController.h"
#include "core/ContentNames.h"
#include "core/SoundPaths.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/Radar.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TouchAreaWidget.h"
#include "platform/weapons/Launcher.h"
#include "platform/weapons/Weapons.h"
#include "platform/window/Screen.h"
#include "tests/battle/BattleTestEnv.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

namespace battletest {
namespace {

struct TankControllerTest : ::testing::Test {
    BattleTestEnv env;

    void SetUp() override
    {
        ASSERT_TRUE(env.m_bBuilt);
        ASSERT_TRUE(env.Do("battle campaign:0 spawners=off")) << env.Error();
        env.Frames(8);  // the controller has found its tank
        ASSERT_TRUE(Controller().TargetTank);
    }
    TankController& Controller() { return *env.Scene().Find("Battle Camera")->GetComponent<TankController>(); }
    Tank& Player() { return *Controller().TargetTank; }
    mg::Camera& RigCamera() { return *env.Scene().Find("Battle Camera")->GetComponent<mg::Camera>(); }
    float TurretYaw() { return Player().Turret->GetTransform().LocalEulerAngles().y; }
    void Do(const std::string& line) { ASSERT_TRUE(env.Do(line)) << line << ": " << env.Error(); }
};

TEST_F(TankControllerTest, TheGraphicsLevelPicksTheRigEffectsAndCapsOnlyScreensLargerBothWays)
{
    using E = mg::ImageEffect;
    struct Case {
        int level, width, height;
        bool bloom, vignette, curves;
        int capWidth, capHeight;  // 0: the screen keeps its size
    };
    const Case cases[] = {
        {0, 1280, 720, false, false, false, 800, 450},
        {1, 1024, 800, false, true, false, 0, 0},  // as wide as the cap: kept
        {2, 1920, 1080, false, true, true, 1280, 720},
        {2, 1280, 720, false, true, true, 0, 0},
        {3, 2560, 1440, true, true, true, 1920, 1080},
        {4, 3840, 2160, true, true, true, 0, 0},
        {0, 0, 0, false, false, false, 800, 450},  // nothing noted yet: the screen now
    };
    // A display large enough to show every cap as asked.
    mg::Screen& screen = mg::Registry::Current().Get<mg::Screen>();
    screen.SetDisplaySize(3840, 2160);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " on " << c.width << "x" << c.height);
        env.Data().GetAccount().m_nGraphics = c.level;
        env.Data().m_Resolution = {c.width, c.height, false};
        screen.ClearResolution();
        Controller().InitGraphicsOption();
        EXPECT_EQ(RigCamera().EffectEnabled(E::Bloom), c.bloom);
        EXPECT_EQ(RigCamera().EffectEnabled(E::Vignette), c.vignette);
        EXPECT_EQ(RigCamera().EffectEnabled(E::ColorCurves), c.curves);
        EXPECT_EQ(env.Data().m_Resolution.bChangeResolution, c.capWidth != 0);
        EXPECT_EQ(screen.Width(), c.capWidth ? c.capWidth : screen.DisplayWidth());
        EXPECT_EQ(screen.Height(), c.capHeight ? c.capHeight : screen.DisplayHeight());
        EXPECT_FALSE(screen.FullScreen());  // a desktop window keeps its size
    }
    EXPECT_EQ(env.Data().m_Resolution.nWidth, screen.DisplayWidth());
}

TEST_F(TankControllerTest, AHeldFireButtonFiresEachTimeTheHoldReachesFiftyMilliseconds)
{
    // The part of a frame past the mark is dropped, so a slow frame rate fires less than 20 a second.
    const struct {
        double frame;
        int frames, shots;
    } cases[] = {{1.0 / 20, 20, 20}, {1.0 / 30, 30, 15}, {1.0 / 120, 120, 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << 1 / c.frame << " frames a second");
        Do("hold btn_FireWeapon");
        EXPECT_TRUE(Controller().m_bPressFireButton);
        int shots = 0;
        for (int i = 0; i < c.frames; ++i) {
            env.m_Game.GetApp().RunFrame(c.frame);
            shots += Controller().m_fPressButton == 0;  // it fired and started over this frame
        }
        EXPECT_EQ(shots, c.shots);
        Do("release btn_FireWeapon");
        EXPECT_FALSE(Controller().m_bPressFireButton);
        EXPECT_EQ(Controller().m_fPressButton, 0);
    }
}

TEST_F(TankControllerTest, TheFirstHeldShotLeavesAfterFiftyMillisecondsNotOnThePress)
{
    const mg::Launcher& cannon = *Player().weapon->At(0);
    ASSERT_EQ(cannon.Ammo(), 1);
    Do("hold btn_FireWeapon");
    env.Frames(1);  // under 50 ms held
    EXPECT_EQ(cannon.Ammo(), 1);
    env.Frames(3);
    EXPECT_EQ(cannon.Ammo(), 0);
    Do("release btn_FireWeapon");
}

TEST_F(TankControllerTest, TheStickDrivesWhileMovedOrHeldStillAndThePadAimsOnlyWhileMoving)
{
    const struct {
        const char* area;
        const char* phase;
        bool drives, aims;
    } cases[] = {
        {"Joystick", "moved", true, false},  {"Joystick", "stationary", true, false},
        {"Joystick", "began", false, false}, {"Joystick", "ended", false, false},
        {"Touchpad", "moved", false, true},  {"Touchpad", "stationary", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.area << " " << c.phase);
        const glm::vec3 from = Player().GetTransform().Position();
        const float yaw = TurretYaw();
        Do(std::string("pad ") + c.area + " 0.2 1 " + c.phase);
        env.Frames(30);
        Do(std::string("pad ") + c.area + " 0 0 none");
        const float driven = glm::distance(Player().GetTransform().Position(), from);
        EXPECT_EQ(driven > 1.0f, c.drives) << driven << " m";
        EXPECT_EQ(std::abs(TurretYaw() - yaw) > 1.0f, c.aims) << TurretYaw() - yaw << " degrees";
    }
}

TEST_F(TankControllerTest, WithoutAimInputTheGunStaysWhereTheAutoControlPutIt)
{
    // The player's AI raises the gun by its own aim; the controller, still running, leaves it there.
    mg::Transform& gun = Player().MainGun->GetTransform();
    const glm::quat raised = gun.LocalRotation() * glm::angleAxis(glm::radians(-8.0f), glm::vec3(1, 0, 0));
    gun.SetLocalRotation(raised);
    env.Frames(5);
    EXPECT_GT(glm::abs(glm::dot(gun.LocalRotation(), raised)), 0.99999f);
    Do("axis Vertical2 1");  // the player's own aim still moves it
    env.Frames(5);
    Do("axis Vertical2 release");
    EXPECT_LT(glm::abs(glm::dot(gun.LocalRotation(), raised)), 0.9999f);
}

TEST_F(TankControllerTest, ThePadAimsBySensitivityTimesAFifthButNeverBelowAHalf)
{
    // A pad reading of 0.1 for one second turns the turret by factor x 0.1 x its 20 degrees a second.
    const struct {
        int sensitivity;
        float degrees;
    } cases[] = {{50, 20.0f}, {10, 4.0f}, {1, 1.0f}, {0, 1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "sensitivity " << c.sensitivity);
        env.Data().GetAccount().m_nSensitivity = c.sensitivity;
        const float yaw = TurretYaw();
        Do("pad Touchpad 0.1 0 moved");
        env.Frames(59);  // with the command's own frame, one second
        Do("pad Touchpad 0 0 none");
        float turned = TurretYaw() - yaw;
        turned += turned < -180 ? 360 : turned > 180 ? -360 : 0;
        EXPECT_NEAR(turned, c.degrees * Player().TurretSpeed / 20, 0.05f);
    }
}

TEST_F(TankControllerTest, QAndTheSwitchButtonsToggleTheWeaponAndItsIcons)
{
    const mg::Weapons& weapons = *Player().weapon;
    const auto sprite = [&](const char* path) {
        return env.Scene().Find(path)->GetComponent<mg::Sprite>()->SpriteName();
    };
    struct Step {
        std::vector<std::string> lines;
        int weapon;
        const char* fire;
        const char* other;
    };
    const Step steps[] = {
        {{"key Q down", "key Q up"}, 1, "hud_fire_gun", "InGame_Icon_Cannon"},
        {{"key Q down", "key Q up"}, 0, "hud_fire_cannon", "InGame_Icon_Gun"},
        {{"press btn_SwitchWeapon"}, 1, "hud_fire_gun", "InGame_Icon_Cannon"},
        {{"button SwitchWeapon down", "button SwitchWeapon up"}, 0, "hud_fire_cannon", "InGame_Icon_Gun"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.lines.front());
        for (const std::string& line : s.lines)
            Do(line);
        EXPECT_EQ(Controller().GetWeapon(), s.weapon);
        EXPECT_EQ(weapons.CurrentIndex(), s.weapon);
        EXPECT_EQ(sprite("m_objControlUI/btn_FireWeapon"), s.fire);
        EXPECT_EQ(sprite("btn_SwitchWeapon/sprSwitchWeapon"), s.other);
    }
}

TEST_F(TankControllerTest, SpaceAndFire3ShootTheCurrentGunAndResetTheIdleVoiceTimer)
{
    const mg::Weapons& weapons = *Player().weapon;
    env.Data().GetPlayData().m_fVoiceMove = 4;
    Do("key Space down");
    Do("key Space up");
    EXPECT_EQ(weapons.At(0)->Ammo(), 0);                          // the cannon's one round
    EXPECT_LE(env.Data().GetPlayData().m_fVoiceMove, 1.0f / 60);  // the HUD's idle count runs on from 0

    Do("key Q down");
    const int belt = weapons.At(1)->Ammo();
    Do("button Fire3 down");
    env.Frames(30);
    Do("button Fire3 up");
    EXPECT_LT(weapons.At(1)->Ammo(), belt - 3);  // the machine gun, every 0.1 s
}

TEST_F(TankControllerTest, TheCrewCallsTheAttackOnAboutThreeCannonPressesInTenNeverOnTheMachineGun)
{
    mg::AudioSystem& audio = mg::Registry::Current().Get<mg::AudioSystem>();
    const auto attacks = [&](uint64_t since) {
        int n = 0;
        for (const std::string& clip : audio.StartedSince(since))
            n += clip == SoundPaths::VOICE_ATTACK;
        return n;
    };
    const uint64_t cannon = audio.StartedCursor();
    for (int i = 0; i < 100; ++i)
        Do("press btn_FireWeapon");
    EXPECT_GT(attacks(cannon), 15);
    EXPECT_LT(attacks(cannon), 45);
    Do("key Q down");
    const uint64_t gun = audio.StartedCursor();
    for (int i = 0; i < 30; ++i)
        Do("press btn_FireWeapon");
    EXPECT_EQ(attacks(gun), 0);
}

TEST_F(TankControllerTest, TheRadarCentresOnThePlayerAndMarksEachSide)
{
    Do("spawn enemy 0 0 40 idle");
    Do("spawn friend 1002 10 0 idle");
    env.Frames(1);
    const mg::Radar& radar = *env.Scene().Find("m_objRadar")->GetComponent<mg::Radar>();
    EXPECT_EQ(radar.Centre(), &Player().Owner());
    ASSERT_EQ(radar.Marks().size(), 2u);
    EXPECT_EQ(radar.Marks()[0].side, mg::Radar::Side::Enemy);
    EXPECT_EQ(radar.Marks()[1].side, mg::Radar::Side::Friend);
}

TEST_F(TankControllerTest, OnceThePlayersTankIsDeadTheStickStopsAndTheMouseIsFreed)
{
    mg::Input& input = env.m_Game.GetInput();
    EXPECT_TRUE(input.MouseLook());
    Do("damage player hp");
    env.Frames(2);
    EXPECT_EQ(env.Data().m_nGameState, GameState::GAMEOVER);
    EXPECT_FALSE(Controller().TargetTank);
    EXPECT_FALSE(env.Scene().Find("Joystick")->GetComponent<mg::TouchAreaWidget>()->Enabled());
    EXPECT_FALSE(input.FindTouchArea("Joystick")->Enabled());
    EXPECT_FALSE(input.MouseLook());
    // Nothing answers the controls now, and nothing breaks.
    Do("key Q down");
    Do("press btn_SwitchCamera");
    EXPECT_EQ(Controller().GetWeapon(), 0);
    EXPECT_EQ(env.Scene().Find("Battle Camera")->GetComponent<TankCamera>()->indexCamera, 0);
}

}  // namespace
}  // namespace battletest
