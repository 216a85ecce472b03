#pragma once
// Whole-file reads and crash-safe replacement of small files (saves, caches), through a FileLayer.
//
// ReplaceFileAtomically never leaves the target missing or half written: the bytes go to
// "<target>.tmp" (its folder made if missing), which is flushed; one swap of names puts it in place
// of the target and leaves the previous target under "<target>.tmp", which then replaces the older
// backup; last the folder is flushed. Where the file system cannot swap names, a second name of the
// current target is staged as "<backup>.tmp" (a copy where it has no links either), the temporary
// file is renamed over the target, and only then does the staged name replace the older backup. A
// kill at any instant leaves the old or the new target, and a backup that is never newer than the
// target's previous contents.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace mg {

class FileLayer;

enum class FileReadStatus {
    Ok,
    Missing,  // nothing at that path
    Failed,   // something is there but cannot be a file of ours: not a regular file, a link to
              // nothing, too large
    IoError,  // the system could not read it (an I/O error, no permission): the file may be fine
};

// Reads the whole file into out; the reason is in `error` for Failed and IoError. Never blocks on a
// FIFO or a device.
FileReadStatus ReadFileBytes(FileLayer& files, const std::filesystem::path& file, std::vector<uint8_t>& out,
                             std::string& error, size_t maxBytes = size_t{64} << 20);

// Replaces target's contents with bytes; when backup is not empty, the previous target (if any)
// becomes backup. True once the new bytes are in place: a backup that could not be kept or a folder
// that could not be flushed afterwards is logged, not a failure. False (with the reason) leaves target
// and backup as they were.
bool ReplaceFileAtomically(FileLayer& files, const std::filesystem::path& target, std::span<const uint8_t> bytes,
                           const std::filesystem::path& backup, std::string& error);

// Renames file to "<file><suffix>", or "<file><suffix>-2", "-3", ... so that nothing existing is
// overwritten; movedTo receives the new path.
bool MoveFileAside(FileLayer& files, const std::filesystem::path& file, std::string_view suffix,
                   std::filesystem::path& movedTo, std::string& error);

// True when something exists at path (a broken link counts: it still names a file we must not lose).
bool PathExists(FileLayer& files, const std::filesystem::path& path);

}  // namespace mg
