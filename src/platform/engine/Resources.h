#pragma once
// Data files by resource path ("tank_data", "UI/Lobby/SelectGarageTank"), searched in a list of roots:
// the project's resources/ and the folder of build-generated content. A missing resource is null plus
// one log line, never a crash.
#include <filesystem>
#include <initializer_list>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace mg {

class Resources {
public:
    explicit Resources(std::vector<std::filesystem::path> roots = {});

    const std::vector<std::filesystem::path>& Roots() const { return m_Roots; }
    void AddRoot(std::filesystem::path root) { m_Roots.push_back(std::move(root)); }

    // The file behind a resource path: the exact name first, then with each extension.
    std::optional<std::filesystem::path> Locate(std::string_view path,
                                                std::initializer_list<std::string_view> extensions = {".json", ".xml",
                                                                                                      ".txt"}) const;
    // Whole text of a resource (tries .json, .xml, .txt); nullopt and one log line when missing.
    std::optional<std::string> LoadText(std::string_view path) const;
    std::optional<std::string> LoadText(std::string_view path,
                                        std::initializer_list<std::string_view> extensions) const;

    // The roots a program uses: $MG_RESOURCES when set, then an installed game's share/mossgrove/resources
    // beside bin/, else the build tree's resources/ and its generated-content folder.
    static std::vector<std::filesystem::path> DefaultRoots(const std::filesystem::path& executable);
    // The running program's file: argv[0] is only a name when it was found on PATH (a desktop menu's
    // Exec line), so the kernel's link is asked first.
    static std::filesystem::path RunningExecutable(const char* argv0);

private:
    void LogMissingOnce(std::string_view path) const;
    std::vector<std::filesystem::path> m_Roots;
    mutable std::mutex m_MissingMutex;
    mutable std::set<std::string, std::less<>> m_Missing;
};

// Reads a whole file; nullopt when it cannot be opened or read.
std::optional<std::string> ReadTextFile(const std::filesystem::path& file);

}  // namespace mg
