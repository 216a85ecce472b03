#include "platform/files/AtomicFile.h"
#include "tests/support/FaultyFiles.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using mgtest::FaultyFiles;

namespace {

const std::string kOlder = "older save", kOld = "old save", kNew = "the new save, longer than the old one";

// A folder holding "save" (the old bytes) and "save.bak" (the older ones), as after two saves.
struct Saves {
    mgtest::TempDir folder;
    fs::path target = folder / "save";
    fs::path backup = folder / "save.bak";

    Saves()
    {
        mgtest::WriteFile(target, kOld);
        mgtest::WriteFile(backup, kOlder);
    }
    bool Replace(mg::FileLayer& files, std::string& error)
    {
        const auto* data = reinterpret_cast<const uint8_t*>(kNew.data());
        return mg::ReplaceFileAtomically(files, target, std::span<const uint8_t>(data, kNew.size()), backup, error);
    }
    std::string Target() const { return mgtest::ReadFile(target); }
    std::string Backup() const { return mgtest::ReadFile(backup); }
};

// The steps of one clean replacement.
std::vector<std::string> CleanRun()
{
    Saves saves;
    FaultyFiles files;
    std::string error;
    EXPECT_TRUE(saves.Replace(files, error)) << error;
    EXPECT_EQ(saves.Target(), kNew);
    EXPECT_EQ(saves.Backup(), kOld);
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(saves.folder.Path()))
        left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"save", "save.bak"})) << "nothing temporary is left";
    return files.Log();
}

}  // namespace

TEST(AtomicFile, AFaultAtAnyStepLeavesTheOldOrTheNewAndSaysWhich)
{
    const std::vector<std::string> steps = CleanRun();
    ASSERT_GE(steps.size(), 8u);
    for (const int err : {EIO, ENOSPC, EROFS}) {
        for (size_t k = 1; k <= steps.size(); ++k) {
            SCOPED_TRACE("errno " + std::to_string(err) + " at step " + std::to_string(k) + ": " + steps[k - 1]);
            Saves saves;
            FaultyFiles files;
            files.FailStep(static_cast<int>(k), err);
            std::string error;
            const bool ok = saves.Replace(files, error);
            const std::string target = saves.Target(), backup = saves.Backup();
            ASSERT_TRUE(target == kOld || target == kNew) << target;
            EXPECT_EQ(ok, target == kNew) << "reported " << ok << " (" << error << ")";
            if (ok) {
                EXPECT_TRUE(backup == kOld || backup == kOlder) << backup;
            } else {
                EXPECT_EQ(backup, kOlder) << "a failed replacement keeps the older backup";
                EXPECT_FALSE(error.empty());
            }
        }
    }
}

TEST(AtomicFile, TheFolderFlushOrTheBackupFailingAfterTheRenameIsStillASave)
{
    const std::vector<std::string> steps = CleanRun();
    const auto at = [&](std::string_view prefix) {
        for (size_t k = steps.size(); k-- > 0;)
            if (steps[k].starts_with(prefix))
                return static_cast<int>(k + 1);
        return 0;
    };
    struct Case {
        const char* step;
        const char* backup;
    };
    for (const Case c : {Case{"fsync", kOld.c_str()}, Case{"rename save.bak.tmp save.bak", kOlder.c_str()}}) {
        SCOPED_TRACE(c.step);
        Saves saves;
        FaultyFiles files;
        files.FailStep(at(c.step), EIO);
        std::string error;
        EXPECT_TRUE(saves.Replace(files, error)) << error;
        EXPECT_EQ(saves.Target(), kNew);
        EXPECT_EQ(saves.Backup(), c.backup);
    }
    // A failed final rename: nothing moved, the older backup is still there.
    Saves saves;
    FaultyFiles files;
    files.FailStep(at("rename save.tmp save"), EIO);
    std::string error;
    EXPECT_FALSE(saves.Replace(files, error));
    EXPECT_NE(error.find("cannot rename over"), std::string::npos) << error;
    EXPECT_EQ(saves.Target(), kOld);
    EXPECT_EQ(saves.Backup(), kOlder);
}

TEST(AtomicFile, ACrashBeforeAnyStepLeavesTheOldOrTheNew)
{
    const size_t steps = CleanRun().size();
    for (size_t k = 1; k <= steps + 1; ++k) {
        SCOPED_TRACE("crash before step " + std::to_string(k));
        Saves saves;
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            FaultyFiles files;
            files.CrashBeforeStep(static_cast<int>(k));
            std::string error;
            saves.Replace(files, error);
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), k <= steps ? FaultyFiles::CRASH_EXIT : 0);
        const std::string target = saves.Target(), backup = saves.Backup();
        ASSERT_TRUE(target == kOld || target == kNew) << target;
        if (target == kOld) {
            EXPECT_EQ(backup, kOlder);
        } else {
            EXPECT_TRUE(backup == kOld || backup == kOlder) << backup;
        }
    }
}

TEST(AtomicFile, ShortWritesAndAFullDiskAreTold)
{
    {
        Saves saves;
        FaultyFiles files;
        files.ShortWrites(true);
        std::string error;
        EXPECT_TRUE(saves.Replace(files, error)) << error;
        EXPECT_EQ(saves.Target(), kNew);
        EXPECT_EQ(saves.Backup(), kOld);
    }
    Saves saves;
    FaultyFiles files;
    files.ShortWrites(true);
    files.FailEvery("write", ENOSPC);
    std::string error;
    EXPECT_FALSE(saves.Replace(files, error));
    EXPECT_NE(error.find("No space left"), std::string::npos) << error;
    EXPECT_EQ(saves.Target(), kOld);
    EXPECT_EQ(saves.Backup(), kOlder);
    EXPECT_FALSE(fs::exists(saves.folder / "save.tmp"));
}

TEST(AtomicFile, ReadingTellsMissingDamagedAndIoErrorApart)
{
    mgtest::TempDir folder;
    mgtest::WriteFile(folder / "good", "bytes");
    fs::create_symlink(folder / "gone", folder / "dangling");
    ASSERT_EQ(mkfifo((folder / "fifo").c_str(), 0600), 0);
    fs::create_directory(folder / "dir");
    struct Case {
        const char* name;
        const char* failOp;  // a call that fails with EIO; null for none
        mg::FileReadStatus status;
        const char* reason;
    };
    const Case cases[] = {
        {"good", nullptr, mg::FileReadStatus::Ok, ""},
        {"absent", nullptr, mg::FileReadStatus::Missing, ""},
        {"dangling", nullptr, mg::FileReadStatus::Failed, "a link to a file that does not exist"},
        {"fifo", nullptr, mg::FileReadStatus::Failed, "not a regular file"},  // and no hang
        {"dir", nullptr, mg::FileReadStatus::Failed, "not a regular file"},
        {"good", "open", mg::FileReadStatus::IoError, "Input/output error"},
        {"good", "read", mg::FileReadStatus::IoError, "cannot read"},
        {"good", "fstat", mg::FileReadStatus::IoError, "cannot inspect"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.failOp ? std::string(" with ") + c.failOp + " failing" : ""));
        FaultyFiles files;
        if (c.failOp)
            files.FailEvery(c.failOp, EIO);
        std::vector<uint8_t> bytes;
        std::string error;
        EXPECT_EQ(mg::ReadFileBytes(files, folder / c.name, bytes, error), c.status);
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        if (c.status == mg::FileReadStatus::Ok) {
            EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "bytes");
        }
    }
    mg::FileLayer files;
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_EQ(mg::ReadFileBytes(files, folder / "good", bytes, error, 4), mg::FileReadStatus::Failed);
    EXPECT_NE(error.find("too large"), std::string::npos) << error;
}
