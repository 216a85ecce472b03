#pragma once
// The whole content build: tanks, their pictures and the battle worlds, written under the output
// folder (the build's generated resources). Stages can be skipped for quick looks.
#include <filesystem>
#include <string>

namespace mg::content {

struct GeneratorOptions {
    std::filesystem::path sourceResources;  // the project's resources/
    std::filesystem::path output;           // <build>/resources
    bool tanks = true, pictures = true, worlds = true;
    bool softwarePictures = false;  // skip GL even when it is there
    std::filesystem::path shots;    // non-empty: review pictures go here
    std::string view;               // with shots: one model from four sides
};

// 0 when everything was written; 1 when something failed (logged).
int RunGenerator(const GeneratorOptions& options);

}  // namespace mg::content
