#pragma once
// Writing generated files so that a rebuild that makes the same bytes leaves the file alone: its time
// stamp stays, and whatever depends on it is not rebuilt.
#include "platform/render/Image.h"
#include "platform/render/Mesh.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace mg::content {

class OutputFiles {
public:
    explicit OutputFiles(std::filesystem::path root) : m_Root(std::move(root)) {}

    const std::filesystem::path& Root() const { return m_Root; }
    std::filesystem::path PathOf(std::string_view relative) const { return m_Root / std::filesystem::path(relative); }

    // False (logged) when the file cannot be written.
    bool Write(std::string_view relative, std::string_view bytes);
    bool WritePng(std::string_view relative, const Image& image);
    bool WriteMesh(std::string_view relative, const MeshData& mesh);

    int Written() const { return m_Written; }
    int Unchanged() const { return m_Unchanged; }
    bool Failed() const { return m_Failed; }

private:
    std::filesystem::path m_Root;
    int m_Written = 0, m_Unchanged = 0;
    bool m_Failed = false;
};

// PNG bytes of an image; empty when encoding fails.
std::string EncodePng(const Image& image);

}  // namespace mg::content
