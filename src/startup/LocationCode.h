#pragma once
// The location code a new account gets from the device's language code: "kr" for Korean, "cn" for
// Chinese, "Unknown" for 40. Codes outside 0..40 have none.
#include <optional>
#include <string_view>

std::optional<std::string_view> LocationCodeOf(int nLanguageCode);
