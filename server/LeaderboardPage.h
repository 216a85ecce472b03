#pragma once
// The plain HTML board served at the base path: the day's best by score, wave and kills.
#include "server/Storage.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace mg::server {

std::string HtmlEscape(std::string_view text);
// boards: score, wave, kills.
std::string RenderLeaderboard(int32_t day, const std::array<std::vector<RankRow>, 3>& boards);

}  // namespace mg::server
