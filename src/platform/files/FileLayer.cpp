/*
 * Forwards each operation to its system call unchanged, without retrying, so interrupted calls and
 * short writes are left to callers such as WriteAll.
 */
#include "platform/files/FileLayer.h"

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mg {

int FileLayer::Open(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }
ssize_t FileLayer::Read(int fd, void* buffer, size_t size) { return ::read(fd, buffer, size); }
ssize_t FileLayer::Write(int fd, const void* buffer, size_t size) { return ::write(fd, buffer, size); }
int FileLayer::Fsync(int fd) { return ::fsync(fd); }
int FileLayer::Close(int fd) { return ::close(fd); }
int FileLayer::Fstat(int fd, struct stat* st) { return ::fstat(fd, st); }
int FileLayer::Lstat(const char* path, struct stat* st) { return ::lstat(path, st); }
int FileLayer::Rename(const char* from, const char* to) { return ::rename(from, to); }
int FileLayer::Link(const char* from, const char* to) { return ::link(from, to); }
int FileLayer::Unlink(const char* path) { return ::unlink(path); }
// Both names must exist, otherwise it fails with ENOENT, which PutInPlace reads as "no previous
// file". AT_FDCWD resolves relative paths against the working directory, as the other calls do.
int FileLayer::Exchange(const char* a, const char* b) { return ::renameat2(AT_FDCWD, a, AT_FDCWD, b, RENAME_EXCHANGE); }
int FileLayer::Mkdir(const char* path, mode_t mode) { return ::mkdir(path, mode); }

}  // namespace mg
