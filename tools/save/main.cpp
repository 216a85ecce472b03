// mossgrove-save: create, inspect, edit and check save files.
#include "SaveJson.h"
#include "core/DataManager.h"
#include "platform/engine/Device.h"
#include "platform/engine/Log.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Resources.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/FileLayer.h"

#include "MossgroveVersion.h"

#include <charconv>
#include <cstdio>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

// These values are repeated in the last line of kUsageText and are what scripts see, so the two
// have to change together.
constexpr int kFailed = 1;
constexpr int kDataError = 2;
constexpr int kUsage = 64;

const char* const kUsageText =
    "usage: mossgrove-save [--resources DIR] [--device-language CODE] COMMAND\n"
    "  new FILE         write a brand-new account (no device identifier)\n"
    "  dump FILE        print the whole save as JSON keyed by field names\n"
    "  load JSON FILE   write a save from JSON (\"-\" reads standard input); absent fields take\n"
    "                   their new-account values\n"
    "  check FILE       load FILE as the game would, read-only: exit 0 when good, 1 with the reason\n"
    "options:\n"
    "  --resources DIR        read tank_data and text_data from DIR only\n"
    "  --device-language N    language code of the new account (default: this machine's)\n"
    "  --version              print the version\n"
    "exit codes: 0 done, 1 failed, 2 the game data tables are broken, 64 bad usage\n";

// What ParseOptions found. args holds the command followed by its file names; an unset resources
// means the default roots, and an unset language means the one from the system locale.
struct Options {
    std::vector<std::string> args;
    std::optional<std::string> resources;
    std::optional<int> language;
};

// Prints the problem, if there is one, and then the whole usage text to standard error. It returns
// the exit code so that callers can end with it.
int Usage(const std::string& problem)
{
    if (!problem.empty())
        std::cerr << "mossgrove-save: " << problem << "\n";
    std::cerr << kUsageText;
    return kUsage;
}

// Separates options from the command and its files; options may stand before, between or after
// them. On false, problem holds the text for Usage.
bool ParseOptions(int argc, char** argv, Options& options, std::string& problem)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--resources" || arg == "--device-language") {
            if (i + 1 >= argc) {
                problem = arg + " needs a value";
                return false;
            }
            // The value is taken whatever it looks like, so "--device-language -1" gives -1 and
            // not an unknown option.
            const std::string value = argv[++i];
            if (arg == "--resources") {
                options.resources = value;
                continue;
            }
            int code = 0;
            auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), code);
            // from_chars stops quietly at the first character that does not fit, so "12x" parses
            // as 12 with ptr at the x. Comparing ptr with the end refuses that; ec covers texts
            // with no number and values too large for an int.
            if (ec != std::errc() || ptr != value.data() + value.size()) {
                problem = "--device-language needs an integer, not \"" + value + "\"";
                return false;
            }
            // A lone "-" falls through to the arguments, because load uses it to name standard
            // input.
            options.language = code;
        } else if (arg.size() > 1 && arg[0] == '-' && arg != "-") {
            problem = "unknown option " + arg;
            return false;
        } else {
            options.args.push_back(arg);
        }
    }
    return true;
}

// The tables give a new account its tank stats; a broken table is exit 2, before anything is written.
bool LoadTables(DataManager& dm)
{
    std::string error;
    if (dm.LoadTables(error))
        return true;
    std::cerr << "mossgrove-save: game data error: " << error << "\n";
    return false;
}

bool Write(const std::string& file, const SaveData& save)
{
    std::string error;
    if (SaveData::WriteSaveFile(file, save, error))
        return true;
    std::cerr << "mossgrove-save: cannot write " << file << ": " << error << "\n";
    return false;
}

// Returns nullopt only after printing why. Empty input is still a result and fails later as
// invalid JSON.
std::optional<std::string> ReadInput(const std::string& name)
{
    if (name == "-")
        return std::string(std::istreambuf_iterator<char>(std::cin), {});
    std::vector<uint8_t> bytes;
    std::string error;
    mg::FileLayer files;
    // A failed status with no error text is reported as a missing file.
    if (mg::ReadFileBytes(files, name, bytes, error) != mg::FileReadStatus::Ok) {
        std::cerr << "mossgrove-save: cannot read " << name << (error.empty() ? ": no such file" : ": " + error)
                  << "\n";
        return std::nullopt;
    }
    return std::string(bytes.begin(), bytes.end());
}

// Picks the command by name and exact argument count, where the count includes the command itself.
// Anything that fits no branch, such as "dump" without a file, reaches Usage at the end.
int Run(const Options& options, DataManager& dm)
{
    const std::vector<std::string>& a = options.args;
    const std::string command = a.empty() ? std::string() : a[0];
    if (command == "new" && a.size() == 2) {
        if (!LoadTables(dm))
            return kDataError;
        // The lambda is called on the spot to build the save. It relies on LoadTables having
        // succeeded, since the tables supply the new account's tank stats.
        return Write(a[1],
                     [&] {
                         SaveData s;
                         s.SetAccount(dm.NewAccount());
                         return s;
                     }())
                   ? 0
                   : kFailed;
    }
    // Neither command needs the tables here, so broken game data does not stop them and kDataError
    // cannot come from this branch.
    if ((command == "dump" || command == "check") && a.size() == 2) {
        SaveData save;
        std::string error;
        if (!SaveData::ReadSaveFile(a[1], save, error)) {
            std::cerr << a[1] << ": " << error << "\n";
            return kFailed;
        }
        if (command == "dump")
            std::cout << SaveToJson(save);
        else
            std::cout << a[1] << ": good save\n";
        return 0;
    }
    if (command == "load" && a.size() == 3) {
        if (!LoadTables(dm))
            return kDataError;
        const std::optional<std::string> json = ReadInput(a[1]);
        if (!json)
            return kFailed;
        // Starting from a new account is what gives fields absent from the JSON their new-account
        // values.
        SaveData save;
        save.SetAccount(dm.NewAccount());
        std::string error;
        if (!SaveFromJson(*json, save, error)) {
            std::cerr << a[1] << ": " << error << "\n";
            return kFailed;
        }
        // Reached only when the JSON passed every check, so rejected input leaves the target file
        // untouched.
        return Write(a[2], save) ? 0 : kFailed;
    }
    return Usage(command.empty() ? "no command given" : "bad arguments for \"" + command + "\"");
}

}  // namespace

int main(int argc, char** argv)
{
    // A separate pass ahead of ParseOptions, so --help and --version work even beside a bad
    // option: "--bogus --help" prints the help and returns 0.
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--help" || std::string(argv[i]) == "-h") {
            std::cout << kUsageText;
            return 0;
        }
        if (std::string(argv[i]) == "--version") {
            std::cout << "mossgrove-save " MG_VERSION "\n";
            return 0;
        }
    }
    Options options;
    std::string problem;
    if (!ParseOptions(argc, argv, options, problem))
        return Usage(problem);

    // A given folder replaces the default roots instead of being added to them.
    mg::Resources resources(options.resources ? std::vector<std::filesystem::path>{*options.resources}
                                              : mg::Resources::DefaultRoots(mg::Resources::RunningExecutable(argv[0])));
    mg::Device device;
    // Blanked before any account is made, in line with the promise in the usage text that a new
    // account has no device identifier.
    device.SetIdentifier("");
    device.SetLanguageCode(options.language ? *options.language : mg::LanguageCodeFromLocale(mg::SystemLocaleName()));
    mg::Registry registry;
    // The registry is handed pointers to locals of main, which must live until Run returns. dm is
    // declared last and so destroyed first, while the others still exist.
    mg::ScopedRegistry scope(registry);
    registry.Set<mg::Resources>(&resources);
    registry.Set<mg::Device>(&device);
    DataManager dm;
    registry.Set<DataManager>(&dm);
    return Run(options, dm);
}
