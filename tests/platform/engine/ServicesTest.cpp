/*
 * Checks four small engine services through their public calls, with no scene or application
 * behind them. The random tests use fixed seeds, so each run draws the same numbers. The clock
 * tests set a known civil time, move it and compare the result as a date. The registry test relies
 * on scopes ending in reverse order.
 */
#include "platform/engine/Clock.h"
#include "platform/engine/Device.h"
#include "platform/engine/Random.h"
#include "platform/engine/Registry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

using namespace mg;

TEST(Random, IntegerRangeExcludesMax)
{
    Random r(7);
    std::map<int, int> seen;
    for (int i = 0; i < 10000; ++i)
        ++seen[r.Range(3, 7)];
    // Four values share 10000 draws, about 2500 each, so the floor of 2000 below leaves room for
    // chance.
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen.begin()->first, 3);
    EXPECT_EQ(seen.rbegin()->first, 6);
    for (auto [value, count] : seen)
        EXPECT_GT(count, 2000) << value;  // roughly uniform
    // With max equal to or below min there is nothing to draw, and the first argument comes back.
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(5, 2), 5);
    EXPECT_GE(r.Range(INT32_MIN, INT32_MAX), INT32_MIN);
}

TEST(Random, FloatRangeIsInclusiveAndSeeded)
{
    Random a(42), b(42);
    float lo = 1, hi = 0;
    for (int i = 0; i < 200000; ++i) {
        const float v = a.Range(0.0f, 1.0f);
        EXPECT_EQ(v, b.Range(0.0f, 1.0f));
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_GE(lo, 0.0f);
    EXPECT_LE(hi, 1.0f);
    EXPECT_LT(lo, 0.001f);
    EXPECT_GT(hi, 0.999f);
    EXPECT_EQ(a.Range(2.5f, 2.5f), 2.5f);
}

TEST(Clock, GameTimeClockMovesOnlyWithTicksAndAdvances)
{
    Clock clock;
    clock.StartAt(*ParseIsoDateTime("2026-02-28T23:59:30"), Clock::Mode::GameTime);
    EXPECT_EQ(clock.Now().ToIso(), "2026-02-28T23:59:30");
    // 1800 ticks of 1/60 s make the 30 s to midnight. A tick is 16666.67 microseconds, so cutting
    // each one to whole microseconds would lose 1.2 ms and still show 23:59:59.
    for (int i = 0; i < 60 * 30; ++i)
        clock.Tick(1.0 / 60.0);
    EXPECT_EQ(clock.Now().ToIso(), "2026-03-01T00:00:00");
    clock.Advance(3600 * 24 * 366);
    EXPECT_EQ(clock.Now().ToIso(), "2027-03-02T00:00:00");
    clock.Set(*ParseIsoDateTime("2024-02-29T12:00:00"));
    EXPECT_EQ(clock.Now().Civil().day, 29);
    EXPECT_EQ(clock.Now().DayOfWeek(), 4);  // a Thursday
}

// A move that is not a number or leaves the years 1 to 9999 is refused and the clock stays, in both
// modes (the moment is kept in 64-bit microseconds, which such a move would overflow).
TEST(Clock, RefusesMovesOutsideTheYearsDatesHold)
{
    for (Clock::Mode mode : {Clock::Mode::GameTime, Clock::Mode::Real}) {
        Clock clock;
        clock.StartAt(*ParseIsoDateTime("2026-02-28T23:59:30"), mode);
        // 9.3e12 s is 9.3e18 microseconds, past the 64-bit limit of about 9.22e18. The last value
        // would fit but lands beyond year 9999.
        for (double seconds : {std::nan(""), HUGE_VAL, -HUGE_VAL, 9.3e12, -9.3e12, 1e300, 8000.0 * 366 * 86400})
            EXPECT_FALSE(clock.Advance(seconds)) << seconds;
        EXPECT_EQ(clock.Now().Civil().year, 2026);
        // 2025 years of 365 days leave out some 490 leap days, so the clock lands in year 2, not
        // year 1.
        EXPECT_TRUE(clock.Advance(-2025.0 * 365 * 86400));
        EXPECT_EQ(clock.Now().Civil().year, 2);
    }
}

TEST(Clock, RealClockCanBeShifted)
{
    Clock clock;
    clock.Set(*ParseIsoDateTime("2030-01-01T00:00:00"));
    const CivilTime c = clock.Now().Civil();
    EXPECT_EQ(c.year, 2030);
    EXPECT_EQ(c.month, 1);
}

TEST(Clock, ParsesOnlyRealDates)
{
    for (const char* bad : {"2026-13-01T00:00:00", "2026-02-29T00:00:00", "2026-01-01", "2026-01-01T24:00:00",
                            "x026-01-01T00:00:00", "2026-01-01T00:00:00Z"})
        EXPECT_FALSE(ParseIsoDateTime(bad)) << bad;
    EXPECT_TRUE(ParseIsoDateTime("2026-01-01 08:30:00"));
}

TEST(Device, LanguageFromLocale)
{
    const std::pair<const char*, int> cases[] = {
        {"ko_KR.UTF-8", 23}, {"en_US.UTF-8", 10}, {"C", 10},     {"C.UTF-8", 10}, {"POSIX", 10},
        {"zh_CN.UTF-8", 40}, {"zh_TW", 41},       {"zh_HK", 41}, {"ja_JP", 22},   {"de", 15},
        {"nb_NO", 26},       {"xx_YY", 42},       {"pt_BR", 28}, {"", 10},
    };
    for (auto [locale, code] : cases)
        EXPECT_EQ(LanguageCodeFromLocale(locale), code) << locale;
}

TEST(Registry, ScopedRegistryReplacesAndRestores)
{
    Registry outer;
    Random outerRandom(1);
    outer.Set(&outerRandom);
    ScopedRegistry a(outer);
    EXPECT_EQ(Registry::Current().Find<Random>(), &outerRandom);
    {
        Registry inner;
        ScopedRegistry b(inner);
        // The inner registry hides the outer one completely: a lookup does not fall through to it.
        EXPECT_EQ(Registry::Current().Find<Random>(), nullptr);
    }
    EXPECT_EQ(&Registry::Current().Get<Random>(), &outerRandom);
}
