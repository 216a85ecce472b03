/*
 * Checks that replacing a file leaves either the complete old bytes or the complete new ones,
 * whatever goes wrong on the way, and that reading tells its kinds of failure apart. FaultyFiles
 * stands between the code and the disk, logging each file operation as a step and failing or
 * crashing at a chosen one. A clean run first yields the list of steps; the tests then repeat the
 * replacement once for each step with a fault there. Because the list comes from a real run, added
 * steps are covered without changing the tests. The whole procedure is repeated for file systems
 * that lack swapping or hard links.
 */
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

// The three texts differ in content, and the new one in length too, so a partly written or mixed
// file matches none of them.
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
    // Returns what the replacement reports; the tests compare that with the bytes found on disk
    // afterwards.
    bool Replace(mg::FileLayer& files, std::string& error)
    {
        const auto* data = reinterpret_cast<const uint8_t*>(kNew.data());
        return mg::ReplaceFileAtomically(files, target, std::span<const uint8_t>(data, kNew.size()), backup, error);
    }
    std::string Target() const { return mgtest::ReadFile(target); }
    std::string Backup() const { return mgtest::ReadFile(backup); }
};

// The three ways a replacement goes, by what the file system offers; each is faulted step by step.
struct FileSystem {
    const char* name;
    bool swaps, links;
    const char* placeStep;   // the step that puts the new file in place
    const char* backupStep;  // the step that makes the previous file the backup
};
// After a swap the old bytes sit under save.tmp, so renaming that file makes the backup. Without a
// swap the rename over save would lose them, so the backup goes through a second temporary name,
// save.bak.tmp.
const FileSystem kFileSystems[] = {
    {"swaps names", true, true, "exchange save.tmp save", "rename save.tmp save.bak"},
    {"cannot swap names", false, true, "rename save.tmp save", "rename save.bak.tmp save.bak"},
    {"cannot swap names or link", false, false, "rename save.tmp save", "rename save.bak.tmp save.bak"},
};

// Imitates a weaker file system with the errors Linux gives there: EINVAL for an exchange that is
// not supported and EPERM for a hard link that is not.
struct Files : FaultyFiles {
    explicit Files(const FileSystem& system)
    {
        if (!system.swaps)
            Lacks("exchange", EINVAL);
        if (!system.links)
            Lacks("link", EPERM);
    }
};

// The steps of one clean replacement.
std::vector<std::string> CleanRun(const FileSystem& system)
{
    Saves saves;
    Files files(system);
    std::string error;
    EXPECT_TRUE(saves.Replace(files, error)) << error;
    EXPECT_EQ(saves.Target(), kNew);
    EXPECT_EQ(saves.Backup(), kOld);
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(saves.folder.Path()))
        left.push_back(entry.path().filename().string());
    // A directory iterator gives names in no fixed order, so they are sorted before comparing.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"save", "save.bak"})) << "nothing temporary is left";
    return files.Log();
}

// Gives the position of the first matching step, counted from 1 as FailStep and CrashBeforeStep
// expect. A step that is not found fails the test and gives 0.
int StepOf(const std::vector<std::string>& steps, std::string_view step)
{
    for (size_t k = 0; k < steps.size(); ++k)
        if (steps[k] == step)
            return static_cast<int>(k + 1);
    ADD_FAILURE() << "no step " << step;
    return 0;
}

}  // namespace

TEST(AtomicFile, AFaultAtAnyStepLeavesTheOldOrTheNewAndSaysWhich)
{
    for (const FileSystem& system : kFileSystems) {
        const std::vector<std::string> steps = CleanRun(system);
        // Guards the loops below: a log that came out nearly empty would let them pass with hardly
        // a fault tried.
        ASSERT_GE(steps.size(), 8u);
        // An I/O error, a full disk and a read-only file system: the outcome must not depend on
        // which error a step meets.
        for (const int err : {EIO, ENOSPC, EROFS}) {
            for (size_t k = 1; k <= steps.size(); ++k) {
                SCOPED_TRACE(std::string(system.name) + ": errno " + std::to_string(err) + " at step " +
                             std::to_string(k) + ": " + steps[k - 1]);
                Saves saves;
                Files files(system);
                files.FailStep(static_cast<int>(k), err);
                std::string error;
                const bool ok = saves.Replace(files, error);
                const std::string target = saves.Target(), backup = saves.Backup();
                ASSERT_TRUE(target == kOld || target == kNew) << target;
                // The result must agree with the disk: true exactly when the new bytes are in
                // place, even if a later step failed.
                EXPECT_EQ(ok, target == kNew) << "reported " << ok << " (" << error << ")";
                if (ok) {
                    // Both are allowed on success, since the failed step may have been the one
                    // that makes the backup.
                    EXPECT_TRUE(backup == kOld || backup == kOlder) << backup;
                } else {
                    EXPECT_EQ(backup, kOlder) << "a failed replacement keeps the older backup";
                    EXPECT_FALSE(error.empty());
                }
                EXPECT_FALSE(fs::exists(saves.folder / "save.tmp") || fs::exists(saves.folder / "save.bak.tmp"))
                    << "a temporary file is left";
            }
        }
    }
}

TEST(AtomicFile, TheFolderFlushOrTheBackupFailingAfterTheRenameIsStillASave)
{
    for (const FileSystem& system : kFileSystems) {
        SCOPED_TRACE(system.name);
        const std::vector<std::string> steps = CleanRun(system);
        struct Case {
            int step;
            const char* backup;
        };
        // Steps count from 1, so size - 1 is the last step but one; with 10 steps it is step 9, at
        // index 8. The assertion below confirms that it is the fsync.
        const int folderFlush = static_cast<int>(steps.size()) - 1;
        ASSERT_EQ(steps[static_cast<size_t>(folderFlush) - 1], "fsync");
        // With the new file already in place neither fault may turn the result into a failure.
        // They differ in the backup: a failed flush still leaves the old save there, a failed
        // backup step leaves the older one.
        for (const Case c : {Case{folderFlush, kOld.c_str()}, Case{StepOf(steps, system.backupStep), kOlder.c_str()}}) {
            SCOPED_TRACE(steps[static_cast<size_t>(c.step) - 1]);
            Saves saves;
            Files files(system);
            files.FailStep(c.step, EIO);
            std::string error;
            EXPECT_TRUE(saves.Replace(files, error)) << error;
            EXPECT_EQ(saves.Target(), kNew);
            EXPECT_EQ(saves.Backup(), c.backup);
        }
        // A failed final rename or swap: nothing moved, the older backup is still there.
        Saves saves;
        Files files(system);
        files.FailStep(StepOf(steps, system.placeStep), EIO);
        std::string error;
        EXPECT_FALSE(saves.Replace(files, error));
        // The wording shows which way was taken, so a file system that can swap must not have
        // fallen back to a plain rename.
        EXPECT_NE(error.find(system.swaps ? "cannot swap in" : "cannot rename over"), std::string::npos) << error;
        EXPECT_EQ(saves.Target(), kOld);
        EXPECT_EQ(saves.Backup(), kOlder);
    }
}

TEST(AtomicFile, ACrashBeforeAnyStepLeavesTheOldOrTheNew)
{
    for (const FileSystem& system : kFileSystems) {
        const size_t steps = CleanRun(system).size();
        // The extra round, steps + 1, names a step that is never reached, so the child finishes
        // normally and exits with 0.
        for (size_t k = 1; k <= steps + 1; ++k) {
            SCOPED_TRACE(std::string(system.name) + ": crash before step " + std::to_string(k));
            Saves saves;
            // The crash happens in a child process, so no cleanup code runs after it, and the
            // parent then looks at the folder as a restarted program would find it.
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                Files files(system);
                files.CrashBeforeStep(static_cast<int>(k));
                std::string error;
                saves.Replace(files, error);
                // _exit skips destructors and exit handlers, so the child's copies of saves and of
                // the test framework do nothing on the way out.
                _exit(0);
            }
            int status = 0;
            waitpid(child, &status, 0);
            ASSERT_TRUE(WIFEXITED(status));
            EXPECT_EQ(WEXITSTATUS(status), k <= steps ? FaultyFiles::CRASH_EXIT : 0);
            const std::string target = saves.Target(), backup = saves.Backup();
            ASSERT_TRUE(target == kOld || target == kNew) << target;
            // Temporary files are not checked here, because a process that has died cannot remove
            // its own.
            if (target == kOld) {
                EXPECT_EQ(backup, kOlder);
            } else {
                EXPECT_TRUE(backup == kOld || backup == kOlder) << backup;
            }
        }
    }
}

// The first save has no previous file to keep, and its folder may not exist yet.
TEST(AtomicFile, TheFirstReplacementMakesTheFolderAndKeepsNoBackup)
{
    for (const FileSystem& system : kFileSystems) {
        SCOPED_TRACE(system.name);
        mgtest::TempDir folder;
        // Neither a nor b exists yet, so the replacement must create both levels.
        const fs::path target = folder / "a" / "b" / "save";
        Files files(system);
        std::string error;
        const auto* data = reinterpret_cast<const uint8_t*>(kNew.data());
        ASSERT_TRUE(mg::ReplaceFileAtomically(files, target, std::span<const uint8_t>(data, kNew.size()),
                                              folder / "a" / "b" / "save.bak", error))
            << error;
        EXPECT_EQ(mgtest::ReadFile(target), kNew);
        EXPECT_FALSE(fs::exists(folder / "a" / "b" / "save.bak"));
        EXPECT_FALSE(fs::exists(folder / "a" / "b" / "save.tmp"));
    }
}

TEST(AtomicFile, ShortWritesAndAFullDiskAreTold)
{
    {
        Saves saves;
        FaultyFiles files;
        // A write may accept fewer bytes than it was given; the writer must go on with the rest or
        // the target would be cut short.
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
    // The link exists but its target does not. It must count as Failed, not Missing, or a caller
    // could take it for a file that was never there.
    fs::create_symlink(folder / "gone", folder / "dangling");
    // Nobody writes to this pipe, so an ordinary blocking open for reading would wait forever.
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
        // An empty reason is found in any text, so the rows without one check the status only.
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        if (c.status == mg::FileReadStatus::Ok) {
            EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "bytes");
        }
    }
    mg::FileLayer files;
    std::vector<uint8_t> bytes;
    std::string error;
    // The limit of 4 is one byte below the 5 bytes of "bytes".
    EXPECT_EQ(mg::ReadFileBytes(files, folder / "good", bytes, error, 4), mg::FileReadStatus::Failed);
    EXPECT_NE(error.find("too large"), std::string::npos) << error;
}
