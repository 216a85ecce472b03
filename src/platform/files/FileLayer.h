#pragma once
// The system calls behind every file the game keeps (saves, caches). The base class is the system's
// own layer and holds no state; the program installs one in the registry for the data folder. A test
// derives from it to fail chosen steps (an I/O error, a full disk, a short write, a crash), so every
// failure path of a save can be met on a real folder.
//
// Each operation returns what its system call returns: -1 with errno set on failure.
#include <cstddef>
#include <sys/stat.h>
#include <sys/types.h>

namespace mg {

class FileLayer {
public:
    virtual ~FileLayer() = default;

    virtual int Open(const char* path, int flags, mode_t mode = 0);
    virtual ssize_t Read(int fd, void* buffer, size_t size);
    virtual ssize_t Write(int fd, const void* buffer, size_t size);
    virtual int Fsync(int fd);
    virtual int Close(int fd);
    virtual int Fstat(int fd, struct stat* st);
    virtual int Lstat(const char* path, struct stat* st);
    virtual int Rename(const char* from, const char* to);
    virtual int Link(const char* from, const char* to);
    virtual int Unlink(const char* path);
    // Swaps two names in one step (renameat2 with RENAME_EXCHANGE); EINVAL where the file system
    // cannot.
    virtual int Exchange(const char* a, const char* b);
    virtual int Mkdir(const char* path, mode_t mode);
};

}  // namespace mg
