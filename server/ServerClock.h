#pragma once
// The server's notion of "now". The ranking board is kept per day of the server's local calendar,
// so the clock hands out both the instant and that day; tests swap in a ManualClock to move days.
#include <atomic>
#include <cstdint>
#include <string>

namespace mg::server {

struct ServerTime {
    int64_t unixMicros = 0;  // UTC, for stored stamps
    int32_t day = 19700101;  // local calendar day as YYYYMMDD
    int32_t utcOffsetSeconds = 0;
};

class ServerClock {
public:
    virtual ~ServerClock() = default;
    virtual ServerTime Now() const = 0;
    // Monotonic microseconds for durations and rate limiting.
    virtual int64_t SteadyMicros() const = 0;
};

class SystemClock final : public ServerClock {
public:
    ServerTime Now() const override;
    int64_t SteadyMicros() const override;
};

// A clock that only moves when told to.
class ManualClock final : public ServerClock {
public:
    explicit ManualClock(int32_t day = 20240301, int64_t unixMicros = 1709251200000000);
    ServerTime Now() const override;
    int64_t SteadyMicros() const override { return m_Steady.load(); }

    void SetDay(int32_t day) { m_Day.store(day); }
    void AdvanceMicros(int64_t micros);

private:
    std::atomic<int32_t> m_Day;
    std::atomic<int64_t> m_Unix;
    std::atomic<int64_t> m_Steady{0};
};

// The calendar day `days` after (or, negative, before) a YYYYMMDD day.
int32_t AddDays(int32_t day, int days);
// "2024-03-01" for 20240301.
std::string DayText(int32_t day);
// "2024-03-01T09:30:00.123+09:00" in the given offset.
std::string TimestampText(const ServerTime& time);

}  // namespace mg::server
