#include "platform/files/AtomicFile.h"

#include "platform/engine/Log.h"
#include "platform/files/FileLayer.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>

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
    Fd(FileLayer& files, int fd) : m_Files(files), m_Fd(fd) {}
    ~Fd()
    {
        if (m_Fd >= 0)
            m_Files.Close(m_Fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int Get() const { return m_Fd; }
    bool Valid() const { return m_Fd >= 0; }
    int Close()
    {
        const int rc = m_Files.Close(m_Fd);
        m_Fd = -1;
        return rc;
    }

private:
    FileLayer& m_Files;
    int m_Fd;
};

bool WriteAll(FileLayer& files, int fd, std::span<const uint8_t> bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = files.Write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0) {  // no progress and no error: the disk takes nothing more
            errno = ENOSPC;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// Makes folder and any missing folders above it.
bool MakeFolders(FileLayer& files, const fs::path& folder)
{
    if (files.Mkdir(folder.c_str(), 0777) == 0 || errno == EEXIST)
        return true;
    const fs::path parent = folder.parent_path();
    if (errno != ENOENT || parent.empty() || parent == folder || !MakeFolders(files, parent))
        return false;
    return files.Mkdir(folder.c_str(), 0777) == 0 || errno == EEXIST;
}

// Writes a new file (truncating a stale one) and flushes it to the disk. A missing folder is made
// then, not looked for on every save.
bool WriteFlushed(FileLayer& files, const fs::path& file, std::span<const uint8_t> bytes, std::string& error)
{
    constexpr int kFlags = O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC;
    int raw = files.Open(file.c_str(), kFlags, 0600);
    if (raw < 0 && errno == ENOENT && file.has_parent_path() && MakeFolders(files, file.parent_path()))
        raw = files.Open(file.c_str(), kFlags, 0600);
    Fd fd(files, raw);
    if (!fd.Valid()) {
        error = Reason("cannot create", file, errno);
        return false;
    }
    if (!WriteAll(files, fd.Get(), bytes)) {
        error = Reason("cannot write", file, errno);
        return false;
    }
    if (files.Fsync(fd.Get()) != 0) {
        error = Reason("cannot flush", file, errno);
        return false;
    }
    if (fd.Close() != 0) {
        error = Reason("cannot close", file, errno);
        return false;
    }
    return true;
}

bool SyncFolder(FileLayer& files, const fs::path& folder, std::string& error)
{
    const fs::path path = folder.empty() ? fs::path(".") : folder;
    Fd fd(files, files.Open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.Valid()) {
        error = Reason("cannot open folder", path, errno);
        return false;
    }
    // Some file systems cannot flush a folder; the rename has happened all the same.
    if (files.Fsync(fd.Get()) != 0 && errno != EINVAL && errno != EROFS) {
        error = Reason("cannot flush folder", path, errno);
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

bool ExchangeUnsupported(int err) { return err == EINVAL || err == ENOSYS || err == ENOTSUP || err == EOPNOTSUPP; }

// Where names cannot be swapped: staging becomes a second name (or a flushed copy) of target.
bool StageBackup(FileLayer& files, const fs::path& target, const fs::path& staging, std::string& error)
{
    files.Unlink(staging.c_str());
    if (files.Link(target.c_str(), staging.c_str()) == 0)
        return true;
    const int err = errno;
    if (!LinkUnsupported(err)) {
        error = Reason("cannot link backup", staging, err);
        return false;
    }
    std::vector<uint8_t> old;
    if (ReadFileBytes(files, target, old, error, SIZE_MAX) != FileReadStatus::Ok)
        return false;
    if (!WriteFlushed(files, staging, old, error)) {
        files.Unlink(staging.c_str());
        return false;
    }
    return true;
}

// Puts temp in target's place. When a backup is wanted, `previous` then names where the replaced
// file lies, to become the backup (empty when there was none).
bool PutInPlace(FileLayer& files, const fs::path& temp, const fs::path& target, const fs::path& backup,
                fs::path& previous, std::string& error)
{
    previous.clear();
    if (!backup.empty()) {
        // One swap puts the new file in place and leaves the previous one under the temporary name.
        if (files.Exchange(temp.c_str(), target.c_str()) == 0) {
            previous = temp;
            return true;
        }
        const int err = errno;  // ENOENT: there is no previous file
        if (err != ENOENT && !ExchangeUnsupported(err)) {
            error = Reason("cannot swap in", target, err);
            return false;
        }
        if (err != ENOENT && PathExists(files, target)) {
            previous = backup;
            previous += ".tmp";
            if (!StageBackup(files, target, previous, error))
                return false;
        }
    }
    if (files.Rename(temp.c_str(), target.c_str()) != 0) {
        error = Reason("cannot rename over", target, errno);
        if (!previous.empty())
            files.Unlink(previous.c_str());
        return false;
    }
    return true;
}

}  // namespace

bool PathExists(FileLayer& files, const fs::path& path)
{
    struct stat st {};
    return files.Lstat(path.c_str(), &st) == 0;
}

FileReadStatus ReadFileBytes(FileLayer& files, const fs::path& file, std::vector<uint8_t>& out, std::string& error,
                             size_t maxBytes)
{
    out.clear();
    // Non-blocking, so a FIFO or a device under the name cannot hang us before the check below.
    Fd fd(files, files.Open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (!fd.Valid()) {
        const int err = errno;
        struct stat st {};
        if (err == ENOENT && files.Lstat(file.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
            error = file.string() + " is a link to a file that does not exist";
            return FileReadStatus::Failed;
        }
        if (err == ENOENT)
            return FileReadStatus::Missing;
        error = Reason("cannot open", file, err);
        return err == ELOOP || err == ENOTDIR ? FileReadStatus::Failed : FileReadStatus::IoError;
    }
    struct stat st {};
    if (files.Fstat(fd.Get(), &st) != 0) {
        error = Reason("cannot inspect", file, errno);
        return FileReadStatus::IoError;
    }
    if (!S_ISREG(st.st_mode)) {
        error = "not a regular file: " + file.string();
        return FileReadStatus::Failed;
    }
    if (static_cast<uint64_t>(st.st_size) > maxBytes) {
        error = file.string() + " is too large (" + std::to_string(st.st_size) + " bytes)";
        return FileReadStatus::Failed;
    }
    // One byte more than the size, so a file that grew meanwhile is read to its end.
    out.resize(static_cast<size_t>(st.st_size) + 1);
    size_t done = 0;
    for (;;) {
        if (done == out.size()) {
            if (done > maxBytes)
                break;
            out.resize(done + std::max<size_t>(done, 4096));
        }
        const ssize_t n = files.Read(fd.Get(), out.data() + done, out.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            error = Reason("cannot read", file, errno);
            out.clear();
            return FileReadStatus::IoError;
        }
        if (n == 0)
            break;
        done += static_cast<size_t>(n);
    }
    if (done > maxBytes) {
        error = file.string() + " is too large";
        out.clear();
        return FileReadStatus::Failed;
    }
    out.resize(done);
    return FileReadStatus::Ok;
}

bool ReplaceFileAtomically(FileLayer& files, const fs::path& target, std::span<const uint8_t> bytes,
                           const fs::path& backup, std::string& error)
{
    fs::path temp = target;
    temp += ".tmp";
    if (!WriteFlushed(files, temp, bytes, error)) {
        files.Unlink(temp.c_str());
        return false;
    }
    fs::path previous;
    if (!PutInPlace(files, temp, target, backup, previous, error)) {
        files.Unlink(temp.c_str());
        return false;
    }
    // The new bytes are in place: from here on nothing is a failure of the replacement.
    if (!previous.empty() && files.Rename(previous.c_str(), backup.c_str()) != 0) {
        LogWarn("files: ", target.string(), " is written, but the previous one could not be kept as ", backup.string(),
                ": ", std::strerror(errno));
        files.Unlink(previous.c_str());
    }
    std::string syncError;
    if (!SyncFolder(files, target.parent_path(), syncError))
        LogWarn("files: ", target.string(), " is written, but its folder could not be flushed: ", syncError);
    return true;
}

bool MoveFileAside(FileLayer& files, const fs::path& file, std::string_view suffix, fs::path& movedTo,
                   std::string& error)
{
    for (int n = 1; n <= 1000; ++n) {
        fs::path candidate = file;
        candidate += std::string(suffix);
        if (n > 1)
            candidate += "-" + std::to_string(n);
        // link() refuses an existing name, so nothing is ever overwritten.
        if (files.Link(file.c_str(), candidate.c_str()) == 0) {
            if (files.Unlink(file.c_str()) != 0) {
                error = Reason("cannot remove", file, errno);
                files.Unlink(candidate.c_str());
                return false;
            }
        } else if (errno == EEXIST) {
            continue;
        } else if (LinkUnsupported(errno)) {
            if (PathExists(files, candidate))
                continue;
            if (files.Rename(file.c_str(), candidate.c_str()) != 0) {
                error = Reason("cannot move aside", file, errno);
                return false;
            }
        } else {
            error = Reason("cannot move aside", file, errno);
            return false;
        }
        movedTo = candidate;
        std::string syncError;
        if (!SyncFolder(files, file.parent_path(), syncError))
            LogWarn("files: moved ", file.string(), " aside, but its folder could not be flushed: ", syncError);
        return true;
    }
    error = "no free name to move " + file.string() + " aside";
    return false;
}

}  // namespace mg
