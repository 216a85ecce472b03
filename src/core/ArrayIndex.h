#pragma once
// Bounds-checked access to the account's fixed arrays. An index outside the array is a caller error:
// it is logged, reads give the zero value and writes change nothing, so a bad index never corrupts a
// neighbouring slot or crashes the game.
#include <array>
#include <cstddef>
#include <cstdint>

void LogBadArrayIndex(const char* strArray, int32_t nIndex, size_t nSize);

template <class T, size_t N>
T* ElementAt(std::array<T, N>& arr, int32_t nIndex, const char* strArray)
{
    if (nIndex >= 0 && static_cast<size_t>(nIndex) < N)
        return &arr[static_cast<size_t>(nIndex)];
    LogBadArrayIndex(strArray, nIndex, N);
    return nullptr;
}

template <class T, size_t N>
const T* ElementAt(const std::array<T, N>& arr, int32_t nIndex, const char* strArray)
{
    return ElementAt(const_cast<std::array<T, N>&>(arr), nIndex, strArray);
}

template <class T, size_t N>
T ValueAt(const std::array<T, N>& arr, int32_t nIndex, const char* strArray)
{
    const T* p = ElementAt(arr, nIndex, strArray);
    return p ? *p : T{};
}

// a + b and a - b without leaving the int32 range.
int32_t SaturatingAdd(int32_t a, int32_t b);
int32_t SaturatingSub(int32_t a, int32_t b);
