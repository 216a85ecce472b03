/*
 * Reports bad array indexes and does int32 sums that stop at the type's limits instead of
 * wrapping.
 */
#include "core/ArrayIndex.h"

#include "platform/engine/Log.h"

#include <limits>

void LogBadArrayIndex(const char* strArray, int32_t nIndex, size_t nSize)
{
    mg::LogError("index ", nIndex, " outside ", strArray, " (size ", nSize, ")");
}

namespace {
int32_t Clamp32(int64_t v)
{
    if (v > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (v < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}
}  // namespace

// Widening one operand makes the whole sum 64-bit: 2147483647 plus 1 reaches Clamp32 as 2147483648
// and returns as 2147483647.
int32_t SaturatingAdd(int32_t a, int32_t b) { return Clamp32(int64_t{a} + b); }
int32_t SaturatingSub(int32_t a, int32_t b) { return Clamp32(int64_t{a} - b); }
