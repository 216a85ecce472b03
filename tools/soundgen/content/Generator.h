#pragma once
// Renders every clip of SoundPaths.h and writes it as <out>/<path>.wav.
#include "tools/soundgen/synth/Signal.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace soundgen {

struct GenerateOptions {
    std::filesystem::path outDir;
    std::filesystem::path espeak;   // empty: not installed, the voices are synthesised
    std::vector<std::string> only;  // resource paths to make; empty for all
};

struct GenerateReport {
    int written = 0;
    int synthesisedVoices = 0;        // voices made without espeak-ng
    std::string voiceProblem;         // the first reason espeak-ng could not be used
    std::vector<std::string> errors;  // one line per clip that could not be made
};

// Renders one clip; nullopt with `error` set when the path is unknown or its score is broken. Voices use
// espeak-ng when given, else (or when it fails) the synthesised stand-in, which sets `synthesised`.
std::optional<Clip> RenderClip(std::string_view path, const GenerateOptions& options, bool& synthesised,
                               std::string& error);

GenerateReport Generate(const GenerateOptions& options);

}  // namespace soundgen
