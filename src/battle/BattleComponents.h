#pragma once
// Makes the battle's components available to templates and layouts. Registered after the content's
// own, so "HitMultiplier" and the rest take their parts over where the names meet.
namespace mg {
class ComponentTypes;
}

void RegisterBattleComponents(mg::ComponentTypes& types);
