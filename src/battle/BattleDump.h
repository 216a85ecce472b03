#pragma once
// The one reader of a battle: a JSON line {"battle":{..}} with the game state, the battle mode, the
// time scale, PlayData by field, every tank of the battle (dead ones too), the clips started since it
// began, and a hash of the whole state (every object's pose, the random generator, and the rest of
// the line), so two runs that differ anywhere give different lines.
#include <string>

namespace mg {
class Scene;
}

// Null-free: `scene` must hold the battle's log (any battle scene does).
std::string DumpBattle(mg::Scene& scene);
