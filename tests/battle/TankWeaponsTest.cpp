// A tank's guns: what their set-up makes of the tank and the player's items, the one fire interval,
// the accuracy roll and its shares, a shell's one blast, and shots that never pass through a tank.
#include "battle/ShellContact.h"
#include "battle/TankLauncher.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/ui/Sprite.h"
#include "platform/weapons/DamagePart.h"
#include "platform/weapons/Launcher.h"
#include "platform/weapons/Weapons.h"
#include "tests/battle/TankActorFixture.h"

#include <map>

namespace battletest {
namespace {

constexpr int kCannon = 0, kMachineGun = 1;

TankLauncher& Gun(Tank& tank, int index)
{
    mg::Launcher* launcher = tank.weapon ? tank.weapon->At(index) : nullptr;
    EXPECT_NE(launcher, nullptr);
    return *launcher->Owner().GetComponent<TankLauncher>();
}

struct TankWeapons : TankActor {
    // The driven slot's tank (catalogue type 1) with attack 200, the accuracy given and a fire speed
    // of 12 shots a minute.
    void DriveTank(float fAccuracy)
    {
        std::string xml = *env.m_Game.GetResources().LoadText("tank_data");
        const size_t row = xml.find("<tank id=\"1001\"");
        const size_t speed = xml.find("<firespeed>", row);
        xml.replace(speed, xml.find("</firespeed>", speed) - speed, "<firespeed>12");
        std::string error;
        ASSERT_TRUE(env.Data().GetTankData().Load(xml, "tank_data.xml", error)) << error;
        Account& account = env.Data().GetAccount();
        account.m_nSelectTankSlot = 0;
        Player& p = account.GetPlayer(0);
        p.SetAttack(200);
        p.SetAccuracy(fAccuracy);
    }
};

TEST_F(TankWeapons, ThePlayersGunsTakeTheTanksNumbersAndEachItemOnce)
{
    const struct {
        const char* what;
        float fAccuracy;
        std::vector<int> items;
        int cannon, gun;
        float spread;
    } cases[] = {
        {"no items", 80, {}, 160, 8, 2},
        {"cannon item", 80, {0}, 192, 8, 2},
        {"machine-gun item", 80, {1}, 160, 10, 2},
        {"all three", 80, {0, 1, 2}, 220, 10, 2},  // the cannon took the accuracy: 92
        {"accuracy past 100 aims no worse than 100", 120, {}, 240, 8, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DriveTank(c.fAccuracy);
        auto& items = Play().m_bUsedInvenItem;
        items.fill(false);
        for (int i : c.items)
            items[size_t(i)] = true;
        Tank& mine = Mine(Field(0, 0));
        TankLauncher& cannon = Gun(mine, kCannon);
        TankLauncher& gun = Gun(mine, kMachineGun);
        EXPECT_TRUE(cannon.m_bCannon && cannon.m_bMine);
        EXPECT_FALSE(gun.m_bCannon);
        EXPECT_EQ(cannon.m_nTankID, 1001);
        EXPECT_EQ(cannon.GetLauncher().Damage().damage, c.cannon);
        EXPECT_EQ(gun.GetLauncher().Damage().damage, c.gun);
        EXPECT_FLOAT_EQ(cannon.GetLauncher().Settings().reloadTime, 5.0f);
        EXPECT_NEAR(gun.GetLauncher().Settings().spread, c.spread, 1e-4f);
        for (int i = 0; i < 3; ++i)
            EXPECT_FALSE(items[size_t(i)]) << "item " << i;
        env.Scene().Destroy(mine.Owner());
        env.Frames(1);
    }
}

TEST_F(TankWeapons, AnItemIsTakenByTheFirstGunThatUsesIt)
{
    DriveTank(80);
    Play().m_bUsedInvenItem[kItemCannonDamage] = true;
    Tank& first = Mine(Field(0, 0));
    Tank& second = Mine(Field(10, 0));
    EXPECT_EQ(Gun(first, kCannon).GetLauncher().Damage().damage, 192);
    EXPECT_EQ(Gun(second, kCannon).GetLauncher().Damage().damage, 160);
    // Another side's guns never take the player's items.
    Play().m_bUsedInvenItem[kItemGunDamage] = true;
    Enemy(Field(0, 40));
    EXPECT_TRUE(Play().m_bUsedInvenItem[kItemGunDamage]);
}

TEST_F(TankWeapons, AMachineGunFiresOncePerIntervalHeldDown)
{
    Tank& mine = Mine(Field(0, 0));
    mg::Launcher& gun = Gun(mine, kMachineGun).GetLauncher();
    const int ammo = gun.Ammo();
    const float interval = gun.Settings().fireInterval;
    ASSERT_GT(interval, 0);
    // A second of the fire button held: one shot each interval, not each second one.
    for (int frame = 0; frame < 60; ++frame) {
        mine.FireWeapon(kMachineGun);
        env.Frames(1);
    }
    EXPECT_EQ(ammo - gun.Ammo(), static_cast<int>(1.0f / interval + 0.5f));
}

TEST(ShellShares, AMissDealsATenthAFifthAHalfOrTwoThirds)
{
    const std::map<int, int> shares = {{0, 10}, {19, 10}, {20, 20}, {59, 20}, {60, 50}, {84, 50}, {85, 66}, {99, 66}};
    for (const auto& [r2, share] : shares)
        EXPECT_EQ(MissShare(100, r2), share) << "draw " << r2;
}

TEST_F(TankWeapons, AShellOnWhatIsNoTankRollsAtAccuracyZero)
{
    // One in a hundred deals the full damage; every other a share.
    mg::GameObject& wall = env.Scene().CreateObject("Wall");
    mg::Random random(5);
    std::map<int, int> seen;
    for (int i = 0; i < 2000; ++i) {
        const std::any pack = ShellContact({mg::HitKind::Direct, &wall, &wall, nullptr, 100, true}, env.Data(), random);
        seen[std::any_cast<DamagePack>(pack).Damage] += 1;
    }
    EXPECT_EQ(seen.size(), 5u);
    for (int amount : {10, 20, 50, 66})
        EXPECT_GT(seen[amount], 100) << amount;
    EXPECT_GT(seen[100], 5);
    EXPECT_LT(seen[100], 45);
    EXPECT_EQ(Play().m_nHit, 0);
}

TEST_F(TankWeapons, AShellCostsTheStruckTankItsRollAndEveryOtherTankOneBlast)
{
    DriveTank(100);  // the roll never misses: the struck tank takes the shell's damage once
    Play().m_bUsedInvenItem.fill(false);
    Account& account = env.Data().GetAccount();
    account.GetPlayer(0).SetAttack(40);
    Tank& mine = Mine(Field(0, 0));
    Tank& struck = Enemy(Field(0, 25));
    Tank& beside = Enemy(Field(4.5f, 27));
    const int hp = struck.HP, besideHP = beside.HP;
    ASSERT_TRUE(mine.FireWeapon(kCannon));
    env.Frames(30);
    EXPECT_EQ(hp - struck.HP, 40);
    EXPECT_EQ(besideHP - beside.HP, 40);  // through its root, once, whatever hit zones the blast reaches
    EXPECT_EQ(Play().m_nShoot, 1);
    EXPECT_EQ(Play().m_nHit, 1);
}

TEST_F(TankWeapons, NoShotPassesThroughATankAtTheSpeedsItsGunsFireAt)
{
    Tank& mine = Mine(Field(0, 0));
    for (int index : {kCannon, kMachineGun}) {
        mg::Launcher& launcher = Gun(mine, index).GetLauncher();
        launcher.EditSettings().spread = 0;
        SCOPED_TRACE(launcher.Name());
        // Near and far, a hull shorter than one step of the shot's flight.
        for (float distance : {8.0f, 23.0f, 61.0f}) {
            Tank& target = Enemy(Field(0, distance));
            const int hp = target.HP;
            launcher.SetAmmo(launcher.Settings().capacity);
            env.Frames(int(launcher.Settings().fireInterval * 60) + 1);
            ASSERT_TRUE(mine.FireWeapon(index));
            env.Frames(30);
            EXPECT_LT(target.HP, hp) << "at " << distance << " m, " << launcher.Settings().projectileSpeed << " m/s";
            env.Scene().Destroy(target.Owner());
            env.Frames(1);
        }
    }
}

TEST_F(TankWeapons, TheCrosshairHidesWhileTheSightIsZoomedIn)
{
    mg::GameObject* mark = env.Scene().Find("UI Root/Crosshair");
    ASSERT_NE(mark, nullptr);
    const mg::Sprite* sprite = mark->GetComponent<mg::Sprite>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->SpriteName(), "hud_crosshair");
    for (bool bZoom : {true, false}) {
        Play().m_bZoom = bZoom;
        env.Frames(1);
        EXPECT_EQ(sprite->Enabled(), !bZoom);
    }
}

}  // namespace
}  // namespace battletest
