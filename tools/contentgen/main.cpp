// mossgrove-contentgen: builds the game's tanks, tank pictures and battle worlds into a resources
// folder. Usage:
//   mossgrove-contentgen --resources <project resources> --out <build>/resources
//                        [--no-tanks] [--no-pictures] [--no-worlds] [--software] [--shots DIR [--view MODEL]]
#include "tools/contentgen/gen/ContentGenerator.h"

#include <cstdio>
#include <cstring>
#include <string>

// Turns the command line into a GeneratorOptions and returns whatever RunGenerator returns as the
// exit code; usage errors return 2 before any generating starts. Arguments are handled left to
// right, so a repeated folder option keeps its last value, and --help answers only if nothing
// before it was rejected.
int main(int argc, char** argv)
{
    mg::content::GeneratorOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Captures i by reference, so ++i consumes the folder name and the loop resumes at the
        // option after it. On false the message is already printed and the caller only has to
        // return 2.
        auto value = [&](std::filesystem::path& to) {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "mossgrove-contentgen: %s needs a folder\n", a.c_str());
                return false;
            }
            to = argv[++i];
            return true;
        };
        if (a == "--resources") {
            if (!value(options.sourceResources))
                return 2;
        } else if (a == "--out") {
            if (!value(options.output))
                return 2;
        } else if (a == "--shots") {
            if (!value(options.shots))
                return 2;
        } else if (a == "--view") {
            if (i + 1 >= argc) {
                std::fputs("mossgrove-contentgen: --view needs a model name\n", stderr);
                return 2;
            }
            options.view = argv[++i];
        } else if (a == "--no-tanks") {
            options.tanks = false;
        } else if (a == "--no-pictures") {
            options.pictures = false;
        } else if (a == "--no-worlds") {
            options.worlds = false;
        } else if (a == "--software") {
            options.softwarePictures = true;
        } else if (a == "--help") {
            std::puts(
                "mossgrove-contentgen --resources DIR --out DIR [--no-tanks] [--no-pictures] [--no-worlds]\n"
                "                     [--software] [--shots DIR [--view MODEL]]");
            return 0;
        } else {
            std::fprintf(stderr, "mossgrove-contentgen: unknown option %s (try --help)\n", a.c_str());
            return 2;
        }
    }
    // Tested after the loop so the two folders may come in any order among the other options. A
    // folder passed as empty text counts as not given.
    if (options.sourceResources.empty() || options.output.empty()) {
        std::fputs("mossgrove-contentgen: --resources and --out are needed (try --help)\n", stderr);
        return 2;
    }
    return mg::content::RunGenerator(options);
}
