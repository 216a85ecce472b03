#include "battle/BattleComponents.h"

#include "battle/SpawnViewpoint.h"
#include "platform/engine/Templates.h"

void RegisterBattleComponents(mg::ComponentTypes& types) { types.Register<SpawnViewpoint>("SpawnViewpoint"); }
