#pragma once
// The score notation the tracks are written in. Time is in beats; a step is a sixteenth (a quarter beat).
//   pitch   "C4" = 60, "F#3", "Bb5"
//   melody  "A3:3 D4:1 A4:8 | r:4 C5:4!"  pitch:steps (the length carries over to the next token when
//           left out), r a rest, ! an accent, ? a soft note, | asserts that a bar ends there
//   chord   "Dm", "Bb", "F#m7", "Gsus4", "A7", "Cmaj7", "E5", "Bdim", "Cadd9"
//   pattern one bar per 16 characters, spaces ignored; what each character means depends on the use
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace soundgen {

constexpr int kStepsPerBar = 16;
constexpr double kBeatsPerStep = 0.25;

struct Note {
    double beat = 0;   // start
    double beats = 1;  // length
    int pitch = 60;
    float velocity = 1;
};

std::optional<int> ParsePitch(std::string_view name);

struct Chord {
    int root = 0;                // pitch class, 0 = C
    std::vector<int> intervals;  // semitones above the root, starting with 0
};
std::optional<Chord> ParseChord(std::string_view name);
// The chord's tones upward from the lowest at or above `low`, `count` of them (repeating in octaves).
std::vector<int> ChordTones(const Chord& chord, int low, int count);

// Appends the melody's notes starting at `startBeat`. False with a message on a bad token or a bar whose
// length is not 16 steps.
bool ParseMelody(std::string_view text, double startBeat, int transpose, std::vector<Note>& out, std::string& error);

// The characters of a pattern with spaces removed; false when it is not a whole number of bars.
bool PatternSteps(std::string_view pattern, std::string& steps, std::string& error);

}  // namespace soundgen
