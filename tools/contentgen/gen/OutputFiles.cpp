/*
 * Compares new bytes with the file on disk and replaces it only when they differ. Images and
 * meshes are first encoded to bytes, then take the same path through Write. Counters record the
 * outcome, and a failure flag, once set, stays set.
 */
#include "tools/contentgen/gen/OutputFiles.h"

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/render/MeshFile.h"

#include <atomic>
#include <fstream>
#include <system_error>
#include <unistd.h>

namespace mg::content {

std::string EncodePng(const Image& image)
{
    if (image.Empty())
        return {};
    // The platform's encoder writes files: go through a private temporary one.
    static std::atomic<int> serial{0};
    std::error_code ec;
    // Process id and serial number keep parallel runs and threads from sharing a file.
    const std::filesystem::path temp =
        std::filesystem::temp_directory_path(ec) /
        ("mg-contentgen-" + std::to_string(::getpid()) + "-" + std::to_string(serial.fetch_add(1)) + ".png");
    if (ec || !SavePng(temp, image))
        return {};
    // A failed read yields empty bytes, which WritePng reports as an encoding failure.
    std::string bytes = ReadTextFile(temp).value_or(std::string());
    std::filesystem::remove(temp, ec);
    return bytes;
}

bool OutputFiles::Write(std::string_view relative, std::string_view bytes)
{
    const std::filesystem::path file = PathOf(relative);
    if (const std::optional<std::string> old = ReadTextFile(file); old && *old == bytes) {
        ++m_Unchanged;
        return true;
    }
    std::error_code ec;
    // The error is not checked here: a missing directory makes the open below fail.
    std::filesystem::create_directories(file.parent_path(), ec);
    const std::filesystem::path temp = file.string() + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
        // Pushes buffered bytes out so that a full disk shows in the check below.
        out.flush();
        if (!out) {
            LogError("contentgen: cannot write ", file.string());
            m_Failed = true;
            return false;
        }
    }
    // The stream is closed by now, and the temporary file sits beside its target, so the rename
    // stays within one directory.
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        LogError("contentgen: cannot replace ", file.string(), ": ", ec.message());
        m_Failed = true;
        return false;
    }
    ++m_Written;
    return true;
}

bool OutputFiles::WritePng(std::string_view relative, const Image& image)
{
    const std::string bytes = EncodePng(image);
    if (bytes.empty()) {
        LogError("contentgen: cannot encode ", relative);
        m_Failed = true;
        return false;
    }
    return Write(relative, bytes);
}

bool OutputFiles::WriteMesh(std::string_view relative, const MeshData& mesh)
{
    return Write(relative, EncodeMesh(mesh));
}

}  // namespace mg::content
