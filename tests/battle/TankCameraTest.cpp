// The battle's cameras: switching between the follow camera and the gun sight (and only the follow
// camera when the tank has none), the zoom flag and sound, the rig camera taking over from a sight
// that went with its tank, the follow camera behind the barrel, the shake's force, decay and sources,
// and the sight's effects by graphics level.
#include "battle/CameraEffects.h"
#include "battle/Tank.h"
#include "battle/TankCamera.h"
#include "battle/TankController.h"
#include "core/ContentNames.h"
#include "core/TankData.h"
#include "core/SoundPaths.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/weapons/Launcher.h"
#include "platform/weapons/Weapons.h"
#include "tests/battle/BattleTestEnv.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace battletest {
namespace {

// The gun sight among a tank's parts.
mg::Camera* SightOf(const mg::GameObject& tank)
{
    for (mg::Camera* cam : tank.GetComponentsInChildren<mg::Camera>(true))
        if (cam->Owner().Name() == ContentNames::GUN_SIGHT)
            return cam;
    // GoogleTest's ASSERT macros need a function that returns void, so a missing sight is recorded
    // as a failure here and null goes back to the caller.
    ADD_FAILURE() << tank.Name() << " has no sight";
    return nullptr;
}

// Each test gets its own battle. The helpers look the rig, tank and sight up again on each call,
// so they follow what the scene holds now. Player() and Sight() dereference TargetTank, so they
// are for use only while the player's tank lives.
struct TankCameraTest : ::testing::Test {
    BattleTestEnv env;

    void SetUp() override
    {
        ASSERT_TRUE(env.m_bBuilt);
        ASSERT_TRUE(env.Do("battle campaign:0 spawners=off")) << env.Error();
        // The rig takes up its tank some frames into the battle; the assertion below stops a test
        // that would otherwise run without a target.
        env.Frames(8);
        ASSERT_TRUE(Rig().Target);
    }
    mg::GameObject& RigObject() { return *env.Scene().Find("Battle Camera"); }
    TankCamera& Rig() { return *RigObject().GetComponent<TankCamera>(); }
    Tank& Player() { return *RigObject().GetComponent<TankController>()->TargetTank; }
    mg::Camera& Sight() { return *SightOf(Player().Owner()); }
    static bool Hears(const mg::Camera& cam) { return cam.Owner().GetComponent<mg::AudioListener>()->Enabled(); }
    // A running total: the cursor is not moved between calls, so expected counts add up over a
    // whole test.
    int Zooms()
    {
        int n = 0;
        for (const std::string& clip : mg::Registry::Current().Get<mg::AudioSystem>().StartedSince(m_nSounds))
            n += clip == SoundPaths::INGAME_ZOOM;
        return n;
    }
    // A failed ASSERT leaves only this helper, not the test that called it, so the message carries
    // the command line to show where things went wrong.
    void Do(const std::string& line) { ASSERT_TRUE(env.Do(line)) << line << ": " << env.Error(); }
    // The scene's one shake, on the rig.
    TankCameraEffect& Effect()
    {
        TankCameraEffect* effect = CameraEffects::CameraFX(env.Scene());
        EXPECT_NE(effect, nullptr);
        EXPECT_EQ(&effect->Owner(), &RigObject());
        return *effect;
    }
    // Members are initialised in declaration order, so this is read after env is built and before
    // SetUp starts the battle.
    uint64_t m_nSounds = mg::Registry::Current().Get<mg::AudioSystem>().StartedCursor();
};

TEST_F(TankCameraTest, TheCameraButtonAlternatesFollowAndSightWithZoomOnlyInTheSight)
{
    ASSERT_EQ(Rig().Cameras.size(), 2u);
    mg::Camera& follow = *RigObject().GetComponent<mg::Camera>();
    const struct {
        int index;
        bool sight;
        // The total so far, not the sounds of this press: it grows on entering the sight (1, then
        // 2) and stays put on leaving it.
        int zooms;
    } presses[] = {{1, true, 1}, {0, false, 1}, {1, true, 2}, {0, false, 2}};
    for (const auto& p : presses) {
        Do("press btn_SwitchCamera");
        EXPECT_EQ(Rig().indexCamera, p.index);
        EXPECT_EQ(env.Data().GetPlayData().m_bZoom, p.sight);
        EXPECT_EQ(Rig().ActiveCamera(), p.sight ? &Sight() : &follow);
        EXPECT_EQ(follow.Enabled(), !p.sight);
        EXPECT_EQ(Sight().Enabled(), p.sight);
        EXPECT_EQ(Hears(follow), !p.sight);  // one pair of ears at a time
        EXPECT_EQ(Hears(Sight()), p.sight);
        EXPECT_EQ(Zooms(), p.zooms);
        EXPECT_EQ(env.Scene().FindIncludingInactive("m_objGunSight")->ActiveSelf(), p.sight) << "the reticle";
    }
    // A controller's right-stick click is the same switch.
    Do("button SwitchCamera down");
    // The four presses ended on index 0, so one more switch must give 1.
    EXPECT_EQ(Rig().indexCamera, 1);
}

TEST_F(TankCameraTest, WithOnlyTheFollowCameraTheSwitchStaysOnIt)
{
    // The list is rebuilt with the follow camera alone, which leaves 0 as the one valid index: a
    // press must neither set the zoom flag nor play the sound.
    Rig().ClearCameras();
    Rig().AddCamera(RigObject().GetComponent<mg::Camera>());
    for (int i = 0; i < 2; ++i) {
        Do("press btn_SwitchCamera");
        EXPECT_EQ(Rig().indexCamera, 0);
        EXPECT_FALSE(env.Data().GetPlayData().m_bZoom);
        EXPECT_TRUE(RigObject().GetComponent<mg::Camera>()->Enabled());
    }
    EXPECT_EQ(Zooms(), 0);
}

TEST_F(TankCameraTest, TheRigCameraTakesTheViewBackWhenTheSightGoesWithItsTank)
{
    Do("press btn_SwitchCamera");
    ASSERT_EQ(Rig().ActiveCamera(), &Sight());
    // This kills the tank, and the sight is one of its parts. From here on the test uses only the
    // rig's own objects, since Sight() would go through the dead tank.
    Do("damage player hp");
    env.Frames(2);
    EXPECT_FALSE(Rig().Cameras[1]);  // kept, as gone
    mg::Camera& follow = *RigObject().GetComponent<mg::Camera>();
    EXPECT_EQ(Rig().ActiveCamera(), &follow);
    EXPECT_TRUE(Hears(follow));
    EXPECT_FALSE(env.Scene().FindIncludingInactive("m_objGunSight")->ActiveSelf());
}

TEST_F(TankCameraTest, TheFollowCameraSitsBehindTheBarrelLookingAlongIt)
{
    Do("pad Joystick 0.6 1 moved");  // it keeps up with a turning, driving tank
    env.Frames(60);
    // The stick is let go and the camera given 20 frames to settle, because the position check
    // below allows only 0.05 units.
    Do("pad Joystick 0 0 none");
    env.Frames(20);
    const mg::Transform& gun = Player().MainGun->GetTransform();
    ASSERT_EQ(Rig().Target.Get(), &gun.Owner());
    const glm::vec3 up = gun.Up();
    // The gun's up axis points back along the barrel, so adding it goes behind the gun and
    // subtracting it, as below, goes ahead.
    const glm::vec3 expected = gun.Position() + up * Rig().Distance + Rig().Offset;
    const mg::Transform& cam = RigObject().GetTransform();
    EXPECT_LT(glm::distance(cam.Position(), expected), 0.05f);
    // Offset moves the camera off the barrel's line, so the view is compared with the direction to
    // a point Distance ahead of the gun, not with the barrel itself. A dot product of 0.999 allows
    // about 2.6 degrees.
    const glm::vec3 ahead = glm::normalize(gun.Position() - up * Rig().Distance - cam.Position());
    EXPECT_GT(glm::dot(cam.Forward(), ahead), 0.999f);
    // Behind: the muzzle is further along the view than the gun's pivot.
    const glm::vec3 muzzle = Player().weapon->At(0)->GetTransform().Position();
    EXPECT_GT(glm::dot(muzzle - cam.Position(), cam.Forward()),
              glm::dot(gun.Position() - cam.Position(), cam.Forward()));
}

TEST_F(TankCameraTest, AShakeWeakensWithDistanceAndDiesDownByAboutETimesIn200Milliseconds)
{
    TankCameraEffect& fx = Effect();
    const glm::vec3 at = fx.GetTransform().Position();
    const struct {
        float distance, force;
    } cases[] = {{0, -1}, {40, -0.6f}, {99, -0.01f}, {100, 0}, {250, 0}};
    // The force is the shake reversed and scaled by 1 - distance / 100, and zero from 100 on: at
    // 40 it is -0.6. The source lies along x while the force stays on y, so distance sets the
    // strength but not the direction.
    for (const auto& c : cases) {
        fx.Shake({0, 1, 0}, at + glm::vec3(c.distance, 0, 0));
        EXPECT_NEAR(fx.forcePower.y, c.force, 1e-4f) << c.distance << " m";
        EXPECT_EQ(fx.forcePower.x, 0);
    }
    // A new shake replaces what is left of the last.
    fx.Shake({0, 1, 0}, at);
    // Half strength at 50 turns 2 into -1 on x. The y part of the shake before must be gone, not
    // added.
    fx.Shake({2, 0, 0}, at + glm::vec3(50, 0, 0));
    EXPECT_EQ(fx.forcePower, glm::vec3(-1, 0, 0));

    float biggest = 0, smallest = 0;
    for (int i = 0; i < 12; ++i) {
        env.Frames(1);
        // The offset swings within the remaining force, which shrinks each frame; the small margin
        // is for rounding.
        EXPECT_LE(glm::length(fx.PositionShaker), glm::length(fx.forcePower) + 1e-6f);
        biggest = std::max(biggest, fx.PositionShaker.x);
        smallest = std::min(smallest, fx.PositionShaker.x);
    }
    // Twelve frames of 1/60 s make 0.2 s, and the force began at -1. The tolerance leaves room for
    // decay in steps: twelve cuts of 5/60 give 0.352, not 0.368.
    EXPECT_NEAR(-fx.forcePower.x, 0.368f, 0.03f);  // 1/e of the force after 0.2 s
    EXPECT_TRUE(biggest > 0 && smallest < 0) << "it judders both ways";
}

TEST_F(TankCameraTest, BlastsAndTheSightTakeTheShake)
{
    TankCameraEffect& fx = Effect();
    const glm::vec3 at = fx.GetTransform().Position();
    env.Scene().Pool().Take("Weapons/Blast", at + glm::vec3(0, 0, 30), {1, 0, 0, 0});
    // No frame has run since the blast was taken from the pool, so taking it is what shakes the
    // camera: 1 - 30 / 100 = 0.7.
    EXPECT_NEAR(fx.forcePower.y, -0.7f, 1e-3f);
    // Cleared so that nothing left of the first blast can be mistaken for the effect of the
    // second, which is out of range at 140.
    fx.forcePower = glm::vec3(0);
    env.Scene().Pool().Take("Weapons/Blast", at + glm::vec3(0, 0, 140), {1, 0, 0, 0});
    EXPECT_EQ(fx.forcePower, glm::vec3(0));

    // The sight keeps its place in the gun, moved by the shake.
    Do("press btn_SwitchCamera");
    const TankCameraFPS& sight = *Sight().Owner().GetComponent<TankCameraFPS>();
    fx.Shake({0.5f, 0.5f, 0}, at);
    env.Frames(3);
    // Without this the next check could pass on a sight that ignores the shake, as a zero offset
    // would look the same.
    EXPECT_NE(fx.PositionShaker, glm::vec3(0));
    EXPECT_LT(glm::distance(Sight().GetTransform().LocalPosition(), sight.positionTemp + fx.PositionShaker), 1e-5f);
}

TEST_F(TankCameraTest, TheSightsEffectsFollowTheGraphicsLevelWithGrainOnlyAtTheTop)
{
    using E = mg::ImageEffect;
    // Each level keeps the effects of the one below and adds to them. The last row changes both
    // level and state: the other three effects stay on, but the grain is off.
    const struct {
        int level, state;
        bool bloom, vignette, curves, grain;
    } cases[] = {
        {0, GameState::PLAY, false, false, false, false}, {1, GameState::PLAY, false, true, false, false},
        {2, GameState::PLAY, false, true, true, false},   {3, GameState::PLAY, true, true, true, false},
        {4, GameState::PLAY, true, true, true, true},     {7, GameState::TITLE, true, true, true, false},
    };
    const std::string path = ContentNames::PlayerTemplatePath(*env.Data().GetTankData().GetModel(Player().m_nID));
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", state " << c.state);
        // Level and state are set before the tank is made, and each row makes a new one, so its
        // start finds this row's values.
        env.Data().GetAccount().m_nGraphics = c.level;
        env.Data().m_nGameState = c.state;
        mg::GameObject* tank = env.Scene().Instantiate(path);
        ASSERT_NE(tank, nullptr);
        tank->GetTransform().SetPosition({0, -500, 0});  // out of everyone's way
        env.Frames(1);
        // Searched for in the new tank only; the player's own tank has a sight of the same name.
        const mg::Camera& sight = *SightOf(*tank);
        EXPECT_EQ(sight.EffectEnabled(E::Bloom), c.bloom);
        EXPECT_EQ(sight.EffectEnabled(E::Vignette), c.vignette);
        EXPECT_EQ(sight.EffectEnabled(E::ColorCurves), c.curves);
        EXPECT_EQ(sight.EffectEnabled(E::NoiseGrain), c.grain);
        env.Scene().Destroy(*tank);
    }
}

}  // namespace
}  // namespace battletest
