/*
 * Turns resource paths into files and their text by trying a list of root folders in order.
 * LoadText asks Locate for the file and hands it to ReadTextFile; the static helpers work out the
 * running program's path and the roots to search from it. The first root with a match wins, so the
 * order of the roots decides which of two files with the same name is used.
 */
#include "platform/engine/Resources.h"

#include "platform/engine/Log.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace mg {

Resources::Resources(std::vector<std::filesystem::path> roots) : m_Roots(std::move(roots)) {}

std::optional<std::filesystem::path> Resources::Locate(std::string_view path,
                                                       std::initializer_list<std::string_view> extensions) const
{
    if (path.empty() || path.front() == '/' || path.find("..") != std::string_view::npos)
        return std::nullopt;  // resource paths stay inside the roots
    std::error_code ec;
    for (const auto& root : m_Roots) {
        // All names are tried in one root before the next: with the default extensions,
        // "tank_data" is looked for as tank_data, then .json, .xml and .txt, so an earlier root's
        // tank_data.json beats a later root's exact match.
        const std::filesystem::path base = root / std::filesystem::path(path);
        if (std::filesystem::is_regular_file(base, ec))
            return base;
        for (std::string_view ext : extensions) {
            std::filesystem::path candidate = base;
            // Appends to the whole name and replaces nothing: "map.v2" becomes "map.v2.json".
            candidate += std::string(ext);
            if (std::filesystem::is_regular_file(candidate, ec))
                return candidate;
        }
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) const
{
    return LoadText(path, {".json", ".xml", ".txt"});
}

std::optional<std::string> Resources::LoadText(std::string_view path,
                                               std::initializer_list<std::string_view> extensions) const
{
    const auto file = Locate(path, extensions);
    if (!file) {
        LogMissingOnce(path);
        return std::nullopt;
    }
    auto text = ReadTextFile(*file);
    if (!text)
        LogError("resource ", path, ": cannot read ", file->string());
    return text;
}

void Resources::LogMissingOnce(std::string_view path) const
{
    std::lock_guard lock(m_MissingMutex);
    // insert reports true only for a path not seen before, so repeated lookups of a missing
    // resource do not flood the log.
    if (m_Missing.insert(std::string(path)).second)
        LogWarn("resource not found: ", path);
}

std::vector<std::filesystem::path> Resources::DefaultRoots(const std::filesystem::path& executable)
{
    std::vector<std::filesystem::path> roots;
    // An empty variable counts as unset. The folder is not checked here; if it does not exist,
    // Locate simply finds nothing in it.
    if (const char* env = std::getenv("MG_RESOURCES"); env && *env)
        roots.emplace_back(env);
    std::error_code ec;
    const std::filesystem::path exeDir = std::filesystem::weakly_canonical(executable, ec).parent_path();
    // An installed game keeps everything, hand-made and generated, in share/mossgrove/resources beside
    // bin/; nothing else around an install prefix (which may be a home folder) is looked at.
    if (const auto installed = exeDir / "../share/mossgrove/resources"; std::filesystem::is_directory(installed, ec)) {
        roots.push_back(std::filesystem::weakly_canonical(installed, ec));
        return roots;
    }
    // build/bin/mossgrove -> <project>/resources, then build/resources (generated content).
    for (const auto& candidate : {exeDir / "../../resources", exeDir / "../resources"})
        if (std::filesystem::is_directory(candidate, ec))
            roots.push_back(std::filesystem::weakly_canonical(candidate, ec));
    // Can be empty when no folder matched; each Locate then returns nullopt.
    return roots;
}

std::filesystem::path Resources::RunningExecutable(const char* argv0)
{
    std::error_code ec;
    // Where /proc is not available this sets ec, and argv0 is used instead.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path(argv0) : self;
}

std::optional<std::string> ReadTextFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream ss;
    // For an empty file this sets failbit on ss, not on `in`, so the result is an empty string and
    // not nullopt.
    ss << in.rdbuf();
    if (in.bad())
        return std::nullopt;
    return std::move(ss).str();
}

}  // namespace mg
