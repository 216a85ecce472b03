/*
 * Answers the attendance board's questions from a fixed reward table and from calendar fields,
 * keeping no state between calls.
 */
#include "core/AttendanceRules.h"

#include <algorithm>

namespace {

using P = AttendancePay;

// Day 1 first; every third day of a week an item box, every sixth a piece box, every seventh gems.
constexpr AttendanceDayReward kDays[AttendanceRules::DAYS] = {
    {P::Gold, 500},     {P::Gold, 700},     {P::ItemBox, 0},    {P::Gold, 1000},     {P::Gold, 1500}, {P::PieceBox, 0},
    {P::FreeCash, 200}, {P::Gold, 1000},    {P::Gold, 1500},    {P::ItemBox, 0},     {P::Gold, 2000}, {P::Gold, 3000},
    {P::PieceBox, 0},   {P::FreeCash, 500}, {P::Gold, 2000},    {P::Gold, 2500},     {P::ItemBox, 0}, {P::Gold, 3000},
    {P::Gold, 5000},    {P::PieceBox, 0},   {P::FreeCash, 700}, {P::Gold, 3000},     {P::Gold, 5000}, {P::ItemBox, 0},
    {P::Gold, 7000},    {P::Gold, 10000},   {P::PieceBox, 0},   {P::FreeCash, 1000},
};

}  // namespace

AttendanceDayReward AttendanceRules::RewardOf(int32_t nDay)
{
    // Checked before the subtraction below: day 7 reads kDays[6], 200 free cash, while 0, a count
    // ClampCount allows, pays nothing.
    if (nDay < 1 || nDay > DAYS)
        return {};
    return kDays[nDay - 1];
}

int32_t AttendanceRules::ClampCount(int32_t nCount) { return std::clamp(nCount, 0, DAYS); }

bool AttendanceRules::SameMonth(const DateTime& a, const DateTime& b)
{
    // Compares calendar fields, not elapsed time: 31 January 23:59 and 1 February 00:01 are
    // different months.
    const mg::CivilTime x = a.ToCivil(), y = b.ToCivil();
    return x.year == y.year && x.month == y.month;
}

bool AttendanceRules::SameDay(const DateTime& a, const DateTime& b)
{
    // The month must match too, since 5 March and 5 April share a day number.
    return SameMonth(a, b) && a.ToCivil().day == b.ToCivil().day;
}
