/*
 * Sets off blasts, by a launched shell or by a direct call to Explode, and checks who gets a
 * message, who gets pushed and what the message holds. Recorder components on the objects catch
 * what the kit sends, and the tests read them after stepping the world with Frames. Tanks are
 * built as one root body with child colliders, so a hit delivered per collider instead of per body
 * shows up as a count above one.
 */
#include "WeaponsWorld.h"

#include "platform/weapons/Blast.h"

#include <glm/geometric.hpp>

using namespace mg;
using mgtest::Hits;

namespace {

// A body that drives kinematically and turns dynamic when a blast reaches it.
class Driven : public Component, public BlastReceiver {
public:
    // Keeps the arguments for the test to compare, then makes the body dynamic. The hook has to
    // run before the blast applies its push, because the same explosion is expected to count this
    // body among those pushed.
    void OnBlast(const glm::vec3& center, float radius, float force) override
    {
        ++blasts;
        seenCenter = center;
        seenRadius = radius;
        seenForce = force;
        if (auto* body = Owner().GetComponent<Rigidbody>())
            body->SetKinematic(false);
    }
    int blasts = 0;
    glm::vec3 seenCenter{0.0f};
    float seenRadius = 0, seenForce = 0;
};

// What a game might send in place of the kit's hit record.
struct Pack {
    int amount;
    std::string kind;
};

class PackRecorder : public Component {
public:
    PackRecorder()
    {
        // The cast throws if the message carries any type but Pack, so a default hit record sent
        // under this name would not pass unnoticed.
        OnMessage("ApplyDamage", [this](const std::any& arg) { got.push_back(std::any_cast<const Pack&>(arg)); });
    }
    std::vector<Pack> got;
};

struct BlastWorld : mgtest::WeaponsWorld {
    // A tank: a root body with a hull and two hit zones as children, all recording.
    GameObject& Tank(const std::string& name, const glm::vec3& at, const std::string& tag, bool kinematic = true)
    {
        GameObject& root = Target(name, at, {3, 2, 5}, tag);
        // Each zone has its own collider and recorder, so a hit sent to a part instead of the root
        // is still counted by AllHits.
        for (const char* zone : {"Engine", "TurretRing"}) {
            GameObject& z = Object(zone, {0, 0.5f, zone[0] == 'E' ? -2.0f : 0.5f}, &root);
            z.AddComponent<BoxCollider>().SetSize({1, 1, 1});
            z.AddComponent<mgtest::HitRecorder>();
        }
        root.AddComponent<Rigidbody>().SetKinematic(kinematic);
        return root;
    }
    // Adds up the hits on the root and its direct children. Hits dereferences the recorder it
    // finds, so every child of the tank must carry a HitRecorder.
    int AllHits(GameObject& tank)
    {
        int n = static_cast<int>(Hits(tank).hits.size());
        for (Transform* child : tank.GetTransform().Children())
            n += static_cast<int>(Hits(child->Owner()).hits.size());
        return n;
    }
};

}  // namespace

TEST_F(BlastWorld, TheStruckTankHasOnlyItsDirectHitAndEveryOtherBodyOneBlastHitThroughItsRoot)
{
    // At 200 m/s the shell moves 3.33 m a step and meets the struck hull's near face at z = 7.5 on
    // the third, well within the ten frames below.
    Launcher& gun = Gun({0, 1, 0});
    // The shooter's hull is around the muzzle and within reach of its own blast.
    GameObject& shooter = gun.GetTransform().Root().Owner();
    shooter.AddComponent<BoxCollider>().SetSize({2, 2, 2});
    shooter.AddComponent<mgtest::HitRecorder>();
    gun.EditSettings().projectileSpeed = 200;
    DamageInfo& shell = gun.Damage();
    shell.damage = 160;
    shell.explosive = true;
    // Measured from the impact at z = 7.5, the wall's face at 15.75 is 8.25 m away and inside the
    // radius, while the far tank's face at 37.5 is 30 m away.
    shell.blastRadius = 12;
    shell.ignoreTags = {"Friend"};

    GameObject& struck = Tank("Struck", {0, 1, 10}, "Enemy");
    GameObject& beside = Tank("Beside", {4, 1, 12}, "Enemy");  // hull and both zones inside the blast
    GameObject& ally = Tank("Ally", {-4, 1, 12}, "Friend");
    GameObject& wall = Target("Wall", {0, 1, 16}, {6, 3, 0.5f});
    GameObject& far = Tank("Far", {0, 1, 40}, "Enemy");
    Frames(1);
    ASSERT_TRUE(gun.Launch());
    Frames(10);

    ASSERT_EQ(AllHits(struck), 1) << "one hit, never the blast again per collider";
    EXPECT_EQ(Hits(struck).Count(HitKind::Direct), 1);
    EXPECT_EQ(Hits(struck).hits[0].damage, 160);
    EXPECT_EQ(AllHits(beside), 1) << "three colliders in reach, one hit";
    ASSERT_EQ(Hits(beside).Count(HitKind::Blast), 1) << "through the root";
    // The full 160, the same as the direct hit, although this hull is about 3.2 m from the impact:
    // damage is not reduced at that distance.
    EXPECT_EQ(Hits(beside).hits[0].damage, 160);
    EXPECT_EQ(Hits(beside).hits[0].owner, "Shooter");
    EXPECT_EQ(Hits(wall).Count(HitKind::Blast), 1);
    EXPECT_EQ(AllHits(ally), 0) << "an ignored tag";
    EXPECT_EQ(AllHits(far), 0) << "out of reach";
    EXPECT_TRUE(Hits(shooter).hits.empty()) << "never its own shooter";
}

TEST_F(BlastWorld, TheBlastPushesDynamicBodiesAndTurnsDrivenOnesDynamicFirst)
{
    Target("Ground", {0, -0.5f, 0}, {100, 1, 100});
    // Made half a metre above the ground, so it has to fall and come to rest before the blast, or
    // its own drop would mix with the push.
    GameObject& crate = Object("Crate", {3, 1, 0});
    crate.AddComponent<BoxCollider>().SetSize({1, 1, 1});
    crate.AddComponent<Rigidbody>().SetMass(50);
    GameObject& driven = Object("Driven", {-3, 1, 0});
    driven.AddComponent<BoxCollider>().SetSize({2, 1, 3});
    driven.AddComponent<Rigidbody>().SetKinematic(true);
    driven.GetComponent<Rigidbody>()->SetMass(30);
    Driven& hook = driven.AddComponent<Driven>();
    GameObject& parked = Object("Parked", {0, 1, 3});  // kinematic with no hook: stays
    parked.AddComponent<BoxCollider>().SetSize({2, 1, 3});
    parked.AddComponent<Rigidbody>().SetKinematic(true);
    Frames(30);  // the crate settles

    DamageInfo info;
    info.explosive = true;
    info.damage = 10;
    info.blastRadius = 8;
    info.blastForce = 400;
    const BlastResult result = Explode(world, info, {0, 0.2f, 0});
    // Only the ground carries a recorder, so the count is of bodies reached and not of messages
    // somebody handled.
    EXPECT_EQ(result.damaged, 4);  // ground, crate, driven, parked
    EXPECT_EQ(result.pushed, 2);
    EXPECT_EQ(hook.blasts, 1);
    EXPECT_EQ(hook.seenCenter, glm::vec3(0, 0.2f, 0));
    EXPECT_EQ(hook.seenRadius, 8);
    EXPECT_EQ(hook.seenForce, 400);
    Frames(2);
    // The crate stands at x = 3 and the driven body at x = -3 with the blast between them, so
    // their velocities must have opposite signs.
    EXPECT_GT(crate.GetComponent<Rigidbody>()->Velocity().x, 1) << "away from the centre";
    EXPECT_LT(driven.GetComponent<Rigidbody>()->Velocity().x, -1);
    EXPECT_EQ(parked.GetTransform().Position(), glm::vec3(0, 1, 3));

    // No force, no push and no hook.
    info.blastForce = 0;
    // The driven body is dynamic since the first blast, so the zero here comes from the missing
    // force and not from a kinematic body being skipped.
    EXPECT_EQ(Explode(world, info, {0, 0.2f, 0}).pushed, 0);
    EXPECT_EQ(hook.blasts, 1);
}

TEST_F(BlastWorld, TheGamesMessageMakerShapesWhatIsSentAndMaySendNothing)
{
    GameObject& target = Target("Target", {0, 1, 10}, {3, 3, 3});
    std::vector<Pack>& got = target.AddComponent<PackRecorder>().got;
    Launcher& gun = Gun({0, 1, 0});
    gun.EditSettings().projectileSpeed = 300;
    gun.Damage().damage = 100;
    gun.Damage().message = "ApplyDamage";
    bool send = true;
    // Captures send by reference, so changing the flag later alters what the next shot sends
    // without setting a new maker.
    gun.Damage().makeMessage = [&](const Hit& hit) -> std::any {
        // An empty std::any means that no message goes out at all.
        if (!send)
            return {};
        return Pack{hit.damage / 2, hit.kind == HitKind::Direct ? "direct" : "blast"};
    };
    Frames(1);
    ASSERT_TRUE(gun.Launch());
    Frames(5);
    ASSERT_EQ(got.size(), 1u);
    // Half of the 100 set on the gun, which shows that the payload came from the maker.
    EXPECT_EQ(got[0].amount, 50);
    EXPECT_EQ(got[0].kind, "direct");
    EXPECT_TRUE(Hits(target).hits.empty()) << "the kit's own record goes only where no maker is set";

    send = false;
    ASSERT_TRUE(gun.Launch());
    Frames(5);
    EXPECT_EQ(got.size(), 1u);
    EXPECT_EQ(LiveShells(), 0) << "the shell still ended on the touch";
}
