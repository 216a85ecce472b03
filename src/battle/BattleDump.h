#pragma once
// The one reader of a battle: a JSON line {"battle":{..}} with the game state, the battle mode, the
// time scale, PlayData by field, every tank of the battle (dead ones too), the clips started since it
// began, and a hash of the whole state (every object's pose, the random generator, and the rest of
// the line), so two runs that differ anywhere give different lines.
#include <optional>
#include <string>
#include <string_view>

namespace mg {
class Scene;
}

// Null-free: `scene` must hold the battle's log (any battle scene does).
std::string DumpBattle(mg::Scene& scene);
// The line's hash of any scene alone: every object's name, active flag and pose, and the random
// generator's next draw (16 hex digits).
std::string SceneHash(const mg::Scene& scene);

// One number of any scene: a key of the line that needs no battle ("m_nGameState", "m_nBattleMode",
// "timescale", "PlayerScore") or a PlayData field (flags read 0 or 1); empty for any other name.
std::optional<double> BattleStat(std::string_view name);
