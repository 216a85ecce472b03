// mossgrove-soundgen: writes the game's music, sound effects and crew voices as WAV files.
//   mossgrove-soundgen --out DIR [--espeak PATH] [--only RESOURCE_PATH]...
#include "tools/soundgen/content/Generator.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>

namespace {

// Returns 2 so that each bad-argument path can hand it straight back as the exit status. The
// --help path prints the same text but exits with 0.
int Usage()
{
    std::fprintf(stderr, "usage: mossgrove-soundgen --out DIR [--espeak PATH] [--only RESOURCE_PATH]...\n"
                         "Writes every generated clip as DIR/<resource path>.wav. Without --espeak the crew voices\n"
                         "are synthesised stand-ins.\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    soundgen::GenerateOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            Usage();
            return 0;
        }
        // The remaining options each take a value, so a last argument with nothing after it is
        // refused here. This keeps every argv[++i] below within the array.
        if (i + 1 >= argc)
            return Usage();
        // A repeated --out or --espeak replaces the earlier value, while --only adds to a list.
        if (arg == "--out")
            options.outDir = argv[++i];
        else if (arg == "--espeak")
            options.espeak = argv[++i];
        else if (arg == "--only")
            options.only.emplace_back(argv[++i]);
        else
            return Usage();
    }
    if (options.outDir.empty())
        return Usage();

    const auto start = std::chrono::steady_clock::now();
    const auto report = soundgen::Generate(options);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (report.synthesisedVoices > 0)
        std::printf("mossgrove-soundgen: %d crew voice(s) are synthesised stand-ins, not speech (%s)\n",
                    report.synthesisedVoices, report.voiceProblem.c_str());
    for (const auto& error : report.errors)
        std::fprintf(stderr, "mossgrove-soundgen: %s\n", error.c_str());
    std::printf("mossgrove-soundgen: %d clips in %s (%.1f s)\n", report.written, options.outDir.string().c_str(), seconds);
    // Exits with 1 if there was any error, even when other clips were written.
    return report.errors.empty() ? 0 : 1;
}
