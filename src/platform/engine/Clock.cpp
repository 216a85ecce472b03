/*
 * Converts calendar dates to a count of local microseconds since 1970 and back, and keeps the
 * game's clock on that count. Whole days go through DaysFromCivil and CivilFromDays; LocalTime
 * adds the time of day. In Real mode Now adds m_OffsetMicros to the system time, in GameTime mode
 * it returns m_GameMicros, so Set and Advance change whichever of the two the mode reads.
 */
#include "platform/engine/Clock.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace mg {
namespace {
constexpr int64_t kMicrosPerSecond = 1000000;
constexpr int64_t kMicrosPerDay = 86400 * kMicrosPerSecond;

// Rounds down where plain division rounds toward zero, so moments before 1970 land on the right
// day: -1 microsecond gives day -1, leaving 86399999999 microseconds of that day.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
}  // namespace

// Howard Hinnant's days_from_civil / civil_from_days.
int64_t DaysFromCivil(int y, int m, int d)
{
    // Years run from March here, which puts the leap day last; January and February count to the
    // year before.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // March is month 0 and February 11. For 1970-01-01, era is 4, yoe 369, doy 306 and doe 135080,
    // and 4 * 146097 + 135080 - 719468 = 0.
    const unsigned doy = (153 * static_cast<unsigned>(m + (m > 2 ? -3 : 9)) + 2) / 5 + static_cast<unsigned>(d) - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

CivilTime CivilFromDays(int64_t z)
{
    // Undoes DaysFromCivil step by step: day 0 becomes 719468, so era 4, doe 135080, yoe 369, doy
    // 306 and mp 10, which is 1 January of 1969 + 1.
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    CivilTime c;
    c.year = static_cast<int>(y + (m <= 2));
    c.month = static_cast<int>(m);
    c.day = static_cast<int>(d);
    return c;
}

CivilTime LocalTime::Civil() const
{
    const int64_t days = FloorDiv(micros, kMicrosPerDay);
    int64_t rest = micros - days * kMicrosPerDay;
    CivilTime c = CivilFromDays(days);
    c.hour = static_cast<int>(rest / (3600 * kMicrosPerSecond));
    rest %= 3600 * kMicrosPerSecond;
    c.minute = static_cast<int>(rest / (60 * kMicrosPerSecond));
    rest %= 60 * kMicrosPerSecond;
    c.second = static_cast<int>(rest / kMicrosPerSecond);
    c.microsecond = static_cast<int>(rest % kMicrosPerSecond);
    return c;
}

int LocalTime::DayOfWeek() const
{
    const int64_t days = FloorDiv(micros, kMicrosPerDay);
    // The remainder is -6 to 6, so adding 11 (4 for Thursday plus 7) keeps it positive: day -1
    // gives 10 % 7 = 3, a Wednesday.
    return static_cast<int>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
}

LocalTime LocalTime::FromCivil(const CivilTime& c, int32_t utcOffsetSeconds)
{
    LocalTime t;
    // Fields are not range-checked; the 64-bit cast keeps the seconds and microseconds from
    // overflowing int.
    t.micros = DaysFromCivil(c.year, c.month, c.day) * kMicrosPerDay +
               (static_cast<int64_t>(c.hour) * 3600 + c.minute * 60 + c.second) * kMicrosPerSecond + c.microsecond;
    t.utcOffsetSeconds = utcOffsetSeconds;
    return t;
}

std::string LocalTime::ToIso() const
{
    const CivilTime c = Civil();
    char buf[40];
    // Microseconds are cut off, not rounded, and the UTC offset is not written.
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", c.year, c.month, c.day, c.hour, c.minute, c.second);
    return buf;
}

std::optional<CivilTime> ParseIsoDateTime(std::string_view s)
{
    // The length test comes first, since the fixed positions read after it rely on 19 characters.
    if (s.size() != 19 || s[4] != '-' || s[7] != '-' || (s[10] != 'T' && s[10] != ' ') || s[13] != ':' || s[16] != ':')
        return std::nullopt;
    auto num = [&](size_t pos, size_t len, int& out) {
        out = 0;
        for (size_t i = pos; i < pos + len; ++i) {
            if (s[i] < '0' || s[i] > '9')
                return false;
            out = out * 10 + (s[i] - '0');
        }
        return true;
    };
    CivilTime c;
    if (!num(0, 4, c.year) || !num(5, 2, c.month) || !num(8, 2, c.day) || !num(11, 2, c.hour) ||
        !num(14, 2, c.minute) || !num(17, 2, c.second))
        return std::nullopt;
    // February allows 29 here; the round trip below settles leap years.
    static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (c.year < 1 || c.month < 1 || c.month > 12 || c.day < 1 || c.day > kDays[c.month - 1] || c.hour > 23 ||
        c.minute > 59 || c.second > 59)
        return std::nullopt;
    // 2023-02-29 comes back as 1 March, and day 1 differs from 29.
    if (CivilFromDays(DaysFromCivil(c.year, c.month, c.day)).day != c.day)  // 29 February of a common year
        return std::nullopt;
    return c;
}

int32_t SystemUtcOffsetAt(const CivilTime& local)
{
    std::tm tm{};
    tm.tm_year = local.year - 1900;
    tm.tm_mon = local.month - 1;
    tm.tm_mday = local.day;
    tm.tm_hour = local.hour;
    tm.tm_min = local.minute;
    tm.tm_sec = local.second;
    // A negative value lets mktime decide whether daylight saving applies at that moment.
    tm.tm_isdst = -1;
    if (std::mktime(&tm) == static_cast<std::time_t>(-1))
        return 0;
    return static_cast<int32_t>(tm.tm_gmtoff);
}

Clock::Clock() = default;

LocalTime Clock::SystemNow()
{
    using namespace std::chrono;
    const int64_t utcMicros = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    const std::time_t secs = static_cast<std::time_t>(utcMicros / kMicrosPerSecond);
    std::tm tm{};
    localtime_r(&secs, &tm);
    LocalTime t;
    t.utcOffsetSeconds = static_cast<int32_t>(tm.tm_gmtoff);
    t.micros = utcMicros + static_cast<int64_t>(t.utcOffsetSeconds) * kMicrosPerSecond;
    return t;
}

void Clock::StartAt(const CivilTime& start, Mode mode)
{
    // The mode must change before Set, which picks the field to write by it. Clearing the fraction
    // keeps an earlier run's remainder out of the new start.
    m_Mode = mode;
    m_Fraction = 0;
    Set(start);
}

LocalTime Clock::Now() const
{
    if (m_Mode == Mode::Real) {
        LocalTime t = SystemNow();
        t.micros += m_OffsetMicros;
        return t;
    }
    LocalTime t;
    t.micros = m_GameMicros;
    // Looked up for the game's date on each call, so the offset follows daylight saving as game
    // time moves.
    t.utcOffsetSeconds = SystemUtcOffsetAt(t.Civil());
    return t;
}

void Clock::Set(const CivilTime& local)
{
    const int64_t target = LocalTime::FromCivil(local).micros;
    // Only the distance to the system time is stored, so a Real clock keeps running from the new
    // moment.
    if (m_Mode == Mode::Real)
        m_OffsetMicros = target - SystemNow().micros;
    else
        m_GameMicros = target;
}

bool Clock::Advance(double seconds)
{
    static const int64_t kFirst = LocalTime::FromCivil({1, 1, 1, 0, 0, 0, 0}).micros;
    static const int64_t kLast = LocalTime::FromCivil({9999, 12, 31, 23, 59, 59, 999999}).micros;
    const int64_t now = Now().micros;
    const double micros = std::round(seconds * kMicrosPerSecond);
    // Must precede the integer cast, which is undefined for NaN or values beyond int64_t. Negative
    // seconds are accepted and move the clock back, as far as year 1.
    if (!std::isfinite(micros) || micros < double(kFirst - now) || micros > double(kLast - now))
        return false;
    const auto delta = static_cast<int64_t>(micros);
    if (m_Mode == Mode::Real)
        m_OffsetMicros += delta;
    else
        m_GameMicros += delta;
    return true;
}

void Clock::Tick(double unscaledSeconds)
{
    if (m_Mode != Mode::GameTime)
        return;
    const double micros = unscaledSeconds * kMicrosPerSecond + m_Fraction;
    // The remainder carries over so that frames lose no time: at 1/60 s the first tick moves 16666
    // microseconds and keeps about 0.667, the second moves 16667.
    const double whole = std::floor(micros);
    m_Fraction = micros - whole;
    m_GameMicros += static_cast<int64_t>(whole);
}

}  // namespace mg
