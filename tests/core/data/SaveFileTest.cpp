/*
 * Exercises SaveData on real files in a temporary folder: the round trip of an account, the
 * backup, recovery, failed writes, path rules and the small text helpers. A save moves the
 * previous file to mg.bin.bak, and a load tries mg.bin first and the backup next, setting
 * unreadable files aside under new names instead of deleting them. Most checks look at three
 * things together: the returned status, the account that came out and what is left in the folder.
 */
#include "DataTestEnv.h"
#include "core/SaveData.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {
const std::string kGarbage = "this is not a save file\n";

// Gives the exact bytes a save of this account produces. The scratch environment has its own
// folder and registry, which are gone on return, so the caller must create its own DataTestEnv for
// further file work.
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
    // The second pass saves over the first, so the round trip is also tested with a backup
    // present, and the checks after the loop see BusyAccount.
    for (const Account& account : {Account::CreateNew(SmallCatalogue(), SystemLanguage::English), BusyAccount()}) {
        ASSERT_TRUE(SaveData::SaveGameData(Wrap(account), "mg.bin"));
        SaveData loaded;
        const SaveLoadResult r = SaveData::LoadGameData("mg.bin", loaded);
        EXPECT_EQ(r.m_eStatus, SAVE_LOAD_STATUS::e_LOADED) << r.m_strError;
        EXPECT_FALSE(r.NeedsNotice());
        EXPECT_EQ(loaded.GetAccount(), account);
    }
    SaveData loaded;
    SaveData::LoadGameData("mg.bin", loaded);
    // The record keeps gold as encoded text while GetGold() gives a number. This pins the stored
    // form, which a plain round trip would not notice changing.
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
    // The first save has no earlier file to keep, so a backup appears from the second save on.
    EXPECT_FALSE(fs::exists(env.BackupFile()));
    ASSERT_TRUE(SaveData::SaveGameData(Wrap(second), "mg.bin"));
    SaveData a, b;
    std::string error;
    ASSERT_TRUE(SaveData::ReadSaveFile(env.SaveFile(), a, error)) << error;
    ASSERT_TRUE(SaveData::ReadSaveFile(env.BackupFile(), b, error)) << error;
    EXPECT_EQ(a.GetAccount().GetGold(), 9);
    EXPECT_EQ(b.GetAccount(), first);
    EXPECT_TRUE(env.OtherFiles().empty());  // no temporary file left behind
}

TEST(SaveFile, LoadFallsBackAndMovesUnreadableFilesAside)
{
    // None means the file does not exist; Empty means it exists with zero bytes. The loader must
    // tell them apart: a missing save is normal at first start, an empty one is unreadable and is
    // moved aside.
    enum Content { None, Good, Other, Garbage, Empty };
    struct Case {
        const char* name;
        Content main, backup;
        SAVE_LOAD_STATUS status;
        Content loaded;        // which account comes out
        size_t movedAside;     // unreadable files kept under new names
        Content mainAfter;     // what "mg.bin" holds afterwards
    };
    // Take "unreadable save": mg.bin holds garbage and the backup holds the other account. The
    // load reports e_RESTORED, returns the other account, moves one file aside and leaves mg.bin
    // with the backup's bytes. With a good mg.bin the backup is not examined, so a garbage backup
    // stays where it is and the count is 0.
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
    const std::string good = SaveBytes(BusyAccount()), otherBytes = SaveBytes(other);
    auto bytesOf = [&](Content c) {
        switch (c) {
        case Good: return good;
        case Other: return otherBytes;
        case Garbage: return kGarbage;
        // Serves Empty; None does not get this far, because both the writes and the comparison
        // below skip it.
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
        // Either file is enough, whether or not it can be read: this is a test of existence, not
        // of content.
        EXPECT_EQ(SaveData::IsHaveFile("mg.bin"), c.main != None || c.backup != None);

        SaveData loaded;
        const SaveLoadResult r = SaveData::LoadGameData("mg.bin", loaded);
        EXPECT_EQ(r.m_eStatus, c.status);
        EXPECT_EQ(r.HasAccount(), c.loaded != None);
        // The player is told about a restored backup or a lost save, but not about a normal load
        // or a first start.
        EXPECT_EQ(r.NeedsNotice(), c.status != SAVE_LOAD_STATUS::e_LOADED && c.status != SAVE_LOAD_STATUS::e_NO_FILE);
        if (c.loaded == Good) {
            EXPECT_EQ(loaded.GetAccount(), BusyAccount());
        } else if (c.loaded == Other) {
            EXPECT_EQ(loaded.GetAccount(), other);
        }

        ASSERT_EQ(r.m_MovedAside.size(), c.movedAside);
        // Compares the folder with the report, so a file moved aside without being listed, or a
        // temporary file left behind, fails here.
        ASSERT_EQ(env.OtherFiles().size(), c.movedAside);
        for (const fs::path& aside : r.m_MovedAside) {
            EXPECT_NE(aside.filename().string().find("mg.bin"), std::string::npos);
            const std::string kept = ReadAll(aside);
            EXPECT_TRUE(kept == kGarbage || kept.empty()) << aside;  // kept byte for byte
        }
        EXPECT_EQ(fs::exists(env.SaveFile()), c.mainAfter != None);
        if (c.mainAfter != None) {
            // Comparing bytes shows that mg.bin is left whole after a normal load and filled from
            // the backup after a restore.
            EXPECT_EQ(ReadAll(env.SaveFile()), bytesOf(c.mainAfter));
        }
    }
}

TEST(SaveFile, MovingAsideNeverOverwritesAnEarlierCopy)
{
    DataTestEnv env;  // the clock stands still, so both copies get the same time stamp
    for (const std::string bytes : {"first bad", "second bad"}) {
        WriteAll(env.SaveFile(), bytes);
        SaveData loaded;
        EXPECT_EQ(SaveData::LoadGameData("mg.bin", loaded).m_eStatus, SAVE_LOAD_STATUS::e_UNREADABLE);
    }
    std::vector<std::string> kept;
    for (const std::string& name : env.OtherFiles())
        kept.push_back(ReadAll(env.File(name)));
    // Directory order is unspecified, so the contents are sorted before comparing. Both must
    // survive under separate names even though the time stamps are equal.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"first bad", "second bad"}));
}

TEST(SaveFile, AFailedSaveReportsFalseAndKeepsBothFiles)
{
    DataTestEnv env;
    Account second = BusyAccount();
    second.SetGold(2);
    ASSERT_TRUE(SaveData::SaveGameData(Wrap(BusyAccount()), "mg.bin"));
    ASSERT_TRUE(SaveData::SaveGameData(Wrap(second), "mg.bin"));
    // Bytes are taken before the failing save. If the old save were moved to the backup before the
    // new temporary file was written, the failure would already have cost the older backup.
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
    // The Android rule drops the last folder, here "files", and puts the save next to it.
    EXPECT_EQ(SaveData::AndroidSavePath("/data/user/0/com.mossgrove.game/files", "mg.bin"),
              "/data/user/0/com.mossgrove.game/mg.bin");
    // The iOS rule drops the last two parts, Game.app/Data, and adds Documents. With just "Data",
    // below, nothing is left in front, so the result starts at "/Documents".
    EXPECT_EQ(SaveData::IosSavePath("/var/mobile/Containers/Data/Application/ABCD/Game.app/Data", "mg.bin"),
              "/var/mobile/Containers/Data/Application/ABCD/Documents/mg.bin");
    EXPECT_EQ(SaveData::IosSavePath("Data", "mg.bin"), "/Documents/mg.bin");

    DataTestEnv env;
    EXPECT_EQ(SaveData::pathForDocumentsFile("mg.bin"), env.m_Folder / "mg.bin");
    // From here the same call is made with other platforms set on the device, to show that
    // pathForDocumentsFile picks the matching rule.
    env.m_Device.SetPlatform(mg::PlatformKind::Android);
    env.m_Device.SetDataFolder("/storage/emulated/0/Android/data/com.mossgrove.game/files");
    EXPECT_EQ(SaveData::pathForDocumentsFile("mg.bin"), "/storage/emulated/0/Android/data/com.mossgrove.game/mg.bin");
    env.m_Device.SetPlatform(mg::PlatformKind::IPhone);
    env.m_Device.SetDataFolder("/private/var/App/Game.app/Data");
    EXPECT_EQ(SaveData::pathForDocumentsFile("mg.bin"), "/private/var/App/Documents/mg.bin");

    // Back to the real temp folder, so that the refusals below come from the names and not from an
    // unusable data folder.
    env.m_Device.SetPlatform(mg::PlatformKind::Linux);
    env.m_Device.SetDataFolder(env.m_Folder);
    // A name must be a plain file name. Anything with a folder part, or a dot name that would
    // leave or name the folder itself, gives an empty path, and saving under it returns false.
    for (const char* bad : {"", ".", "..", "../mg.bin", "sub/mg.bin", "/etc/passwd"}) {
        EXPECT_TRUE(SaveData::pathForDocumentsFile(bad).empty()) << bad;
        EXPECT_FALSE(SaveData::SaveGameData(SaveData(), bad)) << bad;
    }
}

TEST(SaveFile, TextFileHelpers)
{
    DataTestEnv env;
    // nullopt marks a missing file, so callers can tell it from a file whose first line is empty.
    EXPECT_EQ(SaveData::readStringFromFile("note.txt"), std::nullopt);
    ASSERT_TRUE(SaveData::writeStringToFile("hello 세계", "note.txt"));
    // Writing adds a line end and reading takes it off again. Reading stops after the first line
    // and also drops the "\r" of a "\r\n" pair, so text with several lines does not come back
    // whole.
    EXPECT_EQ(ReadAll(env.File("note.txt")), "hello 세계\n");
    EXPECT_EQ(SaveData::readStringFromFile("note.txt"), std::string("hello 세계"));
    WriteAll(env.File("note.txt"), "first\r\nsecond\n");
    EXPECT_EQ(SaveData::readStringFromFile("note.txt"), std::string("first"));
}
