#pragma once
// Automation commands that read and thin out a battle, and what any scene holds:
//   count TAG                 prints TAG=N, the live objects with that tag
//   expect-count TAG N        fails unless N live objects carry TAG
//   until-count TAG N [T]     waits up to T seconds (10) until N do
//   kill TAG                  the oldest live object with TAG takes its hit points + 1 as plain
//                             damage (no shooter), so the usual death rules and rewards apply
//   stat NAME                 prints NAME=VALUE: "m_nGameState", "m_nBattleMode", "timescale",
//                             "PlayerScore" or a PlayData field (BattleStat in BattleDump.h)
//   expect-stat NAME VALUE    fails unless it reads VALUE
//   report                    one JSON line of what the process holds: resident memory, live
//                             objects, components, sound players, pending transfers, navigation
//                             agents, physics bodies, cached resources
// An unknown stat or a word for a number stops a script with exit status 2.
namespace mg {
class CommandTable;
}

void RegisterBattleStatCommands(mg::CommandTable& table);
