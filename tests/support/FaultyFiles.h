#pragma once
// A file layer for tests that fails chosen steps of the real file operations: an error on a given call
// (EIO, ENOSPC...), every write cut short, or the process ending (a crash) just before a given call.
// Every call is a numbered step and is recorded, so a test can first walk a clean run and then fault
// each of its steps in turn.
#include "platform/files/FileLayer.h"

#include <cerrno>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace mgtest {

class FaultyFiles : public mg::FileLayer {
public:
    static constexpr int CRASH_EXIT = 86;

    // Step n (counted from 1 over every call) fails with err; 0 disarms.
    void FailStep(int nStep, int err)
    {
        m_nFailStep = nStep;
        m_nFailErr = err;
    }
    // Calls whose name is `op` ("write", "open", "read", "rename"...) fail with err: the next nTimes
    // of them, or every one until Heal().
    void FailEvery(std::string op, int err, int nTimes = -1)
    {
        m_strFailOp = std::move(op);
        m_nFailOpErr = err;
        m_nFailOpLeft = nTimes;
    }
    void Heal()
    {
        m_strFailOp.clear();
        m_nFailStep = 0;
    }
    // A file system without the call `op` ("exchange", "link"): every one fails with err (EINVAL,
    // EPERM), as such a system answers. Such calls still count as steps.
    void Lacks(std::string op, int err) { m_Lacking.emplace_back(std::move(op), err); }
    // The process ends with CRASH_EXIT just before step n, as a kill would leave it.
    void CrashBeforeStep(int nStep) { m_nCrashStep = nStep; }
    // Writes take at most half of what is asked (at least one byte).
    void ShortWrites(bool bShort) { m_bShortWrites = bShort; }

    int Steps() const { return m_nStep; }
    // "open mg.bin.tmp", "write", "rename mg.bin.tmp mg.bin", ... one per step.
    const std::vector<std::string>& Log() const { return m_Log; }

    int Open(const char* path, int flags, mode_t mode) override
    {
        return Step("open " + Name(path)) ? mg::FileLayer::Open(path, flags, mode) : -1;
    }
    ssize_t Read(int fd, void* buffer, size_t size) override
    {
        return Step("read") ? mg::FileLayer::Read(fd, buffer, size) : -1;
    }
    ssize_t Write(int fd, const void* buffer, size_t size) override
    {
        if (!Step("write"))
            return -1;
        return mg::FileLayer::Write(fd, buffer, m_bShortWrites && size > 1 ? size / 2 : size);
    }
    int Fsync(int fd) override { return Step("fsync") ? mg::FileLayer::Fsync(fd) : -1; }
    int Close(int fd) override
    {
        if (Step("close"))
            return mg::FileLayer::Close(fd);
        mg::FileLayer::Close(fd);  // a failed close still releases the descriptor
        return -1;
    }
    int Fstat(int fd, struct stat* st) override { return Step("fstat") ? mg::FileLayer::Fstat(fd, st) : -1; }
    int Lstat(const char* path, struct stat* st) override
    {
        return Step("lstat " + Name(path)) ? mg::FileLayer::Lstat(path, st) : -1;
    }
    int Rename(const char* from, const char* to) override
    {
        return Step("rename " + Name(from) + " " + Name(to)) ? mg::FileLayer::Rename(from, to) : -1;
    }
    int Link(const char* from, const char* to) override
    {
        return Step("link " + Name(from) + " " + Name(to)) ? mg::FileLayer::Link(from, to) : -1;
    }
    int Unlink(const char* path) override { return Step("unlink " + Name(path)) ? mg::FileLayer::Unlink(path) : -1; }
    int Exchange(const char* a, const char* b) override
    {
        return Step("exchange " + Name(a) + " " + Name(b)) ? mg::FileLayer::Exchange(a, b) : -1;
    }
    int Mkdir(const char* path, mode_t mode) override
    {
        return Step("mkdir " + Name(path)) ? mg::FileLayer::Mkdir(path, mode) : -1;
    }

private:
    static std::string Name(const char* path) { return std::filesystem::path(path).filename().string(); }

    // False (errno set) when this step is to fail.
    bool Step(std::string what)
    {
        ++m_nStep;
        if (m_nStep == m_nCrashStep)
            _exit(CRASH_EXIT);
        const std::string op = what.substr(0, what.find(' '));
        m_Log.push_back(std::move(what));
        if (m_nStep == m_nFailStep) {
            errno = m_nFailErr;
            return false;
        }
        for (const auto& [lacking, err] : m_Lacking)
            if (op == lacking) {
                errno = err;
                return false;
            }
        if (!m_strFailOp.empty() && op == m_strFailOp && m_nFailOpLeft != 0) {
            if (m_nFailOpLeft > 0)
                --m_nFailOpLeft;
            errno = m_nFailOpErr;
            return false;
        }
        return true;
    }

    int m_nStep = 0;
    int m_nFailStep = 0, m_nFailErr = 0;
    int m_nCrashStep = 0;
    std::string m_strFailOp;
    int m_nFailOpErr = 0;
    int m_nFailOpLeft = -1;
    bool m_bShortWrites = false;
    std::vector<std::pair<std::string, int>> m_Lacking;
    std::vector<std::string> m_Log;
};

}  // namespace mgtest
