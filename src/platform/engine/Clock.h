#pragma once
// The local date and time the game sees. Real runs follow the system clock (optionally shifted by
// --now); headless and scripted runs start at --now and advance with unscaled game time, so a test
// can fast-forward an hour of stamina recovery with one call.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace mg {

struct CivilTime {
    int year = 1970, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0, microsecond = 0;
};

// A moment on the local wall clock: microseconds since 1970-01-01T00:00:00 in local time, and the
// local offset from UTC at that moment (UTC = local - offset).
struct LocalTime {
    int64_t micros = 0;
    int32_t utcOffsetSeconds = 0;

    CivilTime Civil() const;
    int DayOfWeek() const;  // 0 = Sunday
    static LocalTime FromCivil(const CivilTime& c, int32_t utcOffsetSeconds = 0);
    std::string ToIso() const;  // YYYY-MM-DDTHH:MM:SS
};

int64_t DaysFromCivil(int year, int month, int day);
CivilTime CivilFromDays(int64_t days);
// "YYYY-MM-DDTHH:MM:SS" (a space may stand for the T); nothing else.
std::optional<CivilTime> ParseIsoDateTime(std::string_view text);
// The machine's UTC offset for a local wall-clock moment (0 when the zone database cannot tell).
int32_t SystemUtcOffsetAt(const CivilTime& local);

class Clock {
public:
    enum class Mode { Real, GameTime };

    Clock();  // real system time

    // Moves the clock to `start`; in GameTime mode it then moves only through Tick and Advance.
    void StartAt(const CivilTime& start, Mode mode);
    Mode GetMode() const { return m_Mode; }

    LocalTime Now() const;
    void Set(const CivilTime& local);
    // Moves the clock by `seconds`; false, and the clock stays, when that is not a finite number or
    // leaves the years 1 to 9999 (what dates and their ISO text hold).
    bool Advance(double seconds);
    // Called once a frame with the unscaled frame time; only a GameTime clock moves.
    void Tick(double unscaledSeconds);

private:
    static LocalTime SystemNow();
    Mode m_Mode = Mode::Real;
    int64_t m_OffsetMicros = 0;  // Real: added to the system time
    int64_t m_GameMicros = 0;    // GameTime: the current local time
    double m_Fraction = 0;       // sub-microsecond remainder of Tick
};

}  // namespace mg
