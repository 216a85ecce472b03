#pragma once
// Automation commands of the battle:
//   battle campaign:S|wave:M:W [items=I,J,..] [spawners=off]
//                       starts a battle as the lobby would (BattleStart.h), once the title has
//                       loaded the account; done when the player's tank has started
//   spawn enemy T|friend ID (DX DZ|pod K) [idle]
//                       "Tanks/Enemy/Enemy_T" or the friend template of catalogue tank ID, DX right
//                       and DZ ahead of "PlayerSpawn" on the ground facing +Z, or at an enemy's
//                       "SpawnPod_K" / an ally's "MercenarySpawn_K" with its rotation; `idle` keeps its
//                       AI off. The tanks that appear take refs @1, @2.. in order.
//   damage REF N|hp [OWNER]
//                       the message "ApplyDamage" with N (or the tank's HP), shot by OWNER's tank
//   flip REF            turns the tank onto its roof where it stands
//   dump-battle         prints the battle line (BattleDump.h)
// REF is "player" or "@N". A missing tank, template or world, or a malformed argument, stops a
// script with exit status 2.
namespace mg {
class CommandTable;
}

void RegisterBattleCommands(mg::CommandTable& table);
