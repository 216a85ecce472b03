/*
 * Checks saving and loading through real files: what comes back, what happens to the backup, and
 * where a file that cannot be used ends up. Most tests follow one path: build a DataTestEnv, put a
 * save, a backup or something broken in its folder, call LoadGameData, then compare the status,
 * the account and the folder's contents. Accounts that differ only in gold show which file a
 * result came from. Tests that need a failing disk or an odd kind of file set that up just before
 * the load.
 */
#include "DataTestEnv.h"
#include "core/Base64.h"
#include "core/SaveData.h"
#include "tests/support/FaultyFiles.h"

#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {
const std::string kGarbage = "this is not a save file\n";

// Gets the bytes by a real save in a folder of its own. It is also called while another
// environment is alive, so the caller's registry has to be current again once scratch is gone. The
// result is read before scratch's destructor deletes the file.
std::string SaveBytes(const Account& account)
{
    DataTestEnv scratch;
    EXPECT_TRUE(SaveData::SaveGameData(Wrap(account), "mg.bin"));
    return ReadAll(scratch.SaveFile());
}
}  // namespace

TEST(SaveFile, AccountsComeBackEqualInEveryField)
{
    DataTestEnv env;
    // Both rounds share one folder, so the second save replaces the first and leaves it as the
    // backup, which OtherFiles does not list.
    for (const Account& account : {Account::CreateNew(SmallCatalogue(), SystemLanguage::English), BusyAccount()}) {
        ASSERT_TRUE(SaveData::SaveGameData(Wrap(account), "mg.bin"));
        SaveData loaded;
        const SaveLoadResult r = SaveData::LoadGameData("mg.bin", loaded);
        EXPECT_EQ(r.m_eStatus, SAVE_LOAD_STATUS::e_LOADED) << r.m_strError;
        EXPECT_FALSE(r.NeedsNotice());
        EXPECT_EQ(loaded.GetAccount(), account);
    }
    // The file still holds the last account of the loop, BusyAccount. Its gold is stored as Base64
    // text: 1500 becomes "MTUwMA==".
    SaveData loaded;
    SaveData::LoadGameData("mg.bin", loaded);
    EXPECT_EQ(loaded.GetAccount().m_strGold, std::string("MTUwMA=="));
    EXPECT_EQ(loaded.GetAccount().m_strName, std::string("탱크 Ace"));
    EXPECT_TRUE(env.OtherFiles().empty());
}

TEST(SaveFile, EachSaveKeepsThePreviousOneAsBackup)
{
    DataTestEnv env;
    Account first = BusyAccount(), second = BusyAccount();
    second.SetGold(9);
    ASSERT_TRUE(SaveData::SaveGameData(Wrap(first), "mg.bin"));
    // The first save has no predecessor, so there is nothing to keep as a backup yet.
    EXPECT_FALSE(fs::exists(env.BackupFile()));
    ASSERT_TRUE(SaveData::SaveGameData(Wrap(second), "mg.bin"));
    SaveData a, b;
    std::string error;
    // ReadSaveFile takes one exact path, so each file is checked by itself without the fallback
    // that LoadGameData would apply.
    ASSERT_TRUE(SaveData::ReadSaveFile(env.SaveFile(), a, error)) << error;
    ASSERT_TRUE(SaveData::ReadSaveFile(env.BackupFile(), b, error)) << error;
    EXPECT_EQ(a.GetAccount().GetGold(), 9);
    EXPECT_EQ(b.GetAccount(), first);
    EXPECT_TRUE(env.OtherFiles().empty());  // no temporary file left behind
}

TEST(SaveFile, LoadFallsBackAndMovesUnreadableFilesAside)
{
    // None means the file is absent, while Empty means it exists with no bytes. The two lead to
    // different results: a missing save is simply restored from the backup, an empty one is first
    // moved aside.
    enum Content { None, Good, Other, Garbage, Empty };
    struct Case {
        const char* name;
        Content main, backup;
        SAVE_LOAD_STATUS status;
        Content loaded;     // which account comes out
        size_t movedAside;  // unreadable files kept under new names
        Content mainAfter;  // what "mg.bin" holds afterwards
    };
    const Case cases[] = {
        {"nothing", None, None, SAVE_LOAD_STATUS::e_NO_FILE, None, 0, None},
        {"save only", Good, None, SAVE_LOAD_STATUS::e_LOADED, Good, 0, Good},
        {"save and backup", Good, Other, SAVE_LOAD_STATUS::e_LOADED, Good, 0, Good},
        {"bad backup is not read", Good, Garbage, SAVE_LOAD_STATUS::e_LOADED, Good, 0, Good},
        {"lone backup", None, Other, SAVE_LOAD_STATUS::e_RESTORED, Other, 0, Other},
        {"unreadable save", Garbage, Other, SAVE_LOAD_STATUS::e_RESTORED, Other, 1, Other},
        {"empty save", Empty, Other, SAVE_LOAD_STATUS::e_RESTORED, Other, 1, Other},
        {"unreadable, no backup", Garbage, None, SAVE_LOAD_STATUS::e_UNREADABLE, None, 1, None},
        {"both unreadable", Garbage, Garbage, SAVE_LOAD_STATUS::e_UNREADABLE, None, 2, None},
        {"no save, bad backup", None, Garbage, SAVE_LOAD_STATUS::e_UNREADABLE, None, 1, None},
    };
    Account other = BusyAccount();
    other.SetGold(31);
    // Made once, before the loop's environments exist. The same bytes are planted and later
    // compared, so a restored "mg.bin" has to match the backup byte for byte.
    const std::string good = SaveBytes(BusyAccount()), otherBytes = SaveBytes(other);
    auto bytesOf = [&](Content c) {
        switch (c) {
        case Good: return good;
        case Other: return otherBytes;
        case Garbage: return kGarbage;
        // Serves Empty, which plants a zero-length file. None never gets this far, because the
        // callers test for it first.
        default: return std::string();
        }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataTestEnv env;
        if (c.main != None)
            WriteAll(env.SaveFile(), bytesOf(c.main));
        if (c.backup != None)
            WriteAll(env.BackupFile(), bytesOf(c.backup));
        // Has to come before the load, which may rename or restore files. A lone backup counts as
        // having a file, and so does an unreadable one.
        EXPECT_EQ(SaveData::IsHaveFile("mg.bin"), c.main != None || c.backup != None);

        SaveData loaded;
        const SaveLoadResult r = SaveData::LoadGameData("mg.bin", loaded);
        EXPECT_EQ(r.m_eStatus, c.status);
        EXPECT_EQ(r.HasAccount(), c.loaded != None);
        EXPECT_EQ(r.NeedsNotice(), c.status != SAVE_LOAD_STATUS::e_LOADED && c.status != SAVE_LOAD_STATUS::e_NO_FILE);
        if (c.loaded == Good) {
            EXPECT_EQ(loaded.GetAccount(), BusyAccount());
        } else if (c.loaded == Other) {
            EXPECT_EQ(loaded.GetAccount(), other);
        }

        // ASSERT stops here on a wrong count, so the loop below cannot pass merely by having
        // nothing to look at.
        ASSERT_EQ(r.m_MovedAside.size(), c.movedAside);
        ASSERT_EQ(env.OtherFiles().size(), c.movedAside);
        for (const fs::path& aside : r.m_MovedAside) {
            EXPECT_NE(aside.filename().string().find("mg.bin"), std::string::npos);
            const std::string kept = ReadAll(aside);
            EXPECT_TRUE(kept == kGarbage || kept.empty()) << aside;  // kept byte for byte
        }
        // Existence is tested apart from content because ReadAll returns an empty string for a
        // missing file as well.
        EXPECT_EQ(fs::exists(env.SaveFile()), c.mainAfter != None);
        if (c.mainAfter != None) {
            EXPECT_EQ(ReadAll(env.SaveFile()), bytesOf(c.mainAfter));
        }
    }
}

TEST(SaveFile, MovingAsideNeverOverwritesAnEarlierCopy)
{
    DataTestEnv env;  // the clock stands still, so both copies get the same time stamp
    // With no backup to restore, the first load leaves "mg.bin" free, so the second round can
    // plant a new bad file under the same name.
    for (const std::string bytes : {"first bad", "second bad"}) {
        WriteAll(env.SaveFile(), bytes);
        SaveData loaded;
        EXPECT_EQ(SaveData::LoadGameData("mg.bin", loaded).m_eStatus, SAVE_LOAD_STATUS::e_UNREADABLE);
    }
    std::vector<std::string> kept;
    for (const std::string& name : env.OtherFiles())
        kept.push_back(ReadAll(env.File(name)));
    // Folder order is unspecified, so the contents are sorted before they are compared.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"first bad", "second bad"}));
}

TEST(SaveFile, AFailedSaveReportsFalseAndKeepsBothFiles)
{
    DataTestEnv env;
    Account second = BusyAccount();
    second.SetGold(2);
    // Two saves are needed so that both files exist: the backup holds gold 1500 and the save holds
    // gold 2. A third save that touched either one before its temporary file was written would
    // show in the comparisons below.
    ASSERT_TRUE(SaveData::SaveGameData(Wrap(BusyAccount()), "mg.bin"));
    ASSERT_TRUE(SaveData::SaveGameData(Wrap(second), "mg.bin"));
    const std::string save = ReadAll(env.SaveFile()), backup = ReadAll(env.BackupFile());
    fs::create_directory(env.File("mg.bin.tmp"));  // the temporary file cannot be created
    Account third = BusyAccount();
    third.SetGold(3);
    EXPECT_FALSE(SaveData::SaveGameData(Wrap(third), "mg.bin"));
    EXPECT_EQ(ReadAll(env.SaveFile()), save);
    EXPECT_EQ(ReadAll(env.BackupFile()), backup);
}

TEST(SaveFile, FolderRulesPerPlatform)
{
    // Android replaces the last folder of the data path, "files", with the file name. iOS drops
    // two levels, here "Game.app/Data", and adds "Documents"; a path too short for that, such as
    // "Data", ends up at the root.
    EXPECT_EQ(SaveData::AndroidSavePath("/data/user/0/com.mossgrove.game/files", "mg.bin"),
              "/data/user/0/com.mossgrove.game/mg.bin");
    EXPECT_EQ(SaveData::IosSavePath("/var/mobile/Containers/Data/Application/ABCD/Game.app/Data", "mg.bin"),
              "/var/mobile/Containers/Data/Application/ABCD/Documents/mg.bin");
    EXPECT_EQ(SaveData::IosSavePath("Data", "mg.bin"), "/Documents/mg.bin");

    DataTestEnv env;
    // With the device as the environment leaves it, the data folder is used unchanged. The two
    // platforms after it go through the same call and have to apply their own folder rule.
    EXPECT_EQ(SaveData::pathForDocumentsFile("mg.bin"), env.m_Folder / "mg.bin");
    env.m_Device.SetPlatform(mg::PlatformKind::Android);
    env.m_Device.SetDataFolder("/storage/emulated/0/Android/data/com.mossgrove.game/files");
    EXPECT_EQ(SaveData::pathForDocumentsFile("mg.bin"), "/storage/emulated/0/Android/data/com.mossgrove.game/mg.bin");
    env.m_Device.SetPlatform(mg::PlatformKind::IPhone);
    env.m_Device.SetDataFolder("/private/var/App/Game.app/Data");
    EXPECT_EQ(SaveData::pathForDocumentsFile("mg.bin"), "/private/var/App/Documents/mg.bin");

    // The temp folder is set again so that the refusals below can only be due to the name.
    env.m_Device.SetPlatform(mg::PlatformKind::Linux);
    env.m_Device.SetDataFolder(env.m_Folder);
    // Only a bare file name is accepted. Joining an absolute path with std::filesystem discards
    // the folder in front of it, and ".." would climb out of it. A refused name gives an empty
    // path, and the save then reports false.
    for (const char* bad : {"", ".", "..", "../mg.bin", "sub/mg.bin", "/etc/passwd"}) {
        EXPECT_TRUE(SaveData::pathForDocumentsFile(bad).empty()) << bad;
        EXPECT_FALSE(SaveData::SaveGameData(SaveData(), bad)) << bad;
    }
}

TEST(SaveFile, TextFileHelpers)
{
    DataTestEnv env;
    // A missing file gives nullopt, which keeps it distinct from a file whose first line is empty.
    EXPECT_EQ(SaveData::readStringFromFile("note.txt"), std::nullopt);
    ASSERT_TRUE(SaveData::writeStringToFile("hello 세계", "note.txt"));
    // Writing adds a newline and reading takes one line without its ending, so the text survives
    // the round trip. The "\r\n" case shows that the carriage return is dropped too and later
    // lines are ignored.
    EXPECT_EQ(ReadAll(env.File("note.txt")), "hello 세계\n");
    EXPECT_EQ(SaveData::readStringFromFile("note.txt"), std::string("hello 세계"));
    WriteAll(env.File("note.txt"), "first\r\nsecond\n");
    EXPECT_EQ(SaveData::readStringFromFile("note.txt"), std::string("first"));
}

TEST(SaveFile, AFileTheSystemCannotReadIsTriedAgainThenLeftWhereItIs)
{
    struct Case {
        const char* name;
        bool bBackup;
        int nFailedOpens;  // opens of the save that fail with EIO (-1: all of them)
        SAVE_LOAD_STATUS status;
    };
    const Case cases[] = {
        {"one transient error, no backup", false, 1, SAVE_LOAD_STATUS::e_LOADED},
        {"two transient errors", true, 2, SAVE_LOAD_STATUS::e_LOADED},
        {"a lasting error, no backup", false, -1, SAVE_LOAD_STATUS::e_IO_ERROR},
        {"a lasting error beside a backup", true, -1, SAVE_LOAD_STATUS::e_IO_ERROR},
    };
    // Gold 5 against BusyAccount's 1500 tells the backup from the save. The case with two failed
    // opens has to yield 1500, which proves that the save was opened a third time instead of the
    // backup being used.
    Account older = BusyAccount();
    older.SetGold(5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataTestEnv env;
        if (c.bBackup) {
            ASSERT_TRUE(SaveData::SaveGameData(Wrap(older), "mg.bin"));
        }
        ASSERT_TRUE(SaveData::SaveGameData(Wrap(BusyAccount()), "mg.bin"));
        const std::string save = ReadAll(env.SaveFile());
        mgtest::FaultyFiles files;
        files.FailEvery("open", EIO, c.nFailedOpens);
        // Replaces the environment's file layer after both saves are done, so only the load meets
        // the failing opens. ReadAll does not use the layer and can still check the file.
        env.m_Registry.Set<mg::FileLayer>(&files);

        SaveData loaded;
        const SaveLoadResult r = SaveData::LoadGameData("mg.bin", loaded);
        EXPECT_EQ(r.m_eStatus, c.status) << r.m_strError;
        // A lasting read error is not treated as damage: even with a good backup beside it, no
        // account is returned and nothing is renamed, so a later start can still find the newer
        // save.
        EXPECT_EQ(r.HasAccount(), c.status == SAVE_LOAD_STATUS::e_LOADED);
        if (r.HasAccount()) {
            EXPECT_EQ(loaded.GetAccount(), BusyAccount());
        } else {
            EXPECT_TRUE(r.NeedsNotice());
            // This is the text glibc gives for EIO.
            EXPECT_NE(r.m_strError.find("Input/output error"), std::string::npos) << r.m_strError;
        }
        EXPECT_EQ(ReadAll(env.SaveFile()), save) << "the save is where it was, as it was";
        EXPECT_TRUE(r.m_MovedAside.empty());
        EXPECT_TRUE(env.OtherFiles().empty());
    }
}

TEST(SaveFile, WhatLiesUnderTheSaveNameIsToldApart)
{
    struct Case {
        const char* name;
        std::function<void(DataTestEnv&)> make;
        SAVE_LOAD_STATUS status;
        bool bWasMissing;
        size_t movedAside;
    };
    // A dangling link fails an exists test, which follows links, yet the name is taken, so it must
    // not count as missing. Opening a FIFO for reading normally blocks until a writer appears, so
    // a plain open would hang this test. Both are moved aside like damaged files.
    const Case cases[] = {
        {"a link to nothing", [](DataTestEnv& env) { fs::create_symlink(env.File("elsewhere.bin"), env.SaveFile()); },
         SAVE_LOAD_STATUS::e_UNREADABLE, false, 1},
        {"a FIFO", [](DataTestEnv& env) { ASSERT_EQ(mkfifo(env.SaveFile().c_str(), 0600), 0); },
         SAVE_LOAD_STATUS::e_UNREADABLE, false, 1},
        {"missing beside a backup", [](DataTestEnv& env) { WriteAll(env.BackupFile(), SaveBytes(BusyAccount())); },
         SAVE_LOAD_STATUS::e_RESTORED, true, 0},
        {"damaged beside a backup",
         [](DataTestEnv& env) {
             WriteAll(env.SaveFile(), kGarbage);
             WriteAll(env.BackupFile(), SaveBytes(BusyAccount()));
         },
         SAVE_LOAD_STATUS::e_RESTORED, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataTestEnv env;
        // An ASSERT inside one of these functions returns from that function only, and the loop
        // goes on to the load.
        c.make(env);
        SaveData loaded;
        const SaveLoadResult r = SaveData::LoadGameData("mg.bin", loaded);
        EXPECT_EQ(r.m_eStatus, c.status);
        EXPECT_EQ(r.m_bWasMissing, c.bWasMissing);
        EXPECT_TRUE(r.NeedsNotice()) << "the player hears of it";
        EXPECT_EQ(r.m_MovedAside.size(), c.movedAside);
        // The message has to fit on one line, whatever was found under the name.
        EXPECT_EQ(r.m_strError.find('\n'), std::string::npos) << r.m_strError;
    }
}

TEST(SaveFile, AnAmountThatDoesNotDecodeIsResetAndTheRestLoads)
{
    DataTestEnv env;
    Account account = BusyAccount();
    // Written straight to the stored text. It is valid Base64, but the number is one more than
    // 2147483647, the largest signed 32-bit value, so it is the range that fails here and not the
    // encoding.
    account.m_strCash = Base64Encode("2147483648");
    ASSERT_TRUE(SaveData::SaveGameData(Wrap(account), "mg.bin"));
    SaveData loaded;
    const SaveLoadResult r = SaveData::LoadGameData("mg.bin", loaded);
    EXPECT_EQ(r.m_eStatus, SAVE_LOAD_STATUS::e_LOADED);
    EXPECT_EQ(r.m_ResetFields, std::vector<std::string>{"Account.m_strCash"});
    // The status stays e_LOADED, so the notice comes from the list of reset fields. Cash falls
    // back to 0 while gold keeps its 1500.
    EXPECT_TRUE(r.NeedsNotice());
    EXPECT_EQ(loaded.GetAccount().GetCash(), 0);
    EXPECT_EQ(loaded.GetAccount().GetGold(), 1500);
    EXPECT_TRUE(env.OtherFiles().empty()) << "nothing is moved aside for one value";
}
