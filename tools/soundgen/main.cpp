// mossgrove-soundgen: writes the game's music, sound effects and crew voices as WAV files.
//   mossgrove-soundgen --out DIR [--espeak PATH] [--only RESOURCE_PATH]...
//   mossgrove-soundgen --levels DIR
#include "tools/soundgen/content/Generator.h"
#include "tools/soundgen/content/Levels.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>

namespace {

// The result doubles as the exit status of a bad command line, so main can write return Usage().
// The help option ignores it and returns 0.
int Usage()
{
    std::fprintf(stderr,
                 "usage: mossgrove-soundgen --out DIR [--espeak PATH] [--only RESOURCE_PATH]...\n"
                 "       mossgrove-soundgen --levels DIR\n"
                 "Writes every generated clip as DIR/<resource path>.wav. Without --espeak the crew voices\n"
                 "are synthesised stand-ins. --levels measures the clips in DIR instead: length, intro and\n"
                 "loop, loudness (LUFS, whole and loudest 400 ms), peak, clipped samples and loop seams.\n");
    return 2;
}

// The table is printed even when errors were collected. It goes to stdout and the errors to
// stderr, so redirected output holds the table alone.
int Levels(const std::filesystem::path& dir)
{
    std::vector<std::string> errors;
    const auto levels = soundgen::MeasureAll(dir, errors);
    std::fputs(soundgen::FormatLevels(levels).c_str(), stdout);
    for (const auto& error : errors)
        std::fprintf(stderr, "mossgrove-soundgen: %s\n", error.c_str());
    return errors.empty() ? 0 : 1;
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
        // Each option from here on takes a value, so this check keeps argv[i + 1] and argv[++i]
        // below within argc.
        if (i + 1 >= argc)
            return Usage();
        // Measuring returns at once: options before it have no effect, and anything after its
        // directory is not read.
        if (arg == "--levels")
            return Levels(argv[i + 1]);
        // The ++i consumes the value so that the loop does not read it as an option. A repeated
        // --out keeps the last value, while --only adds to a list.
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
    std::printf("mossgrove-soundgen: %d clips in %s (%.1f s)\n", report.written, options.outDir.string().c_str(),
                seconds);
    return report.errors.empty() ? 0 : 1;
}
