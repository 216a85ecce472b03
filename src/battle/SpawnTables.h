#pragma once
// Who a battle holds: the enemies of each of the eight types and how many may be alive at once, for
// each campaign mission (80 rows) and each of the first 25 waves; later waves are drawn. Every row
// carries its total, so a table mistake shows as a row whose counts do not add up.
#include <array>
#include <optional>
#include <span>

namespace mg {
class Random;
}

struct SpawnRow {
    static constexpr int TYPES = 8;
    std::array<int, TYPES> counts{};
    int total = 0;
    int maxSpawn = 0;  // most alive at once
};

std::span<const SpawnRow> MissionTable();  // missions 0..79
std::span<const SpawnRow> WaveTable();     // waves 1..25 at 0..24

// A battle's composition: counts per type and, when the battle sets one, the most alive at once
// (empty: the spawner keeps its own).
struct SpawnComposition {
    std::array<int, SpawnRow::TYPES> counts{};
    std::optional<int> maxSpawn;
};

// Campaign mission `stage` (outside 0..78 the last mission's row) or wave `wave` of the endless mode
// (from 26: 3 + 0..n-1 of each type and n + 4 alive, n = wave / 10; 0 or less: nobody). Another mode
// holds nobody.
SpawnComposition ComposeBattle(int battleMode, int stage, int wave, mg::Random& random);
