/*
 * Drives DataManager through its life: lookup by registry, loading of tables, and above all
 * loading and saving the account when the disk or the file misbehaves. Each test builds a
 * DataTestEnv for its folder and registry, then makes saves fail or files unreadable and checks
 * three things together: the returned status, the account in memory and what is left on disk. The
 * rule behind the save tests is that progress is not lost silently, so an account already in play
 * wins over an older or broken file, and a file that could not be read is left untouched.
 */
#include "DataTestEnv.h"
#include "core/DataManager.h"
#include "core/TankData.h"
#include "platform/engine/Log.h"
#include "tests/support/FaultyFiles.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

TEST(DataManager, InstanceIsTheInstalledOneAndStartsAtTheTitle)
{
    DataTestEnv env;
    DataManager installed;
    // Constructing the manager is not enough here: Instance looks it up in the current registry,
    // so it has to be set there first.
    env.m_Registry.Set<DataManager>(&installed);
    DataManager& dm = DataManager::Instance();
    EXPECT_EQ(&dm, &installed);
    EXPECT_EQ(&DataManager::Instance(), &dm);
    EXPECT_EQ(dm.m_nGameState, GameState::TITLE);
    EXPECT_EQ(dm.m_nBattleMode, BattleMode::CAMPAIGN);
    EXPECT_EQ(dm.m_RankList.size(), 4u);
    for (const auto& tab : dm.m_RankList) {
        ASSERT_EQ(tab.size(), 50u);
        for (const RankListInfo& row : tab)
            EXPECT_EQ(row, RankListInfo());
    }
    EXPECT_EQ(&dm.GetPlayData(), &DataManager::Instance().GetPlayData());

    // A second one is reported, and another registry's manager is that registry's Instance.
    std::vector<std::string> lines;
    // The sink gathers log lines from here on, so the list holds just what the construction of the
    // second manager reports.
    mg::ScopedLogSink sink([&](mg::LogLevel, std::string_view line) { lines.emplace_back(line); });
    DataManager own;
    EXPECT_EQ(lines, std::vector<std::string>{"Cannot have two instances of singleton. Self destuction in 3..."});
    mg::Registry registry;
    // Makes the new registry the current one, so Instance now answers with own although installed
    // is still set in the other.
    mg::ScopedRegistry scope(registry);
    registry.Set<DataManager>(&own);
    EXPECT_EQ(&DataManager::Instance(), &own);
}

TEST(DataManager, ThousandCommaText)
{
    // -999 checks that the minus sign is not counted as a digit, which would give "-,999".
    // INT32_MIN has no positive counterpart in int32, so simply negating it would overflow.
    const std::pair<int32_t, const char*> cases[] = {
        {0, "0"},
        {7, "7"},
        {999, "999"},
        {1000, "1,000"},
        {12345, "12,345"},
        {1000000, "1,000,000"},
        {-1234, "-1,234"},
        {-999, "-999"},
        {2147483647, "2,147,483,647"},
        {INT32_MIN, "-2,147,483,648"},
    };
    for (auto [number, text] : cases)
        EXPECT_EQ(DataManager::GetThousandCommaText(number), text) << number;
}

TEST(DataManager, LoadTablesFillsTheCatalogueAndTheNewAccount)
{
    DataTestEnv env;
    // 23 is the value of SystemLanguage::Korean, and the new account is expected to take its
    // language from the device.
    env.m_Device.SetLanguageCode(23);
    DataManager dm;
    std::string error;
    ASSERT_TRUE(dm.LoadTables(error)) << error;
    EXPECT_EQ(dm.GetTankData().GetTankCount(), 30);
    EXPECT_EQ(dm.GetAccount().m_eLanguageOption, SystemLanguage::Korean);
    EXPECT_GT(dm.GetAccount().GetPlayer(0).GetHP(), 0);
    EXPECT_EQ(dm.GetAccount(), dm.NewAccount());

    // Points the resources at the temporary folder, which has no tables yet, so loading must fail
    // and name a data file.
    mg::Resources empty({env.m_Folder});
    env.m_Registry.Set<mg::Resources>(&empty);
    DataManager broken;
    EXPECT_FALSE(broken.LoadTables(error));
    EXPECT_NE(error.find("_data"), std::string::npos) << error;
    // The file exists now, but its outer element is never closed. The error must name it, so a
    // parse failure can be traced to its source.
    WriteAll(env.File("text_data.xml"), "<texts><text id=\"1\"><comment>a</comment>");
    EXPECT_FALSE(broken.LoadTables(error));
    EXPECT_NE(error.find("text_data.xml"), std::string::npos) << error;
}

TEST(DataManager, FirstStartThenLoad)
{
    DataTestEnv env;
    {
        DataManager dm;
        EXPECT_EQ(dm.LoadAccount().m_eStatus, SAVE_LOAD_STATUS::e_NO_FILE);
        dm.GetAccount().m_strdeviceUniqueIdentifier = "first";
        ASSERT_TRUE(dm.SaveAccount());
        EXPECT_EQ(dm.GetSaveData().GetAccount(), dm.GetAccount());
    }
    // A second manager shares no memory with the first, so the identifier it shows can only have
    // come from the file.
    DataManager next;
    EXPECT_EQ(next.LoadAccount().m_eStatus, SAVE_LOAD_STATUS::e_LOADED);
    EXPECT_EQ(next.GetAccount().m_strdeviceUniqueIdentifier, std::string("first"));
}

TEST(DataManager, AfterAFailedSaveTheLiveAccountIsKeptAndSaved)
{
    DataTestEnv env;
    ASSERT_TRUE(SaveData::SaveGameData(Wrap(BusyAccount()), "mg.bin"));
    DataManager dm;
    ASSERT_EQ(dm.LoadAccount().m_eStatus, SAVE_LOAD_STATUS::e_LOADED);
    dm.GetAccount().SetGold(777);

    // A directory under the name of the temporary save file keeps the save from creating that
    // file, which makes it fail without touching mg.bin.
    fs::create_directory(env.File("mg.bin.tmp"));
    EXPECT_FALSE(dm.SaveAccount());
    EXPECT_TRUE(dm.IsFileBehind());
    SaveLoadResult r = dm.LoadAccount();  // still failing: the older file must not come back
    EXPECT_EQ(r.m_eStatus, SAVE_LOAD_STATUS::e_KEPT_LIVE);
    EXPECT_FALSE(r.m_bSaved);
    EXPECT_TRUE(r.NeedsNotice());
    EXPECT_EQ(dm.GetAccount().GetGold(), 777);

    fs::remove(env.File("mg.bin.tmp"));
    // With the obstacle gone, this load writes the live account out first and still reports it as
    // kept. Only the load after it, with the file up to date again, reads from disk.
    r = dm.LoadAccount();
    EXPECT_EQ(r.m_eStatus, SAVE_LOAD_STATUS::e_KEPT_LIVE);
    EXPECT_TRUE(r.m_bSaved);
    EXPECT_FALSE(dm.IsFileBehind());
    EXPECT_EQ(dm.LoadAccount().m_eStatus, SAVE_LOAD_STATUS::e_LOADED);
    EXPECT_EQ(dm.GetAccount().GetGold(), 777);
}

TEST(DataManager, AnUnreadableFileUnderALiveAccountIsReplacedByIt)
{
    DataTestEnv env;
    ASSERT_TRUE(SaveData::SaveGameData(Wrap(BusyAccount()), "mg.bin"));
    DataManager dm;
    ASSERT_EQ(dm.LoadAccount().m_eStatus, SAVE_LOAD_STATUS::e_LOADED);
    dm.GetAccount().SetGold(555);
    ASSERT_TRUE(dm.SaveAccount());  // the backup now holds the older account
    WriteAll(env.SaveFile(), "scrambled");

    const SaveLoadResult r = dm.LoadAccount();
    EXPECT_EQ(r.m_eStatus, SAVE_LOAD_STATUS::e_KEPT_LIVE);
    EXPECT_TRUE(r.m_bSaved);
    EXPECT_TRUE(r.NeedsNotice());
    // The broken file is set aside with its content intact, not overwritten or deleted.
    ASSERT_EQ(r.m_MovedAside.size(), 1u);
    EXPECT_EQ(ReadAll(r.m_MovedAside[0]), "scrambled");
    EXPECT_EQ(dm.GetAccount().GetGold(), 555);
    // Reads the file independently of the manager, since its own account would show 555 even if
    // nothing had been written.
    SaveData onDisk;
    std::string error;
    ASSERT_TRUE(SaveData::ReadSaveFile(env.SaveFile(), onDisk, error)) << error;
    EXPECT_EQ(onDisk.GetAccount().GetGold(), 555);
}

TEST(DataManager, AtStartAnUnreadableFileGivesWayToTheBackup)
{
    DataTestEnv env;
    Account older = BusyAccount();
    older.SetGold(10);
    ASSERT_TRUE(SaveData::SaveGameData(Wrap(older), "mg.bin"));
    // The second save moves the first into the backup, so after the main file is scrambled the
    // account with 10 gold is the one left to restore. No account is in play yet that could take
    // precedence.
    ASSERT_TRUE(SaveData::SaveGameData(Wrap(BusyAccount()), "mg.bin"));
    WriteAll(env.SaveFile(), "scrambled");

    DataManager dm;
    const SaveLoadResult r = dm.LoadAccount();
    EXPECT_EQ(r.m_eStatus, SAVE_LOAD_STATUS::e_RESTORED);
    EXPECT_TRUE(r.NeedsNotice());
    EXPECT_EQ(dm.GetAccount(), older);
}

TEST(DataManager, FailedSavesAreToldOncePerStreakAndTheAccountStaysInPlay)
{
    DataTestEnv env;
    mgtest::FaultyFiles disk;
    // Puts the faulty layer in the registry before the manager does any file work, so its saves go
    // through it.
    env.m_Registry.Set<mg::FileLayer>(&disk);
    DataManager dm;
    ASSERT_TRUE(dm.SaveAccount());
    EXPECT_FALSE(dm.TakeSaveFailureNotice());

    disk.FailEvery("write", ENOSPC);
    for (int32_t gold : {10, 20, 30}) {
        dm.GetAccount().SetGold(gold);
        EXPECT_FALSE(dm.SaveAccount());
        // Taking the notice uses it up: it is true after the first failure, at gold 10, and false
        // after the next two. The failure count goes on to 3 regardless.
        EXPECT_EQ(dm.TakeSaveFailureNotice(), gold == 10) << "one notice for the whole streak";
    }
    EXPECT_EQ(dm.GetFailedSaveCount(), 3);
    EXPECT_EQ(dm.GetAccount().GetGold(), 30);

    disk.Heal();
    dm.GetAccount().SetGold(40);
    ASSERT_TRUE(dm.SaveAccount());
    EXPECT_EQ(dm.GetFailedSaveCount(), 0);
    SaveData onDisk;
    std::string error;
    ASSERT_TRUE(SaveData::ReadSaveFile(env.SaveFile(), onDisk, error)) << error;
    EXPECT_EQ(onDisk.GetAccount().GetGold(), 40);

    // Here the writes succeed and only the flush to disk fails. That still counts as a failed
    // save, and since the success in between ended the earlier streak, a new notice is due.
    disk.FailEvery("fsync", EIO);
    EXPECT_FALSE(dm.SaveAccount());
    EXPECT_TRUE(dm.TakeSaveFailureNotice()) << "a new streak is told again";
}

TEST(DataManager, ASaveThatCannotBeReadIsNeverTradedForANewAccount)
{
    DataTestEnv env;
    ASSERT_TRUE(SaveData::SaveGameData(Wrap(BusyAccount()), "mg.bin"));
    const std::string good = ReadAll(env.SaveFile());
    mgtest::FaultyFiles disk;
    // A read error says nothing about the content, unlike scrambled text. The file may be
    // perfectly good, so it must be neither moved aside nor replaced.
    disk.FailEvery("read", EIO);
    env.m_Registry.Set<mg::FileLayer>(&disk);

    DataManager dm;
    const SaveLoadResult r = dm.LoadAccount();
    EXPECT_EQ(r.m_eStatus, SAVE_LOAD_STATUS::e_IO_ERROR);
    EXPECT_TRUE(dm.IsFileHeld());
    dm.GetAccount().SetGold(3);  // play goes on with what is in memory
    // Writing would work on this disk, as only reads fail. The save is refused because the file is
    // held, which keeps 3 gold from overwriting the good account.
    EXPECT_FALSE(dm.SaveAccount());
    EXPECT_TRUE(dm.TakeSaveFailureNotice());
    EXPECT_EQ(dm.LoadAccount().m_eStatus, SAVE_LOAD_STATUS::e_IO_ERROR) << "still unreadable: still held";
    EXPECT_FALSE(dm.SaveAccount());
    // Byte for byte the same file, with no backup and no stray copies beside it, after two loads
    // and two refused saves.
    EXPECT_EQ(ReadAll(env.SaveFile()), good);
    EXPECT_FALSE(fs::exists(env.BackupFile()));
    EXPECT_TRUE(env.OtherFiles().empty());

    disk.Heal();
    // Once the file can be read it replaces what was played meanwhile, so the 3 gold is dropped.
    // This differs from a failed save after a good load, where the live account is kept.
    EXPECT_EQ(dm.LoadAccount().m_eStatus, SAVE_LOAD_STATUS::e_LOADED);
    EXPECT_FALSE(dm.IsFileHeld());
    EXPECT_EQ(dm.GetAccount(), BusyAccount()) << "the good account comes back";
    EXPECT_TRUE(dm.SaveAccount());
}
