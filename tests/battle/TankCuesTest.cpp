// What a tank shows and sounds as it drives: the track belt, the engine's pitch, the floating bar over
// "HUD_Pos_Cube" and an enemy's approach cue.
#include "battle/TankTrackAnimation.h"
#include "core/SoundPaths.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/Slider.h"
#include "tests/battle/TankActorFixture.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace battletest {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

TEST_F(TankActor, DrivingForwardRunsTheBeltBottomBackUnderTheHull)
{
    Tank& tank = Enemy(Field(0, 40));
    ASSERT_TRUE(tank.track);
    const mg::MeshRenderer& belt = *tank.track->render;
    const mg::MeshData& mesh = belt.GetMesh()->Data();
    // Along the bottom run of the belt, how the texture's u changes with z.
    const float bottom =
        std::min_element(mesh.positions.begin(), mesh.positions.end(), [](auto& a, auto& b) { return a.y < b.y; })->y;
    size_t back = 0, front = 0;
    for (size_t i = 0; i < mesh.positions.size(); ++i) {
        if (mesh.positions[i].y > bottom + 0.05f)
            continue;
        if (mesh.positions[i].z < mesh.positions[back].z || mesh.positions[back].y > bottom + 0.05f)
            back = i;
        if (mesh.positions[i].z > mesh.positions[front].z || mesh.positions[front].y > bottom + 0.05f)
            front = i;
    }
    const float dudz = (mesh.uvs[front].x - mesh.uvs[back].x) / (mesh.positions[front].z - mesh.positions[back].z);
    ASSERT_NE(dudz, 0.0f);

    const float before = belt.TextureOffset().x;
    for (int i = 0; i < 60; ++i) {
        tank.Move({0, 1});
        env.Frames(1);
    }
    const float scrolled = belt.TextureOffset().x - before;
    EXPECT_NEAR(scrolled, -1.0f, 0.02f);  // one texture repeat a second, backward
    // A mark on the belt shows where u + offset stays the same: it moved by -scrolled / dudz along z.
    EXPECT_LT(-scrolled / dudz, -1.0f);
}

TEST_F(TankActor, TheEnginePitchRisesWithSpeedAndThePlayersOwnIsLessPositioned)
{
    Tank& mine = Mine(Field(0, 0));
    Tank& enemy = Enemy(Field(0, 40));
    const struct {
        const char* what;
        Tank* tank;
        float drive;  // of full input
        float pitch, blend;
    } cases[] = {
        {"player standing", &mine, 0, 1, 0.5f},
        {"player at full speed", &mine, 1, 2, 0.5f},  // capped
        {"enemy creeping", &enemy, 0.15f, 0, 0.8f},   // pitch: metres a frame x 100
        {"enemy standing", &enemy, 0, 1, 0.8f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.tank->audioSource);
        c.tank->Move({0, c.drive});
        float expected = c.pitch;
        if (expected == 0) {
            expected = c.drive * c.tank->TankSpeed * kFrame * 100;
            ASSERT_TRUE(expected > 1 && expected < 2) << expected << ": pick a drive between the limits";
        }
        EXPECT_NEAR(c.tank->audioSource->Pitch(), expected, 0.02f);
        EXPECT_FLOAT_EQ(c.tank->audioSource->SpatialBlend(), c.blend);
    }
}

TEST_F(TankActor, TheBarFloatsOverTheTanksAnchorInTheMainCamera)
{
    Tank& mine = Mine(Field(0, 0));
    Tank& enemy = Enemy(Field(6, 30));
    // The gun sight of the player's tank is off, so the battle camera stays the main one.
    const mg::Camera* main = mg::Camera::Main(env.Scene());
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->Owner().CompareTag("MainCamera"));
    EXPECT_NE(mine.Owner().GetComponentInChildren<mg::Camera>(true), nullptr);

    enemy.ApplyDamage(10);
    env.Frames(1);
    ASSERT_TRUE(enemy.m_sldHPBar);
    EXPECT_TRUE(enemy.m_sldHPBar->Enabled());
    EXPECT_NEAR(enemy.m_sldHPBar->Value(), float(enemy.HP) / float(enemy.MaxHP), 1e-4f);
    const glm::vec3 anchor = enemy.GetTransform().Find(ContentNames::HUD_ANCHOR)->Position();
    const glm::vec3 screen = main->WorldToScreenPoint(anchor);
    const auto centre = [](const mg::GameObject& widget) {
        const mg::CanvasRect& r = widget.GetComponent<mg::RectLayout>()->LaidOut();
        return glm::vec2(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
    };
    const glm::vec2 bar = centre(*enemy.m_objHPBar), label = centre(*enemy.m_objName);
    EXPECT_NEAR(bar.x, screen.x, 1.0f);
    EXPECT_NEAR(bar.y, 720 - screen.y, 1.0f);  // the canvas runs down, the screen up
    EXPECT_NEAR(label.x, bar.x, 0.5f);
    EXPECT_NEAR(label.y, bar.y - 24, 0.5f);
    EXPECT_TRUE(enemy.m_objHPBar->ActiveSelf());

    // Behind the camera: neither bar nor label.
    enemy.GetTransform().SetPosition(main->GetTransform().Position() - main->GetTransform().Forward() * 20.0f);
    env.Frames(1);
    EXPECT_FALSE(enemy.m_objHPBar->ActiveSelf());
    EXPECT_FALSE(enemy.m_objName->ActiveSelf());
    // The bar fades three seconds after the last hit.
    enemy.GetTransform().SetPosition(Field(6, 30));
    env.Frames(180);
    EXPECT_FALSE(enemy.m_sldHPBar->Enabled());
}

TEST_F(TankActor, AnEnemyCallsItsApproachOnceAndAgainOnlyAfterThreeSecondsAway)
{
    Mine(Field(0, 0));
    Tank& enemy = Enemy(Field(0, 150));
    mg::AudioSystem& audio = env.m_Game.GetAudio();
    uint64_t cursor = audio.StartedCursor();
    const auto cues = [&] {
        int n = 0;
        for (const std::string& clip : audio.StartedSince(cursor))
            n += clip == SoundPaths::VOICE_INCOMING || clip == SoundPaths::VOICE_FALLBACK ||
                 clip == SoundPaths::VOICE_RETREAT;
        cursor = audio.StartedCursor();
        return n;
    };
    const auto standAt = [&](float dz, int frames) {
        enemy.GetTransform().SetPosition(Field(0, dz));
        env.Frames(frames);
        return cues();
    };
    const struct {
        const char* what;
        float dz;
        int frames, cues;
    } steps[] = {
        {"far off", 150, 30, 0},        {"closes in", 60, 1, 1},
        {"stays close", 40, 120, 0},    {"backs off for two seconds", 120, 120, 0},
        {"comes back", 60, 30, 0},      {"backs off for over three seconds", 120, 200, 0},
        {"comes back again", 60, 1, 1},
    };
    for (const auto& s : steps)
        EXPECT_EQ(standAt(s.dz, s.frames), s.cues) << s.what;
}

}  // namespace
}  // namespace battletest
