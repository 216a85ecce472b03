#include "DataTestEnv.h"
#include "core/DataManager.h"
#include "core/PartsUpgrade.h"
#include "core/TankData.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

TankStats Row(int32_t nAttack, float fAccuracy, int32_t nHP, float fMoveSpeed)
{
    TankStats t;
    t.nAttack = nAttack;
    t.fAccuracy = fAccuracy;
    t.nHP = nHP;
    t.fMoveSpeed = fMoveSpeed;
    return t;
}

}  // namespace

TEST(PartsUpgrade, AbilityCompoundsInFloatsAndStoredIntsTruncate)
{
    const TankStats row = Row(100, 60.0f, 500, 35.0f);
    struct Case {
        int32_t nTier, nParts, nLevel;
        float fAbility;   // the float the rule gives
        int32_t nStored;  // as an int stat stores it
    };
    const Case cases[] = {
        {2, PartsUpgrade::CANNON, 3, 150.0f * 1.03f * 1.03f, 159},
        {3, PartsUpgrade::ARMOR, 5, 1500.0f * 1.02f * 1.02f * 1.02f * 1.02f, 1623},
        {1, PartsUpgrade::CANNON, 1, 75.0f, 75},  // level 1 is the base
        {1, PartsUpgrade::CANNON, 0, 75.0f, 75},  // and so is anything below
        {5, PartsUpgrade::ENGINE, 1, 35.0f, 35},
        {0, PartsUpgrade::CANNON, 1, 0.0f, 0},       // tier 0: base 0 x 100 x 0.75
        {6, PartsUpgrade::ARMOR, 1, 3000.0f, 3000},  // a tier out of range keeps its base at level 1
        {6, PartsUpgrade::ARMOR, 2, 0.0f, 0},        // and its rate 0 above it
        {-1, PartsUpgrade::TURRET, 4, 0.0f, 0},
        {1, 4, 1, 0.0f, 0},  // an unknown part has base 0
        {1, -1, 3, 0.0f, 0},
    };
    for (const Case& c : cases) {
        const float f = PartsUpgrade::GetAbility(row, c.nTier, c.nParts, c.nLevel);
        EXPECT_EQ(f, c.fAbility) << "tier " << c.nTier << " part " << c.nParts << " level " << c.nLevel;
        EXPECT_EQ(PartsUpgrade::TruncateToInt(f), c.nStored) << "tier " << c.nTier << " part " << c.nParts;
    }
    // Nine multiplications by 1.015: the turret preview of level 10 reads 68.60.
    const float fTurret = PartsUpgrade::GetAbility(row, 1, PartsUpgrade::TURRET, 10);
    EXPECT_NEAR(fTurret, 68.60f, 0.005f);
    EXPECT_EQ(fTurret, [] {
        float f = 60.0f;
        for (int i = 0; i < 9; ++i)
            f *= 1.015f;
        return f;
    }());
    // A level from a damaged save ends at the top of the range rather than running for ages.
    EXPECT_EQ(PartsUpgrade::TruncateToInt(PartsUpgrade::GetAbility(row, 1, PartsUpgrade::ARMOR, kMax)), kMax);
}

TEST(PartsUpgrade, CostsGrowByTheTierRateAndTruncate)
{
    struct Case {
        int32_t nTier, nParts, nLevel, nCost;
    };
    const Case cases[] = {
        {1, PartsUpgrade::CANNON, 4, 2073},  // 2073.6 in floats, not rounded up
        {5, PartsUpgrade::CANNON, 1, 2000},
        {5, PartsUpgrade::CANNON, 2, 4000},
        {5, PartsUpgrade::CANNON, 9, 512000},
        {1, PartsUpgrade::TURRET, 1, 720},
        {2, PartsUpgrade::ARMOR, 1, 1120},
        {3, PartsUpgrade::ENGINE, 2, 1152},
        {4, PartsUpgrade::CANNON, 1, 1800},
        {1, PartsUpgrade::CANNON, 0, 1000},  // level 0 costs the base
        {0, PartsUpgrade::CANNON, 3, 0},
        {6, PartsUpgrade::TURRET, 1, 0},  // a tier out of range
        {1, 7, 3, 0},
        {1, PartsUpgrade::CANNON, kMax, kMax},  // held at the int range
    };
    for (const Case& c : cases)
        EXPECT_EQ(PartsUpgrade::GetCost(c.nTier, c.nParts, c.nLevel), c.nCost)
            << "tier " << c.nTier << " part " << c.nParts << " level " << c.nLevel;
}

TEST(PartsUpgrade, PiecesTableAndBar)
{
    struct Case {
        int32_t nTier, nAssemble, nTierUp;
    };
    const Case cases[] = {{1, 1, 2}, {2, 2, 4}, {3, 4, 8}, {4, 8, 16}, {5, 16, 16}, {0, 1, 2}, {6, 1, 2}, {-3, 1, 2}};
    for (const Case& c : cases) {
        EXPECT_EQ(PartsUpgrade::GetPieceFactor(c.nTier, false), c.nAssemble) << "tier " << c.nTier;
        EXPECT_EQ(PartsUpgrade::GetPieceFactor(c.nTier, true), c.nTierUp) << "tier " << c.nTier;
    }
    EXPECT_EQ(PartsUpgrade::GetPiecesNeeded(10, 4, true), 160);
    EXPECT_EQ(PartsUpgrade::GetPiecesNeeded(10, 1, false), 10);
    EXPECT_EQ(PartsUpgrade::GetPiecesNeeded(kMax, 5, true), kMax);

    struct Fill {
        int32_t nHeld, nNeeded;
        float fFill;
    };
    const Fill fills[] = {{5, 10, 0.5f}, {10, 10, 1.0f}, {30, 10, 1.0f}, {-4, 10, 0.0f}, {0, 0, 1.0f}, {3, 0, 1.0f}};
    for (const Fill& f : fills)
        EXPECT_EQ(PartsUpgrade::GetPieceFill(f.nHeld, f.nNeeded), f.fFill) << f.nHeld << "/" << f.nNeeded;
}

TEST(PartsUpgrade, AccountAndDataManagerUseTheRule)
{
    DataTestEnv env;
    DataManager dm;
    std::string error;
    ASSERT_TRUE(dm.LoadTables(error)) << error;
    const TankData& tanks = dm.GetTankData();
    for (int32_t nID : {1001, 1010, 1030}) {
        const TankStats row = tanks.GetTankStats(nID);
        Player p;
        p.SetPlayer(row);
        EXPECT_EQ(p.GetAttack(), PartsUpgrade::TruncateToInt(dm.GetPartsLevelUpAbility(nID, row.nLevel, 0, 1))) << nID;
        EXPECT_EQ(p.GetHP(), PartsUpgrade::TruncateToInt(dm.GetPartsLevelUpAbility(nID, row.nLevel, 2, 1))) << nID;
        EXPECT_EQ(p.GetAccuracy(), row.fAccuracy) << nID;
        EXPECT_EQ(dm.GetPartsLevelUpAbility(nID, 3, 3, 6), Player::GetPartsLevelUpAbility(row, 3, 3, 6)) << nID;
    }
    // A tank the catalogue does not hold has stats 0, not the last row's.
    EXPECT_EQ(dm.GetPartsLevelUpAbility(999, 2, 0, 4), 0.0f);
    EXPECT_EQ(dm.GetPartsLevelUpAbility(999, 2, 1, 1), 0.0f);
}
