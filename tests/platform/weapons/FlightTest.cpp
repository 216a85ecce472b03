/*
 * Fires shells through the fixture's launcher and checks their path from muzzle to end: what they
 * hit, what they pass through, how far they scatter, and when they go back to the pool. A typical
 * test builds targets, runs one frame so that the scene starts, launches, and steps long enough
 * for the flight. Results come from the targets' hit recorders and from the pool's counts, so
 * frame counts and distances in a test have to be changed together.
 */
#include "WeaponsWorld.h"

#include "platform/weapons/Projectile.h"

#include <glm/geometric.hpp>

using namespace mg;

using Flight = mgtest::WeaponsWorld;
using mgtest::Hits;

namespace {

struct Tunnel {
    float speed;      // m/s
    float thickness;  // of the target, along the flight
};

// Adds the parameter interface to the shared fixture, which the plain Flight alias lacks.
class FlightTunnel : public mgtest::WeaponsWorld, public ::testing::WithParamInterface<Tunnel> {};

}  // namespace

// A shell covers speed / 60 metres a step: at 6000 m/s that is 100 m, past the whole range in one step.
TEST_P(FlightTunnel, TheShellHitsTheNearFaceAndNeverWhatIsBehind)
{
    const auto [speed, thickness] = GetParam();
    GameObject& target = Target("Target", {0, 1, 30}, {4, 4, thickness});
    GameObject& backstop = Target("Backstop", {0, 1, 60}, {20, 20, 1});
    Launcher& gun = Gun({0, 1, 0});
    gun.EditSettings().projectileSpeed = speed;
    Frames(1);
    ASSERT_TRUE(gun.Launch());
    // Time enough for 40 m, past the target at 30, plus three steps of slack. At 20 m/s that is
    // 123 frames; at 6000 m/s the division truncates to 0 and the slack alone carries the flight.
    Frames(static_cast<int>(40.0f / speed * 60.0f) + 3);

    ASSERT_EQ(Hits(target).hits.size(), 1u);
    // 28.5 for the 3 m target and 29.99 for the thin one. The thin one's far face is only 2 cm
    // further, so the 1 mm tolerance still tells the two faces apart.
    EXPECT_NEAR(Hits(target).hits[0].point.z, 30 - thickness / 2, 1e-3);
    EXPECT_EQ(Hits(target).hits[0].damage, 50);
    EXPECT_EQ(Hits(target).hits[0].owner, "Shooter");
    EXPECT_TRUE(Hits(backstop).hits.empty());
    EXPECT_EQ(LiveShells(), 0) << "the shell is back in the pool";
}

// The 2 cm target is thinner than one step at every speed. The 3 m one is deeper than a step at 20
// and 120 m/s (0.33 m and 2 m) and thinner at 900 and 6000 (15 m and 100 m).
INSTANTIATE_TEST_SUITE_P(Speeds, FlightTunnel,
                         ::testing::Values(Tunnel{20, 0.02f}, Tunnel{20, 3}, Tunnel{120, 0.02f}, Tunnel{120, 3},
                                           Tunnel{900, 0.02f}, Tunnel{900, 3}, Tunnel{6000, 0.02f}, Tunnel{6000, 3}));

TEST_F(Flight, AShotPassesThroughWhatItIgnoresAndItsOwnShooter)
{
    // The muzzle sits inside the shooter's own hull; an ally stands in the line of fire.
    Launcher& gun = Gun({0, 1, 0});
    GameObject& shooter = gun.GetTransform().Root().Owner();
    shooter.AddComponent<BoxCollider>().SetSize({3, 2, 6});
    shooter.AddComponent<mgtest::HitRecorder>();
    GameObject& ally = Target("Ally", {0, 1, 10}, {3, 3, 3}, "Friend");
    GameObject& allyZone = Object("Engine", {0, 0, 0}, &ally);  // an untagged part of the ally
    // Reaches from z = 8 to 12 and so sticks out of the ally's hull, which starts at 8.5. The
    // shell meets this untagged part first, before anything that carries the tag itself.
    allyZone.AddComponent<BoxCollider>().SetSize({1, 1, 4});
    allyZone.AddComponent<mgtest::HitRecorder>();
    // The body on the root takes in the zone's collider too, which is what lets the root's tag
    // speak for the part.
    ally.AddComponent<Rigidbody>().SetKinematic(true);
    GameObject& enemy = Target("Enemy", {0, 1, 20}, {3, 3, 3}, "Enemy");
    gun.Damage().ignoreTags = {"Friend"};
    Frames(1);
    ASSERT_TRUE(gun.Launch());
    Frames(30);

    EXPECT_TRUE(Hits(shooter).hits.empty());
    EXPECT_TRUE(Hits(ally).hits.empty());
    EXPECT_TRUE(Hits(allyZone).hits.empty()) << "a part counts with its body's tag";
    EXPECT_EQ(Hits(enemy).hits.size(), 1u);
}

TEST_F(Flight, ASpreadOfZeroHitsDeadCentreAndASpreadStaysInItsCone)
{
    GameObject& wall = Target("Wall", {0, 1, 30}, {40, 40, 0.5f});
    Launcher& gun = Gun({0, 1, 0});
    gun.EditSettings().projectileSpeed = 600;
    Frames(1);
    for (float spread : {0.0f, 5.0f}) {
        gun.EditSettings().spread = spread;
        // Drops the hits of the previous spread, so that each round is judged on its own twenty
        // shots.
        Hits(wall).hits.clear();
        for (int i = 0; i < 20; ++i) {
            ASSERT_TRUE(gun.Launch());
            Frames(5);
        }
        ASSERT_EQ(Hits(wall).hits.size(), 20u) << spread;
        float widest = 0;
        for (const auto& hit : Hits(wall).hits) {
            // Each axis of the aim moves by at most spread / 100 of the forward axis.
            const glm::vec2 off(hit.point.x, hit.point.y - 1);
            // The wall's face is 29.75 m away. With a spread of 5, the sideways part is at most
            // 0.05 while the forward part may shrink to 0.95, giving 29.75 * 0.05 / 0.95, about
            // 1.57 m. The last term allows for rounding and is all that remains at a spread of 0.
            const float bound = 29.75f * (spread / 100) / (1 - spread / 100) + 1e-3f;
            EXPECT_LE(std::abs(off.x), bound) << spread;
            EXPECT_LE(std::abs(off.y), bound) << spread;
            widest = std::max(widest, glm::length(off));
        }
        if (spread == 0)
            EXPECT_LT(widest, 1e-4f);
        else
            EXPECT_GT(widest, 0.2f) << "a spread scatters the shots";
    }
}

TEST_F(Flight, ShellsAndEffectsComeBackToThePoolAndAreUsedAgain)
{
    Target("Wall", {0, 1, 10}, {40, 40, 1});
    Launcher& gun = Gun({0, 1, 0});
    gun.EditSettings().projectileSpeed = 300;
    gun.EditSettings().muzzleEffect = "Weapons/Muzzle";
    // Set before the first frame, because the pool is filled when the launcher starts.
    gun.EditSettings().prewarm = 4;
    gun.Damage().explosive = true;
    Frames(1);
    // The pool counts by template object, so these must be the very objects the launcher and its
    // shells spawn from.
    const ObjectTemplate& shell = *templates.Load(mgtest::kShell);
    const ObjectTemplate& impact = *templates.Load("Weapons/Impact");
    const ObjectTemplate& blast = *templates.Load("Weapons/Blast");
    EXPECT_EQ(scene->Pool().FreeCount(shell), 4) << "pre-warmed at start";

    for (int i = 0; i < 30; ++i) {
        ASSERT_TRUE(gun.Launch());
        // The wall is two steps away at 5 m a step, so each shell is back before the next shot.
        // The blasts last longer than ten frames and overlap.
        Frames(10);
    }
    EXPECT_LE(scene->Pool().BuiltCount(shell), 4) << "one shell at a time never needs a fifth";
    EXPECT_GE(scene->Pool().TakenCount(blast), 1) << "the smoke is still rising";
    Frames(300);
    EXPECT_EQ(scene->Pool().TakenCount(shell), 0);
    EXPECT_EQ(scene->Pool().TakenCount(impact), 0) << "sparks gone, impacts back";
    EXPECT_EQ(scene->Pool().TakenCount(blast), 0);
    EXPECT_LT(scene->Pool().BuiltCount(blast), 30) << "blasts were used again";
}

TEST_F(Flight, AShotThatMeetsNothingEndsWithItsLifetime)
{
    Launcher& gun = Gun({0, 1, 0});
    gun.EditSettings().projectileSpeed = 50;
    Frames(1);
    ASSERT_TRUE(gun.Launch());
    // Two seconds are 120 steps, so the checks sit one step before and one step after the end.
    Frames(119);
    EXPECT_EQ(LiveShells(), 1);
    Frames(2);
    EXPECT_EQ(LiveShells(), 0) << "two seconds, the template's lifetime";
}

TEST_F(Flight, GravityBendsTheFlightDown)
{
    GameObject& ground = Target("Ground", {0, -0.5f, 0}, {200, 1, 200});
    Launcher& gun = Gun({0, 1, 0});
    gun.EditSettings().projectileSpeed = 40;
    Frames(1);
    ASSERT_TRUE(gun.Launch());
    Projectile* shell = scene->Find("Shell")->GetComponent<Projectile>();
    // Set on the shell already launched but before any frame moves it, so the whole flight is
    // bent.
    shell->SetGravityScale(1);
    Frames(60);
    ASSERT_EQ(Hits(ground).hits.size(), 1u);
    // Falling 1 m takes about 0.45 s, about 18 m at 40 m/s.
    EXPECT_NEAR(Hits(ground).hits[0].point.z, 18, 1.5);
}
