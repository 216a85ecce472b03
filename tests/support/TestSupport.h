#pragma once
// Small helpers for tests that touch files or run the project's programs.
#include <filesystem>
#include <string>
#include <vector>

namespace mgtest {

// A fresh folder under the system temp folder, removed with everything in it when this goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return m_Path; }
    std::filesystem::path operator/(const std::string& name) const { return m_Path / name; }

private:
    std::filesystem::path m_Path;
};

struct ProcessResult {
    int m_nExitCode = -1;  // -1 when it did not exit normally
    std::string m_strOut;
    std::string m_strErr;
};

// Runs `program` with `args` (no shell), with `env` entries ("NAME=value") added to the environment,
// waits for it and collects its output.
ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::vector<std::string>& env = {});
// build/bin/<name>
std::string ProgramPath(const std::string& name);
std::string ReadFile(const std::filesystem::path& file);
void WriteFile(const std::filesystem::path& file, const std::string& text);

}  // namespace mgtest
