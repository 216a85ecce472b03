/*
 * Reads whole files and swaps in new contents through POSIX calls, with Fd closing descriptors on
 * early returns. A replacement keeps a fixed order: the new bytes are written and fsynced under a
 * temporary name, the current target gains a second name as the backup, rename switches the
 * target, and the folder is flushed last. Renaming before the fsync could leave the target naming
 * data that never reached the disk. Temporary names derive from the path alone, so replacements of
 * one target must not overlap.
 */
#include "platform/files/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mg {
namespace {

namespace fs = std::filesystem;

std::string Reason(const char* what, const fs::path& path, int err)
{
    return std::string(what) + " " + path.string() + ": " + std::strerror(err);
}

// Closes on scope exit; Close() reports the close error, which matters after writing.
class Fd {
public:
    explicit Fd(int fd) : m_Fd(fd) {}
    ~Fd()
    {
        if (m_Fd >= 0)
            ::close(m_Fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int Get() const { return m_Fd; }
    bool Valid() const { return m_Fd >= 0; }
    // The descriptor is forgotten even when close fails: Linux releases the number anyway, and a
    // second close from the destructor could hit a descriptor opened since.
    int Close()
    {
        int rc = ::close(m_Fd);
        m_Fd = -1;
        return rc;
    }

private:
    int m_Fd;
};

// A write may take fewer bytes than offered, so each pass continues at done: if 4096 of 10000
// bytes go out, the next call offers the remaining 5904.
bool WriteAll(int fd, std::span<const uint8_t> bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// Writes a new file (truncating a stale one) and flushes it to the disk.
bool WriteFlushed(const fs::path& file, std::span<const uint8_t> bytes, std::string& error)
{
    Fd fd(::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
    if (!fd.Valid()) {
        error = Reason("cannot create", file, errno);
        return false;
    }
    if (!WriteAll(fd.Get(), bytes) || ::fsync(fd.Get()) != 0) {
        error = Reason("cannot write", file, errno);
        return false;
    }
    if (fd.Close() != 0) {
        error = Reason("cannot close", file, errno);
        return false;
    }
    return true;
}

bool SyncFolder(const fs::path& folder, std::string& error)
{
    // A bare file name has an empty parent path, which means the current folder here.
    Fd fd(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.Valid()) {
        error = Reason("cannot open folder", folder, errno);
        return false;
    }
    // Some file systems cannot flush a folder; the rename has happened all the same.
    if (::fsync(fd.Get()) != 0 && errno != EINVAL && errno != EROFS) {
        error = Reason("cannot flush folder", folder, errno);
        return false;
    }
    return true;
}

// Errors that mean a hard link cannot be made here, as opposed to other failures; KeepAsBackup
// then copies and MoveFileAside renames.
bool LinkUnsupported(int err)
{
    return err == EPERM || err == EXDEV || err == ENOTSUP || err == EOPNOTSUPP || err == EMLINK || err == ENOSYS;
}

// backup becomes a second name (or a copy) of target, atomically replacing any previous backup.
bool KeepAsBackup(const fs::path& target, const fs::path& backup, std::string& error)
{
    // link() will not replace an existing name, so the link is made under a cleared staging name
    // and renamed over the old backup, which stays intact until then.
    fs::path staging = backup;
    staging += ".tmp";
    ::unlink(staging.c_str());
    if (::link(target.c_str(), staging.c_str()) != 0) {
        const int err = errno;
        if (!LinkUnsupported(err)) {
            error = Reason("cannot link backup", staging, err);
            return false;
        }
        std::vector<uint8_t> old;
        if (ReadFileBytes(target, old, error, SIZE_MAX) != FileReadStatus::Ok)
            return false;
        if (!WriteFlushed(staging, old, error)) {
            ::unlink(staging.c_str());
            return false;
        }
    }
    if (::rename(staging.c_str(), backup.c_str()) != 0) {
        error = Reason("cannot rename backup", backup, errno);
        ::unlink(staging.c_str());
        return false;
    }
    return true;
}

}  // namespace

bool PathExists(const fs::path& path)
{
    struct stat st{};
    return ::lstat(path.c_str(), &st) == 0;
}

// Only ENOENT gives Missing, and it sets no error text; on any failure out is left empty.
FileReadStatus ReadFileBytes(const fs::path& file, std::vector<uint8_t>& out, std::string& error, size_t maxBytes)
{
    out.clear();
    Fd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.Valid()) {
        if (errno == ENOENT)
            return FileReadStatus::Missing;
        error = Reason("cannot open", file, errno);
        return FileReadStatus::Failed;
    }
    struct stat st{};
    if (::fstat(fd.Get(), &st) != 0) {
        error = Reason("cannot inspect", file, errno);
        return FileReadStatus::Failed;
    }
    if (!S_ISREG(st.st_mode)) {
        error = "not a regular file: " + file.string();
        return FileReadStatus::Failed;
    }
    if (static_cast<uint64_t>(st.st_size) > maxBytes) {
        error = file.string() + " is too large (" + std::to_string(st.st_size) + " bytes)";
        return FileReadStatus::Failed;
    }
    out.reserve(static_cast<size_t>(st.st_size));
    uint8_t buffer[16384];
    for (;;) {
        ssize_t n = ::read(fd.Get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            error = Reason("cannot read", file, errno);
            out.clear();
            return FileReadStatus::Failed;
        }
        if (n == 0)
            break;
        // The size from fstat is only a first check: the file may grow while it is read, so the
        // limit is applied again to the bytes received.
        if (out.size() + static_cast<size_t>(n) > maxBytes) {
            error = file.string() + " is too large";
            out.clear();
            return FileReadStatus::Failed;
        }
        out.insert(out.end(), buffer, buffer + n);
    }
    return FileReadStatus::Ok;
}

bool ReplaceFileAtomically(const fs::path& target, std::span<const uint8_t> bytes, const fs::path& backup,
                           std::string& error)
{
    // The temporary file sits beside the target because rename cannot cross file systems.
    fs::path temp = target;
    temp += ".tmp";
    if (!WriteFlushed(temp, bytes, error)) {
        ::unlink(temp.c_str());
        return false;
    }
    // This must precede the rename, after which the old contents would have no name left to link.
    // A first write has no target and skips it.
    if (!backup.empty() && PathExists(target) && !KeepAsBackup(target, backup, error)) {
        ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        error = Reason("cannot rename over", target, errno);
        ::unlink(temp.c_str());
        return false;
    }
    return SyncFolder(target.parent_path(), error);
}

bool MoveFileAside(const fs::path& file, std::string_view suffix, fs::path& movedTo, std::string& error)
{
    // With the suffix .bad, a.sav is tried as a.sav.bad, then a.sav.bad-2, up to a.sav.bad-1000.
    for (int n = 1; n <= 1000; ++n) {
        fs::path candidate = file;
        candidate += std::string(suffix);
        if (n > 1)
            candidate += "-" + std::to_string(n);
        // link() refuses an existing name, so nothing is ever overwritten.
        if (::link(file.c_str(), candidate.c_str()) == 0) {
            // Both names now refer to the same file; if the old one cannot be removed, the new one
            // is taken back.
            if (::unlink(file.c_str()) != 0) {
                error = Reason("cannot remove", file, errno);
                ::unlink(candidate.c_str());
                return false;
            }
        } else if (errno == EEXIST) {
            continue;
        } else if (LinkUnsupported(errno)) {
            if (PathExists(candidate))
                continue;
            if (::rename(file.c_str(), candidate.c_str()) != 0) {
                error = Reason("cannot move aside", file, errno);
                return false;
            }
        } else {
            error = Reason("cannot move aside", file, errno);
            return false;
        }
        movedTo = candidate;
        // The move has already happened, so a failed folder flush does not turn it into a failure.
        std::string syncError;
        SyncFolder(file.parent_path(), syncError);
        return true;
    }
    error = "no free name to move " + file.string() + " aside";
    return false;
}

}  // namespace mg
