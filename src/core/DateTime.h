#pragma once
// A date and time as the save file stores it: 100 ns ticks since 0001-01-01 00:00:00 and a kind.
// Untouched fields are zero ticks of kind Unspecified; stamps taken from the clock are Local and hold
// the local wall time. Elapsed times compare raw ticks, whatever the kinds.
#include "platform/engine/Clock.h"

#include <cstdint>

enum class DateTimeKind : int32_t {
    Unspecified = 0,
    Utc = 1,
    Local = 2,
};

class DateTime {
public:
    static constexpr int64_t TICKS_PER_SECOND = 10'000'000;
    static constexpr int64_t TICKS_PER_DAY = 86'400 * TICKS_PER_SECOND;
    static constexpr int64_t MAX_TICKS = 3'155'378'975'999'999'999;       // 9999-12-31 23:59:59.9999999
    static constexpr int64_t UNIX_EPOCH_TICKS = 621'355'968'000'000'000;  // 1970-01-01

    constexpr DateTime() = default;
    // Ticks outside 0..MAX_TICKS are clamped into it; check IsValidTicks first to refuse them instead.
    constexpr DateTime(int64_t nTicks, DateTimeKind eKind)
        : m_nTicks(nTicks < 0 ? 0 : (nTicks > MAX_TICKS ? MAX_TICKS : nTicks)), m_eKind(eKind)
    {
    }

    static constexpr bool IsValidTicks(int64_t nTicks) { return nTicks >= 0 && nTicks <= MAX_TICKS; }

    constexpr int64_t Ticks() const { return m_nTicks; }
    constexpr DateTimeKind Kind() const { return m_eKind; }
    constexpr bool IsZero() const { return m_nTicks == 0; }

    // The registry clock's local time, kind Local.
    static DateTime Now();
    static DateTime FromLocalTime(const mg::LocalTime& local);
    // A calendar date and time (years 1..9999; out-of-range values clamp) of the given kind.
    static DateTime FromCivil(const mg::CivilTime& civil, DateTimeKind eKind = DateTimeKind::Local);

    // The calendar fields of the stored wall time.
    mg::CivilTime ToCivil() const;
    // As the clock's local time; a Utc value is moved by the given offset, others are already local.
    mg::LocalTime ToLocalTime(int32_t nUtcOffsetSeconds = 0) const;

    // Midnight of the same day, same kind.
    DateTime Date() const;
    DateTime AddSeconds(double fSeconds) const;
    // this - earlier, in seconds (negative when this is earlier).
    double SecondsSince(const DateTime& earlier) const;

    // Record equality: same ticks and same kind.
    friend constexpr bool operator==(const DateTime&, const DateTime&) = default;

private:
    int64_t m_nTicks = 0;
    DateTimeKind m_eKind = DateTimeKind::Unspecified;
};
