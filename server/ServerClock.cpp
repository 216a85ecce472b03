/*
 * Supplies wall time, a steady time for measuring intervals and the local day as a YYYYMMDD
 * number, either from the system or from values set by hand. The free functions do arithmetic on
 * such days and turn days and times into text.
 */
#include "server/ServerClock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace mg::server {

ServerTime SystemClock::Now() const
{
    // Clock, day and offset all derive from this one reading, so they agree even around midnight.
    const auto now = std::chrono::system_clock::now();
    const int64_t micros = std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count();
    const std::time_t seconds = static_cast<std::time_t>(micros / 1000000);
    std::tm local{};
    localtime_r(&seconds, &local);
    ServerTime t;
    t.unixMicros = micros;
    t.day = (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
    t.utcOffsetSeconds = static_cast<int32_t>(local.tm_gmtoff);
    return t;
}

// Counts from an arbitrary start, so only differences between two readings mean anything.
int64_t SystemClock::SteadyMicros() const
{
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Goes through a count of days, so month ends and leap years come out right: 20240228 plus 2 gives
// 20240301. `day` must be a real calendar date.
int32_t AddDays(int32_t day, int days)
{
    using namespace std::chrono;
    const year_month_day date{year{day / 10000}, month{static_cast<unsigned>(day / 100 % 100)},
                              std::chrono::day{static_cast<unsigned>(day % 100)}};
    const year_month_day moved{sys_days(date) + std::chrono::days(days)};
    return static_cast<int>(moved.year()) * 10000 + static_cast<int>(static_cast<unsigned>(moved.month())) * 100 +
           static_cast<int>(static_cast<unsigned>(moved.day()));
}

ManualClock::ManualClock(int32_t day, int64_t unixMicros) : m_Day(day), m_Unix(unixMicros) {}

ServerTime ManualClock::Now() const
{
    ServerTime t;
    t.unixMicros = m_Unix.load();
    t.day = m_Day.load();
    return t;
}

// Moves both clocks together but leaves m_Day alone, even when the step passes midnight.
void ManualClock::AdvanceMicros(int64_t micros)
{
    m_Unix.fetch_add(micros);
    m_Steady.fetch_add(micros);
}

std::string DayText(int32_t day)
{
    char buf[48];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", day / 10000, day / 100 % 100, day % 100);
    return buf;
}

std::string TimestampText(const ServerTime& time)
{
    // Shifting by the offset first lets gmtime_r produce local fields without using the process's
    // own time zone.
    const int64_t localMicros = time.unixMicros + int64_t{time.utcOffsetSeconds} * 1000000;
    const std::time_t seconds = static_cast<std::time_t>(localMicros / 1000000);
    std::tm civil{};
    gmtime_r(&seconds, &civil);
    const int offset = time.utcOffsetSeconds;
    // The sign is printed separately, so hours and minutes must be positive: -5400 becomes
    // "-01:30".
    const int absOffset = offset < 0 ? -offset : offset;
    char buf[96];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03d%c%02d:%02d", civil.tm_year + 1900,
                  civil.tm_mon + 1, civil.tm_mday, civil.tm_hour, civil.tm_min, civil.tm_sec,
                  static_cast<int>(localMicros / 1000 % 1000), offset < 0 ? '-' : '+', absOffset / 3600,
                  absOffset / 60 % 60);
    return buf;
}

}  // namespace mg::server
