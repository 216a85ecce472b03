/*
 * Builds the ranking queries as text, choosing the key column by order and the placeholder style
 * by dialect. Only fixed names and numbers are joined into the text; the request's values stay
 * bound parameters.
 */
#include "server/RankSql.h"

namespace mg::server {

const char* KeyColumn(RankOrder order)
{
    switch (order) {
    case RankOrder::Wave: return "key_wave";
    case RankOrder::Kills: return "key_kills";
    case RankOrder::Score: break;
    }
    return "key_score";
}

std::string ForDialect(std::string sql, SqlDialect dialect)
{
    if (dialect == SqlDialect::Sqlite)
        for (char& c : sql)
            if (c == '$')
                c = '?';
    return sql;
}

// The caller must bind $3 to the same order as the one passed here, since the key column comes
// from the argument and the buckets from the parameter.
std::string OwnRowSql(RankOrder order, SqlDialect dialect)
{
    // The count follows RankKey.h: rows sharing the key's last prefix, then greater siblings per level.
    const std::string key = std::string("e.") + KeyColumn(order);
    const std::string bits = std::to_string(RankKeys::DIGIT_BITS);
    // For key 1000 the prefix is 3, so this counts keys 1001 to 1023; level 1 then adds buckets 4
    // to 255.
    std::string above = "(SELECT COUNT(*) FROM rank_entries r WHERE r.day = $2 AND r." + std::string(KeyColumn(order)) +
                        " > " + key + " AND r." + KeyColumn(order) + " < (((" + key + " >> " + bits + ") + 1) << " +
                        bits + "))";
    for (int level = 1; level <= RankKeys::LEVELS; ++level) {
        const std::string prefix = "(" + key + " >> " + std::to_string(RankKeys::DIGIT_BITS * level) + ")";
        above += " + (SELECT COALESCE(SUM(b.n), 0) FROM rank_buckets b WHERE b.day = $2 AND b.ord = $3 AND b.lvl = " +
                 std::to_string(level) + " AND b.bucket > " + prefix + " AND b.bucket < (((" + prefix + " >> " + bits +
                 ") + 1) << " + bits + "))";
    }
    // Without the CASE, a player with no row would get a count of 0, the same as first place. The
    // cast is needed as PostgreSQL sums BIGINT into NUMERIC.
    return ForDialect("SELECT a.name, e.tank, e.tier, e.score, e.wave, e.kills, e.play_time, CASE WHEN " + key +
                          " IS NULL THEN NULL ELSE CAST(" + above +
                          " AS BIGINT) END"
                          " FROM accounts a LEFT JOIN rank_entries e ON e.account_id = a.account_id AND e.day = $2"
                          " WHERE a.device_id = $1",
                      dialect);
}

std::string TopRowsSql(RankOrder order, SqlDialect dialect)
{
    const std::string key = KeyColumn(order);
    // Served from the covering index of the order alone.
    return ForDialect(
        "SELECT name, tank, tier, score, wave, kills, play_time FROM rank_entries WHERE day = $1"
        " ORDER BY " +
            key + " DESC LIMIT $2",
        dialect);
}

}  // namespace mg::server
