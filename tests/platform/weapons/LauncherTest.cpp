/*
 * Checks when a launcher may fire, what each shot sends, and how a Weapons component gathers
 * launchers and picks the current one. Launch reports whether a shot went off, and simulated time
 * moves only through Frames, so fire intervals and reloads are measured in exact steps of 1/60 s.
 * The later tests move up to the owning object, which gives its launchers their owner and target
 * tags, and end with the same setup read from a template.
 */
#include "WeaponsWorld.h"

#include "platform/weapons/Projectile.h"
#include "platform/weapons/Weapons.h"

#include <algorithm>
#include <set>

using namespace mg;

using Launching = mgtest::WeaponsWorld;

namespace {

// Tries a shot every step for `steps` steps; the steps (counted from 0) at which one went off.
std::vector<int> ShotSteps(mgtest::WeaponsWorld& world, Launcher& gun, int steps)
{
    std::vector<int> shots;
    for (int i = 0; i < steps; ++i) {
        // The try comes before the step, so a launcher that is ready fires at step 0.
        if (gun.Launch())
            shots.push_back(i);
        world.Frames(1);
    }
    return shots;
}

}  // namespace

TEST_F(Launching, ShotsComeOneFireIntervalApart)
{
    Launcher& gun = Gun({0, 1, 0});
    gun.EditSettings().fireInterval = 0.1f;  // six steps
    gun.EditSettings().infinite = true;
    Frames(1);
    const std::vector<int> shots = ShotSteps(*this, gun, 60);
    // Shots fall on steps 0, 6, 12 and so on up to 54. Losing a single step to rounding would make
    // the gap 7 and leave only nine shots.
    ASSERT_EQ(shots.size(), 10u);
    for (size_t i = 1; i < shots.size(); ++i)
        EXPECT_EQ(shots[i] - shots[i - 1], 6) << "one interval between shots, not two";
}

TEST_F(Launching, TheLastRoundStartsAReloadThatTakesItsTimeInSteps)
{
    Launcher& gun = Gun({0, 1, 0});
    gun.EditSettings().reloadTime = 5;  // a fire speed of 12 shots a minute
    Frames(1);
    EXPECT_EQ(gun.Ammo(), 1) << "it starts loaded";
    EXPECT_FALSE(gun.IsReloading());
    // Progress reads 1 whenever no reload is running, and drops to 0 with the shot that empties
    // the launcher.
    EXPECT_FLOAT_EQ(gun.ReloadProgress(), 1);

    ASSERT_TRUE(gun.Launch());
    EXPECT_EQ(gun.Ammo(), 0);
    EXPECT_TRUE(gun.IsReloading());
    EXPECT_FLOAT_EQ(gun.ReloadProgress(), 0);
    Frames(150);
    EXPECT_NEAR(gun.ReloadProgress(), 0.5f, 1e-5);
    // Brings the count to 299 of the 300 steps that five seconds take; the next frame completes
    // the reload.
    Frames(149);
    EXPECT_TRUE(gun.IsReloading());
    EXPECT_FALSE(gun.Launch()) << "one step short of five seconds";
    Frames(1);
    EXPECT_FALSE(gun.IsReloading());
    EXPECT_EQ(gun.Ammo(), 1);
    EXPECT_TRUE(gun.Launch());
}

TEST_F(Launching, ABeltEmptiesReloadsAndAnInfiniteOneNeverDoes)
{
    struct Case {
        bool infinite;
        int shotsInASecond;
    };
    // The finite belt fires on steps 0 to 29, and its one-second reload outlasts the remaining
    // steps of the count, hence 30 shots. The infinite one fires on all 60.
    for (const Case c : {Case{false, 30}, Case{true, 60}}) {
        Launcher& gun = Gun({0, 1, 0});
        gun.EditSettings().capacity = 30;
        gun.EditSettings().reloadTime = 1;
        gun.EditSettings().infinite = c.infinite;
        Frames(1);
        EXPECT_EQ(ShotSteps(*this, gun, 60).size(), size_t(c.shotsInASecond)) << c.infinite;
        EXPECT_EQ(gun.IsReloading(), !c.infinite);
        Frames(60);
        EXPECT_EQ(gun.Ammo(), 30) << "a full belt again after a second of reloading, or never emptied";
        // Removes the whole shooter, so the next case starts without the old launcher.
        scene->Destroy(gun.GetTransform().Root().Owner());
        Frames(1);
    }
}

TEST_F(Launching, EachShotSendsItsProjectilesWithTheLaunchersDamageAndOneSound)
{
    GameObject& tank = Object("Tank", {0, 1, 0});
    // Sits on the parent of the launcher's object, so the owner checked below has to be found up
    // the hierarchy.
    tank.AddComponent<Weapons>();
    GameObject& barrel = Object("Cannon", {0, 0, 2}, &tank);
    Launcher& gun = barrel.AddComponent<Launcher>();
    gun.EditSettings().projectile = mgtest::kShell;
    gun.EditSettings().projectilesPerShot = 3;
    gun.EditSettings().shotSounds = {"Sound/shot_a", "Sound/shot_b"};
    gun.Damage().damage = 160;
    gun.Damage().explosive = true;
    gun.Damage().ignoreTags = {"Player", "Friend"};
    int shots = 0;
    std::vector<Projectile*> sent;
    gun.onShot = [&](Launcher&) { ++shots; };
    // Keeps plain pointers to pooled shells. They are looked into only right after the first shot,
    // before a frame can return a shell to the pool; later on only their number is used.
    gun.onProjectile = [&](Launcher&, Projectile& p) { sent.push_back(&p); };
    Frames(1);

    std::set<std::string> heard;
    for (int i = 0; i < 12; ++i) {
        // Marks the place in the audio log, so that only sounds started by this shot are counted.
        const uint64_t cursor = audio.StartedCursor();
        ASSERT_TRUE(gun.Launch());
        const std::vector<std::string> started = audio.StartedSince(cursor);
        ASSERT_EQ(started.size(), 1u) << "one sound a shot, whatever the projectiles";
        heard.insert(started[0]);
        if (i == 0) {
            ASSERT_EQ(sent.size(), 3u);
            for (Projectile* p : sent) {
                const DamageInfo& info = p->Damage().Info();
                EXPECT_EQ(info.damage, 160);
                EXPECT_TRUE(info.explosive);
                EXPECT_EQ(info.owner.Get(), &tank) << "the weapons' object owns its launchers' shots";
                EXPECT_EQ(info.ignoreTags, (std::vector<std::string>{"Player", "Friend"}));
                EXPECT_TRUE(p->Flying());
                EXPECT_NEAR(p->GetTransform().Position().z, 2, 1e-5) << "from the muzzle";
            }
            EXPECT_EQ(LiveShells(), 3);
        }
        Frames(1);
    }
    EXPECT_EQ(shots, 12);
    // Twelve shots of three projectiles each, while onShot ran once per shot.
    EXPECT_EQ(sent.size(), 36u);
    // With even picks, twelve shots would all choose the same sound about once in 2048 runs; the
    // fixture's fixed seed keeps the outcome the same each time.
    EXPECT_EQ(heard.size(), 2u) << "a random one of the shot sounds each time";
}

TEST_F(Launching, TheWeaponsKeepTheirLaunchersInOrderWithOneCurrent)
{
    GameObject& tank = Object("Tank", {0, 0, 0});
    Weapons& weapons = tank.AddComponent<Weapons>();
    weapons.SetTargetTags({"Player", "Friend"});
    GameObject& turret = Object("Turret", {0, 2, 0}, &tank);
    GameObject& cannon = Object("75mm", {0, 0, 3}, &turret);
    GameObject& mg = Object("7mm", {0.5f, 0, 1}, &turret);
    cannon.AddComponent<Launcher>().EditSettings().projectile = mgtest::kShell;
    mg.AddComponent<Launcher>().EditSettings().projectile = mgtest::kShell;
    mg.SetActive(false);  // a part switched off still counts as a launcher
    // The launchers were added after the Weapons component, so the list is gathered once they are
    // all in place.
    weapons.FindLaunchers();
    weapons.SetTargetTags({"Player", "Friend"});
    Frames(1);

    ASSERT_EQ(weapons.Count(), 2);
    EXPECT_EQ(weapons.At(0)->Name(), "75mm");
    EXPECT_EQ(weapons.At(1)->Name(), "7mm");
    EXPECT_EQ(weapons.At(1)->Damage().targetTags, (std::vector<std::string>{"Player", "Friend"}));
    EXPECT_EQ(weapons.Current(), weapons.At(0));

    struct Step {
        int from, after;
    };
    // Switch goes to the next index and wraps to 0 at the end; a start outside the list, such as
    // -1 or 7, also lands on 0.
    for (const Step s : {Step{0, 1}, Step{1, 0}, Step{-1, 0}, Step{7, 0}}) {
        weapons.SetCurrentIndex(s.from);
        weapons.Switch();
        EXPECT_EQ(weapons.CurrentIndex(), s.after) << s.from;
    }
    for (int outside : {-1, 2}) {
        // An index out of range is kept as it is, not clamped, so there is no current launcher and
        // Fire just returns false.
        weapons.SetCurrentIndex(outside);
        EXPECT_EQ(weapons.Current(), nullptr);
        EXPECT_FALSE(weapons.Fire());
    }
    EXPECT_FALSE(weapons.Fire(1)) << "its launcher is switched off";
    // Firing by index selects that launcher even when the shot itself is refused.
    EXPECT_EQ(weapons.CurrentIndex(), 1);
    EXPECT_TRUE(weapons.Fire(0));
    EXPECT_EQ(weapons.CurrentIndex(), 0);
    EXPECT_EQ(LiveShells(), 1);
}

TEST_F(Launching, ALauncherTemplateReadsItsSettings)
{
    std::string error;
    const auto tmpl = ObjectTemplate::Parse(R"({
      "name": "Tank", "components": [ { "type": "Weapons", "targetTags": ["Enemy"] } ],
      "children": [ { "name": "7mmGun", "components": [ { "type": "Launcher", "projectile": "Weapons/Shell",
        "projectilesPerShot": 2, "spread": 2, "fireInterval": 0.08, "reloadTime": 3, "capacity": 40,
        "shakeForce": [0, 0.2, 0], "damage": 8, "ignoreTags": ["Enemy"], "message": "ApplyDamage" } ] } ]
    })",
                                            "Tank", error);
    ASSERT_TRUE(tmpl) << error;
    // No frame runs before the checks, so the ammo, owner and target tags must already be in place
    // when Instantiate returns.
    GameObject* tank = scene->Instantiate(*tmpl);
    ASSERT_NE(tank, nullptr);
    Weapons& weapons = *tank->GetComponent<Weapons>();
    ASSERT_EQ(weapons.Count(), 1);
    const Launcher& gun = *weapons.At(0);
    EXPECT_EQ(gun.Settings().projectilesPerShot, 2);
    EXPECT_FLOAT_EQ(gun.Settings().spread, 2);
    EXPECT_FLOAT_EQ(gun.Settings().fireInterval, 0.08f);
    EXPECT_FLOAT_EQ(gun.Settings().reloadTime, 3);
    EXPECT_EQ(gun.Ammo(), 40);
    EXPECT_EQ(gun.Settings().shakeForce, glm::vec3(0, 0.2f, 0));
    EXPECT_EQ(gun.Damage().damage, 8);
    EXPECT_EQ(gun.Damage().message, "ApplyDamage");
    // The tags come from the Weapons component on the parent; the launcher's own entry lists only
    // ignoreTags.
    EXPECT_EQ(gun.Damage().targetTags, std::vector<std::string>{"Enemy"});
    EXPECT_EQ(gun.Damage().owner.Get(), tank);
}
