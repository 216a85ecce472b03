#pragma once
// The three music tracks as scores: each an intro played once and a 96 s body that repeats.
#include "tools/soundgen/synth/Song.h"

namespace soundgen {

constexpr int kMusicRate = 32000;  // stereo; keeps a 105 s track near 13 MB

Song TitleTheme();   // heroic, D minor, 120 bpm
Song LobbyTheme();   // calm but driving, E minor, 100 bpm
Song BattleTheme();  // intense, C minor, 150 bpm

}  // namespace soundgen
