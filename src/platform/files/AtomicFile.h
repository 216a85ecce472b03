#pragma once
// Whole-file reads and crash-safe replacement of small files (saves, settings).
//
// ReplaceFileAtomically never leaves the target missing or half written: the bytes go to
// "<target>.tmp", which is flushed; the current target is kept as the backup (a hard link, or a flushed
// copy where links are not supported, renamed into place); then the temporary file is renamed over
// the target and the folder is flushed. A kill at any instant leaves the old or the new target.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace mg {

enum class FileReadStatus { Ok, Missing, Failed };

// Reads the whole file into out. Failed (with the reason) on an I/O error or a file over maxBytes.
FileReadStatus ReadFileBytes(const std::filesystem::path& file, std::vector<uint8_t>& out, std::string& error,
                             size_t maxBytes = size_t{64} << 20);

// Replaces target's contents with bytes; when backup is not empty, the previous target (if any)
// becomes backup. On failure returns false with the reason and leaves target and backup as they were.
bool ReplaceFileAtomically(const std::filesystem::path& target, std::span<const uint8_t> bytes,
                           const std::filesystem::path& backup, std::string& error);

// Renames file to "<file><suffix>", or "<file><suffix>-2", "-3", ... so that nothing existing is
// overwritten; movedTo receives the new path.
bool MoveFileAside(const std::filesystem::path& file, std::string_view suffix, std::filesystem::path& movedTo,
                   std::string& error);

// True when something exists at path (a broken link counts: it still names a file we must not lose).
bool PathExists(const std::filesystem::path& path);

}  // namespace mg
