#pragma once
// The ranking queries both back ends run, written once with $N placeholders (SQLite gets ?N).
#include "server/RankKey.h"
#include "server/Schema.h"

#include <string>

namespace mg::server {

const char* KeyColumn(RankOrder order);
// One statement, so row and rank come from one snapshot. Parameters: $1 device id, $2 day, $3 order.
// Columns: name, tank, tier, score, wave, kills, time, then the number of rows above (NULL when
// the player has no row that day).
std::string OwnRowSql(RankOrder order, SqlDialect dialect);
// Parameters: $1 day, $2 limit. Columns: name, tank, tier, score, wave, kills, time.
std::string TopRowsSql(RankOrder order, SqlDialect dialect);
std::string ForDialect(std::string sql, SqlDialect dialect);

}  // namespace mg::server
