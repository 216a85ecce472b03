// The board's rewards by day, the count's clamp and the calendar tests of the lobby start.
#include "core/AttendanceRules.h"

#include <gtest/gtest.h>

TEST(AttendanceRules, RewardOfEveryDay)
{
    using P = AttendancePay;
    // Columns of the board as the players see it: a week a column.
    const AttendanceDayReward kWeeks[4][7] = {
        {{P::Gold, 500},
         {P::Gold, 700},
         {P::ItemBox, 0},
         {P::Gold, 1000},
         {P::Gold, 1500},
         {P::PieceBox, 0},
         {P::FreeCash, 200}},
        {{P::Gold, 1000},
         {P::Gold, 1500},
         {P::ItemBox, 0},
         {P::Gold, 2000},
         {P::Gold, 3000},
         {P::PieceBox, 0},
         {P::FreeCash, 500}},
        {{P::Gold, 2000},
         {P::Gold, 2500},
         {P::ItemBox, 0},
         {P::Gold, 3000},
         {P::Gold, 5000},
         {P::PieceBox, 0},
         {P::FreeCash, 700}},
        {{P::Gold, 3000},
         {P::Gold, 5000},
         {P::ItemBox, 0},
         {P::Gold, 7000},
         {P::Gold, 10000},
         {P::PieceBox, 0},
         {P::FreeCash, 1000}},
    };
    for (int32_t nDay = 0; nDay <= 29; ++nDay) {
        SCOPED_TRACE(nDay);
        const AttendanceDayReward expected =
            nDay >= 1 && nDay <= 28 ? kWeeks[(nDay - 1) / 7][(nDay - 1) % 7] : AttendanceDayReward{};
        EXPECT_EQ(AttendanceRules::RewardOf(nDay), expected);
    }
    EXPECT_EQ(AttendanceRules::RewardOf(-5).ePay, P::None);
}

TEST(AttendanceRules, CountClampAndCalendar)
{
    for (auto [nIn, nOut] : {std::pair{-3, 0}, {0, 0}, {13, 13}, {28, 28}, {29, 28}, {1 << 30, 28}})
        EXPECT_EQ(AttendanceRules::ClampCount(nIn), nOut) << nIn;

    auto at = [](int y, int mo, int d, int h = 12) { return DateTime::FromCivil({y, mo, d, h, 0, 0, 0}); };
    EXPECT_TRUE(AttendanceRules::SameDay(at(2026, 5, 31, 0), at(2026, 5, 31, 23)));
    EXPECT_FALSE(AttendanceRules::SameDay(at(2026, 5, 30, 23), at(2026, 5, 31, 0)));
    EXPECT_TRUE(AttendanceRules::SameMonth(at(2026, 5, 1), at(2026, 5, 31)));
    EXPECT_FALSE(AttendanceRules::SameMonth(at(2026, 5, 31), at(2026, 6, 1)));
    // Same month number, another year; same day number, another month.
    EXPECT_FALSE(AttendanceRules::SameMonth(at(2025, 5, 3), at(2026, 5, 3)));
    EXPECT_FALSE(AttendanceRules::SameDay(at(2026, 4, 3), at(2026, 5, 3)));
    // A never-set stamp (zero ticks, year 1) is another month than any now.
    EXPECT_FALSE(AttendanceRules::SameMonth(DateTime(), at(2026, 5, 1)));
}
