/*
 * Reads facts about the machine and user: the interface language, the data folder and an
 * identifier that stays the same between runs. The language comes from feeding SystemLocaleName's
 * result to LanguageCodeFromLocale. A folder, such as the one from DefaultDataFolder, should go
 * through PrepareDataFolder before MachineDeviceIdentifier, which may have to store its identifier
 * there.
 */
#include "platform/engine/Device.h"

#include "platform/engine/Log.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <unistd.h>

namespace mg {
namespace {

struct LanguageEntry {
    const char* iso;
    int code;
};

// ISO 639-1 to the platform's language codes.
constexpr LanguageEntry kLanguages[] = {
    {"af", 0},  {"ar", 1},  {"eu", 2},  {"be", 3},  {"bg", 4},  {"ca", 5},  {"cs", 7},  {"da", 8},
    {"nl", 9},  {"en", 10}, {"et", 11}, {"fo", 12}, {"fi", 13}, {"fr", 14}, {"de", 15}, {"el", 16},
    {"he", 17}, {"iw", 17}, {"hu", 18}, {"is", 19}, {"id", 20}, {"in", 20}, {"it", 21}, {"ja", 22},
    {"ko", 23}, {"lv", 24}, {"lt", 25}, {"no", 26}, {"nb", 26}, {"nn", 26}, {"pl", 27}, {"pt", 28},
    {"ro", 29}, {"ru", 30}, {"sh", 31}, {"sr", 31}, {"hr", 31}, {"bs", 31}, {"sk", 32}, {"sl", 33},
    {"es", 34}, {"sv", 35}, {"th", 36}, {"tr", 37}, {"uk", 38}, {"vi", 39},
};

std::string Lower(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// The constants and the order of the steps decide the device identifier, so changing them gives
// existing machines a new one. Reading bytes as unsigned keeps values above 127 from being
// sign-extended.
uint64_t Fnv1a(std::string_view data, uint64_t seed)
{
    uint64_t h = 1469598103934665603ull ^ seed;
    for (unsigned char c : data) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

// Zero padding gives exactly 16 digits, so two calls make the 32 characters that the saved
// identifier is checked for; the 17th byte is the terminator.
std::string Hex64(uint64_t v)
{
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
    return buf;
}

}  // namespace

int LanguageCodeFromLocale(std::string_view locale)
{
    const std::string l = Lower(locale);
    if (l.empty() || l == "c" || l.starts_with("c.") || l == "posix")
        return DeviceLanguage::kEnglish;
    // Cuts off region, encoding and modifier: "pt_BR.UTF-8" is lowered to "pt_br.utf-8", cut to
    // "pt" and found in the table as 28.
    const std::string lang = l.substr(0, l.find_first_of("_-.@"));
    if (lang == "zh") {
        // Chinese needs the rest of the locale to choose a script, so "zh_TW.UTF-8" is
        // Traditional, while "zh_CN.UTF-8" or a bare "zh" falls through to Simplified.
        if (l.find("tw") != std::string::npos || l.find("hk") != std::string::npos ||
            l.find("mo") != std::string::npos || l.find("hant") != std::string::npos)
            return DeviceLanguage::kChineseTraditional;
        return DeviceLanguage::kChineseSimplified;
    }
    for (const LanguageEntry& e : kLanguages)
        if (lang == e.iso)
            return e.code;
    return DeviceLanguage::kUnknown;
}

std::string SystemLocaleName()
{
    // The order is the usual POSIX precedence. An empty variable counts as unset, so the next one
    // is tried.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* v = std::getenv(var); v && *v)
            return v;
    return "C";
}

std::filesystem::path DefaultDataFolder()
{
    // A relative XDG_DATA_HOME is ignored and HOME is used instead. With neither usable the path
    // is empty, which PrepareDataFolder reports as an error.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
        return std::filesystem::path(xdg) / "mossgrove";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "mossgrove";
    return {};
}

bool PrepareDataFolder(const std::filesystem::path& folder, std::string& error)
{
    if (folder.empty()) {
        error = "no data folder: set --data-dir, XDG_DATA_HOME or HOME";
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        error = Str("cannot create data folder ", folder.string(), ": ", ec.message());
        return false;
    }
    if (!std::filesystem::is_directory(folder, ec)) {
        error = Str("data folder ", folder.string(), " is not a folder");
        return false;
    }
    // Creating a file in a folder needs both write and search permission, so both are asked for.
    if (access(folder.c_str(), W_OK | X_OK) != 0) {
        error = Str("data folder ", folder.string(), " is not writable");
        return false;
    }
    return true;
}

std::string MachineDeviceIdentifier(const std::filesystem::path& dataFolder)
{
    std::ifstream in("/etc/machine-id");
    std::string machineId;
    // Hashing the same text with two different seeds gives two 64-bit halves, and the result is
    // stable without writing a file.
    if (in && std::getline(in, machineId) && machineId.size() >= 16) {
        // Salted so the game never hands out the system's own identifier.
        return Hex64(Fnv1a(machineId, 0x6d6f737367726f76ull)) + Hex64(Fnv1a(machineId, 0x7461616e6b73ull));
    }
    const std::filesystem::path file = dataFolder / "device-id";
    std::ifstream saved(file);
    std::string id;
    // A missing, cut short or otherwise wrongly sized file is ignored and replaced by a new
    // identifier below.
    if (saved && std::getline(saved, id) && id.size() == 32)
        return id;
    std::random_device rd;
    const uint64_t seed = (static_cast<uint64_t>(rd()) << 32) ^ rd() ^
                          static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    std::mt19937_64 gen(seed);
    id = Hex64(gen()) + Hex64(gen());
    std::ofstream out(file);
    out << id << '\n';
    // The identifier is still returned, but as it was not stored, the next run is likely to make a
    // different one.
    if (!out)
        LogWarn("cannot keep the device identifier in ", file.string());
    return id;
}

}  // namespace mg
