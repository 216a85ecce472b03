/*
 * Keeps a moment as a tick count plus a kind, and converts it to and from the engine's microsecond
 * times. Conversions shift by the Unix epoch and scale by ten, so anything finer than a
 * microsecond is lost on the way out. Inputs outside the range are clamped, and each operation
 * returns a new value.
 */
#include "core/DateTime.h"

#include "platform/engine/Registry.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int64_t kTicksPerMicro = 10;

// Rounds toward negative infinity where plain division rounds toward zero: -7 by 10 gives -1, not
// 0. Times before the epoch thus fall into the microsecond that contains them.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
}  // namespace

DateTime DateTime::Now() { return FromLocalTime(mg::Registry::Current().Get<mg::Clock>().Now()); }

DateTime DateTime::FromLocalTime(const mg::LocalTime& local)
{
    // Past the representable range the stamp clamps rather than wraps.
    constexpr int64_t kMinMicros = -UNIX_EPOCH_TICKS / kTicksPerMicro;
    constexpr int64_t kMaxMicros = (MAX_TICKS - UNIX_EPOCH_TICKS) / kTicksPerMicro;
    // Clamping before the multiplication also keeps the tick product from overflowing.
    const int64_t micros = std::clamp(local.micros, kMinMicros, kMaxMicros);
    return DateTime(UNIX_EPOCH_TICKS + micros * kTicksPerMicro, DateTimeKind::Local);
}

DateTime DateTime::FromCivil(const mg::CivilTime& civil, DateTimeKind eKind)
{
    mg::CivilTime c = civil;
    c.year = std::clamp(c.year, 1, 9999);
    c.month = std::clamp(c.month, 1, 12);
    c.day = std::clamp(c.day, 1, 31);
    c.hour = std::clamp(c.hour, 0, 23);
    c.minute = std::clamp(c.minute, 0, 59);
    c.second = std::clamp(c.second, 0, 59);
    c.microsecond = std::clamp(c.microsecond, 0, 999999);
    const mg::LocalTime local = mg::LocalTime::FromCivil(c);
    // FromLocalTime stamps its result Local, so only its ticks are taken and the caller's kind is
    // put on them.
    return DateTime(FromLocalTime(local).Ticks(), eKind);
}

mg::CivilTime DateTime::ToCivil() const
{
    mg::LocalTime local;
    local.micros = FloorDiv(m_nTicks - UNIX_EPOCH_TICKS, kTicksPerMicro);
    return local.Civil();
}

// Only a Utc value is shifted by the offset: 3600 seconds adds 3,600,000,000 microseconds. Other
// kinds keep their clock reading and merely record the offset.
mg::LocalTime DateTime::ToLocalTime(int32_t nUtcOffsetSeconds) const
{
    mg::LocalTime local;
    local.micros = FloorDiv(m_nTicks - UNIX_EPOCH_TICKS, kTicksPerMicro);
    if (m_eKind == DateTimeKind::Utc)
        local.micros += int64_t{nUtcOffsetSeconds} * 1'000'000;
    local.utcOffsetSeconds = nUtcOffsetSeconds;
    return local;
}

DateTime DateTime::Date() const { return DateTime(m_nTicks - m_nTicks % TICKS_PER_DAY, m_eKind); }

DateTime DateTime::AddSeconds(double fSeconds) const
{
    // Whole ticks first: a double cannot hold today's tick count to the tick.
    const double delta = std::round(fSeconds * TICKS_PER_SECOND);
    // Only NaN differs from itself; it leaves the time unchanged.
    if (!(delta == delta))
        return *this;
    // Both limits are tested before the cast, because converting a double beyond the int64_t range
    // is undefined.
    if (delta >= static_cast<double>(MAX_TICKS))
        return DateTime(MAX_TICKS, m_eKind);
    if (delta <= -static_cast<double>(MAX_TICKS))
        return DateTime(0, m_eKind);
    return DateTime(m_nTicks + static_cast<int64_t>(delta), m_eKind);  // the constructor clamps
}

double DateTime::SecondsSince(const DateTime& earlier) const
{
    // Subtracting as integers first keeps small differences exact; the kinds are not compared or
    // converted.
    return static_cast<double>(m_nTicks - earlier.m_nTicks) / TICKS_PER_SECOND;
}
