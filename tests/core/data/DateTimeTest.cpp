/*
 * Checks that DateTime converts between calendar fields, ticks and ISO text without loss, and that
 * its kind decides how it moves to local time. The first test needs no services; the second builds
 * a DataTestEnv because Now() reads the clock from the registry.
 */
#include "DataTestEnv.h"
#include "core/DateTime.h"

#include <gtest/gtest.h>

TEST(DateTime, CalendarAndTicksAgree)
{
    struct Case {
        mg::CivilTime civil;
        int64_t ticks;
    };
    // Ticks are 100 ns steps counted from 0001-01-01. In the third row 56.789012 seconds supplies
    // the last digits: 789012 microseconds are 7890120 ticks.
    const Case cases[] = {
        {{1, 1, 1, 0, 0, 0, 0}, 0},
        {{1970, 1, 1, 0, 0, 0, 0}, 621355968000000000},
        {{2024, 2, 29, 12, 34, 56, 789012}, 638448068967890120},
        {{9999, 12, 31, 23, 59, 59, 999999}, 3155378975999999990},
    };
    for (const Case& c : cases) {
        const DateTime t = DateTime::FromCivil(c.civil, DateTimeKind::Local);
        EXPECT_EQ(t.Ticks(), c.ticks) << c.civil.year;
        EXPECT_EQ(t.Kind(), DateTimeKind::Local);
        const mg::CivilTime back = t.ToCivil();
        EXPECT_EQ(back.year, c.civil.year);
        EXPECT_EQ(back.month, c.civil.month);
        EXPECT_EQ(back.day, c.civil.day);
        EXPECT_EQ(back.hour, c.civil.hour);
        EXPECT_EQ(back.second, c.civil.second);
        EXPECT_EQ(back.microsecond, c.civil.microsecond);
    }
    // Out-of-range input is clamped, not rejected: year 12000 becomes 9999, and below, -5 ticks
    // become 0.
    EXPECT_EQ(DateTime::FromCivil({12000, 1, 1, 0, 0, 0, 0}).ToCivil().year, 9999);
    EXPECT_EQ(DateTime(-5, DateTimeKind::Utc).Ticks(), 0);
    EXPECT_EQ(DateTime(INT64_MAX, DateTimeKind::Utc).Ticks(), DateTime::MAX_TICKS);
}

TEST(DateTime, NowComesFromTheRegistryClockAsLocal)
{
    DataTestEnv env;
    const DateTime start = DateTime::Now();
    EXPECT_EQ(start, DateTime(638515350000000000, DateTimeKind::Local));  // 2024-05-17 09:30
    env.m_Clock.Advance(3600.5);
    const DateTime later = DateTime::Now();
    EXPECT_DOUBLE_EQ(later.SecondsSince(start), 3600.5);
    EXPECT_DOUBLE_EQ(start.SecondsSince(later), -3600.5);
    // Date() drops the time of day, so 10:30:00.5 becomes midnight of the same day.
    EXPECT_EQ(later.Date(), DateTime::FromCivil({2024, 5, 17, 0, 0, 0, 0}));
    EXPECT_EQ(start.AddSeconds(3600.5), later);
    EXPECT_EQ(start.ToLocalTime().ToIso(), "2024-05-17T09:30:00");
}

TEST(DateTime, UtcMovesByTheOffsetOthersStayWallTime)
{
    const mg::CivilTime noon{2024, 1, 1, 12, 0, 0, 0};
    // The offset is in seconds: 9 * 3600 moves 12:00 UTC to 21:00. The Local value on the next
    // line ignores the same offset and stays at 12:00.
    EXPECT_EQ(DateTime::FromCivil(noon, DateTimeKind::Utc).ToLocalTime(9 * 3600).ToIso(), "2024-01-01T21:00:00");
    EXPECT_EQ(DateTime::FromCivil(noon, DateTimeKind::Local).ToLocalTime(9 * 3600).ToIso(), "2024-01-01T12:00:00");
    EXPECT_EQ(DateTime::FromLocalTime(DateTime::FromCivil(noon).ToLocalTime()), DateTime::FromCivil(noon));
    // Equality is of the stored record: the same instant of another kind is another value.
    EXPECT_NE(DateTime::FromCivil(noon, DateTimeKind::Utc), DateTime::FromCivil(noon, DateTimeKind::Local));
}
