#pragma once
// The crew's radio lines: spoken by espeak-ng at build time, then made to sound like a tank radio. Without
// espeak-ng a formant-synthesised stand-in keeps the build working.
#include "tools/soundgen/synth/Signal.h"

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace soundgen {

constexpr int kVoiceRate = 22050;

struct CrewLine {
    std::string_view path;   // resource path
    std::string_view text;   // what is said
    std::string_view voice;  // espeak-ng voice and variant
    int pitch;               // espeak-ng 0..99
    int speed;               // words per minute
};

std::span<const CrewLine> CrewLines();
const CrewLine* FindCrewLine(std::string_view path);

// The line as espeak-ng says it, mono at kVoiceRate, through a temporary WAV in `tempDir`. Nothing (and
// `error` set) when the program cannot be run or gives nothing usable.
std::optional<Mono> Speak(const std::filesystem::path& espeak, const CrewLine& line,
                          const std::filesystem::path& tempDir, std::string& error);

// A voice-like stand-in: one formant-filtered syllable per vowel group of the text, mono at kVoiceRate.
Mono SynthesisedVoice(const CrewLine& line);

// Tank radio: 300-3400 Hz, light saturation, a squelch click and burst at the start and the end, a little
// hiss while the channel is open.
Clip RadioChatter(Mono dry, uint64_t seed);

}  // namespace soundgen
