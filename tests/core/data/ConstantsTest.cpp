/*
 * Pins the numeric values of enumerators and protocol constants, the save file name, the language
 * check and the counters a fresh PlayData starts with. Renaming an enumerator is harmless to these
 * tests, but inserting one in the middle shifts the values behind it and makes them fail.
 */
#include "core/Constants.h"
#include "core/PlayData.h"

#include <gtest/gtest.h>

// These numbers are written to the save file or sent to the server.
TEST(Constants, FormatValuesStayFixed)
{
    // Both spellings, Hungarian and Hugarian, must map to 18. An alias that took a number of its
    // own would shift every language after it.
    const std::pair<SystemLanguage, int> languages[] = {
        {SystemLanguage::Afrikaans, 0},   {SystemLanguage::Chinese, 6},   {SystemLanguage::English, 10},
        {SystemLanguage::Hungarian, 18},  {SystemLanguage::Hugarian, 18}, {SystemLanguage::Korean, 23},
        {SystemLanguage::Vietnamese, 39}, {SystemLanguage::Unknown, 40},
    };
    for (auto [language, value] : languages)
        EXPECT_EQ(static_cast<int>(language), value);
    const std::pair<ADS_REWARD, int> rewards[] = {
        {ADS_REWARD::e_NONE, 0},        {ADS_REWARD::e_ATTENDANCE, 4}, {ADS_REWARD::e_REFUEL, 8},
        {ADS_REWARD::e_DROPRATE_2X, 9}, {ADS_REWARD::e_REWARD_3X, 11},
    };
    for (auto [reward, value] : rewards)
        EXPECT_EQ(static_cast<int>(reward), value);
    EXPECT_EQ(Protocol::RECV_RANK_ACK, 1001);
    EXPECT_EQ(Protocol::RECV_RANK_UPDATE_ACK, 1004);
    // Compares the characters, not the pointers.
    EXPECT_STREQ(Save::FILE, "mg.bin");
}

TEST(Constants, OnlyKoreanSelectsKoreanTexts)
{
    // Runs past both ends of the enumeration, from -1 to 45, so codes that name no language are
    // checked too.
    for (int code = -1; code <= 45; ++code)
        EXPECT_EQ(IsKoreanLanguage(static_cast<SystemLanguage>(code)), code == 23) << code;
}

TEST(PlayData, FreshValuesAndCounters)
{
    PlayData p;
    EXPECT_EQ(p.GetTotalEnemySpawnCount(), 10);
    EXPECT_EQ(p.GetEnemySpawnCount(), 0);
    EXPECT_EQ(p.GetEnemyDestructCount(), 0);
    EXPECT_EQ(p.GetTotalFriendSpawnCount(), 2);
    EXPECT_EQ(p.m_nWave, 1);
    EXPECT_EQ(p.m_nTime, 99999);
    EXPECT_TRUE(p.m_bWaveStart);
    p.SetEnemyDestructCount(0);
    for (int i = 0; i < 3; ++i)
        p.AddEnemyDestructCount();
    EXPECT_EQ(p.GetEnemyDestructCount(), 3);
}
