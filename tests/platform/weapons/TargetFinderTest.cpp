/*
 * Asks a TargetFinder for objects by tag while the scene changes under it, then for the nearest
 * one within a reach. The finder is made once and keeps no stale answers: each query has to
 * reflect tags, active state and destruction as they are at that moment. The last check goes
 * through Weapons, which supplies its own tags and position.
 */
#include "WeaponsWorld.h"

#include "platform/weapons/TargetFinder.h"
#include "platform/weapons/Weapons.h"

using namespace mg;

using Targets = mgtest::WeaponsWorld;

namespace {

// Keeps the order of the list, so the comparisons check the order of the targets as well as their
// names.
std::vector<std::string> Names(const std::vector<GameObject*>& objects)
{
    std::vector<std::string> out;
    for (const GameObject* o : objects)
        out.push_back(o->Name());
    return out;
}

using Names_ = std::vector<std::string>;

}  // namespace

TEST_F(Targets, TheFinderFollowsObjectsAsTheyAreMadeRetaggedHiddenAndDestroyed)
{
    const TargetFinder finder(*scene);
    const std::vector<std::string> foes{"Player", "Friend"};
    EXPECT_TRUE(finder.Targets(foes).empty());

    GameObject& player = Object("Player", {0, 0, 0});
    player.SetTag("Player");
    GameObject& hired = Object("Hired", {5, 0, 0});
    hired.SetTag("Friend");
    GameObject& enemy = Object("Enemy", {1, 0, 0});
    enemy.SetTag("Enemy");
    EXPECT_EQ(Names(finder.Targets(foes)), (Names_{"Player", "Hired"}));

    enemy.SetTag("Friend");  // changes sides
    EXPECT_EQ(Names(finder.Targets(foes)), (Names_{"Player", "Hired", "Enemy"}));
    // Hiding leaves the tag alone, which is why the player counts again once it is made active
    // further down.
    player.SetActive(false);
    EXPECT_EQ(Names(finder.Targets(foes)), (Names_{"Hired", "Enemy"}));
    scene->Destroy(hired);
    EXPECT_EQ(Names(finder.Targets(foes)), (Names_{"Enemy"})) << "gone at once, before the end of the frame";
    Frames(1);
    EXPECT_EQ(Names(finder.Targets(foes)), (Names_{"Enemy"}));
    player.SetActive(true);
    // Without the filter the list would hold both the player and the enemy.
    EXPECT_EQ(Names(finder.Targets(foes, [](const GameObject& o) { return o.Name() != "Enemy"; })), (Names_{"Player"}));
}

TEST_F(Targets, TheNearestTargetIsByDistanceWithinReach)
{
    GameObject& self = Object("Self", {0, 0, 0});
    self.SetTag("Enemy");
    Weapons& weapons = self.AddComponent<Weapons>();
    // Includes its own tag on purpose: at distance 0 it would win unless it were excluded.
    weapons.SetTargetTags({"Player", "Enemy"});
    GameObject& a = Object("A", {0, 0, 30});
    a.SetTag("Player");
    GameObject& b = Object("B", {-20, 0, 0});
    b.SetTag("Enemy");
    GameObject& tie = Object("Tie", {20, 0, 0});
    tie.SetTag("Enemy");

    struct Case {
        glm::vec3 from;
        float reach;
        const char* nearest;  // null: none
    };
    const TargetFinder finder(*scene);
    // A reach of 19.9 falls just short of the two at 20. From x = 18 the tie object is exactly 2
    // away and is found with a reach of 2, so the limit is inclusive.
    for (const Case c : {Case{{0, 0, 0}, 1000, "B"},  // B and Tie tie at 20: the earlier made wins
                         Case{{0, 0, 0}, 19.9f, nullptr}, Case{{0, 0, 25}, 1000, "A"}, Case{{18, 0, 0}, 2, "Tie"}}) {
        GameObject* got = finder.Nearest(c.from, weapons.TargetTags(), c.reach, &self);
        EXPECT_EQ(got ? got->Name() : "none", c.nearest ? c.nearest : "none") << c.from.x << "," << c.from.z;
    }
    EXPECT_EQ(weapons.NearestTarget(1000), &b) << "never itself, though it carries a target tag";
}
