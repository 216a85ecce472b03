#pragma once
// The monthly attendance board's rules: what each of the 28 days pays, and the calendar tests the
// lobby start makes (a new month starts the count again, a new day offers a check-in).
#include "core/DateTime.h"

#include <cstdint>

enum class AttendancePay { None, Gold, FreeCash, ItemBox, PieceBox };

struct AttendanceDayReward {
    AttendancePay ePay = AttendancePay::None;
    int32_t nAmount = 0;  // gold or free cash; 0 for a box
    friend bool operator==(const AttendanceDayReward&, const AttendanceDayReward&) = default;
};

struct AttendanceRules {
    static constexpr int32_t DAYS = 28;

    // The reward of day nDay (the count after its check-in, 1..28); nothing for any other day.
    static AttendanceDayReward RewardOf(int32_t nDay);
    // A stored count held to 0..28, so a damaged save never indexes past the board.
    static int32_t ClampCount(int32_t nCount);
    // Same calendar year and month, and same calendar day, by the stamps' wall-time fields.
    static bool SameMonth(const DateTime& a, const DateTime& b);
    static bool SameDay(const DateTime& a, const DateTime& b);
};
