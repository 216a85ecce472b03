#pragma once
// The three music tracks as scores. Each is one seamless period of a loop.
#include "tools/soundgen/synth/Song.h"

namespace soundgen {

constexpr int kMusicRate = 32000;  // stereo; keeps a 40 s track near 5 MB

Song TitleTheme();   // heroic, D minor, 120 bpm
Song LobbyTheme();   // calm but driving, E minor, 100 bpm
Song BattleTheme();  // intense, C minor, 150 bpm

}  // namespace soundgen
