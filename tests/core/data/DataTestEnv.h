/*
 * Lets tests run the data code against real files in a folder of their own. Constructing the
 * environment makes the folder, points the device at it and registers the services by pointer;
 * code under test then reaches them through the registry until the destructor deletes the folder.
 * An environment therefore has to be alive before a test saves or loads by file name. The free
 * functions work beside it: two move raw bytes to and from disk, the others build a catalogue, an
 * account and a save that tests can compare after a round trip.
 */
#pragma once
// A throw-away data folder and a registry with the services the data code reaches for: a device
// pointing at the folder, a game-time clock and the project's resources.
#include "core/Account.h"
#include "core/SaveData.h"
#include "core/TankData.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Device.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Resources.h"
#include "platform/files/FileLayer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

class DataTestEnv {
public:
    DataTestEnv() : m_Scope(m_Registry)
    {
        // mkdtemp overwrites the six X's in place with a unique suffix, so the pattern has to be a
        // writable string and is the folder's real name only after the call.
        std::string pattern = (std::filesystem::temp_directory_path() / "mg-data-XXXXXX").string();
        // ADD_FAILURE records the failure without returning; the ASSERT macros contain a return
        // statement and do not compile in a constructor.
        if (!mkdtemp(pattern.data()))
            ADD_FAILURE() << "cannot make a temp folder";
        m_Folder = pattern;
        m_Device.SetDataFolder(m_Folder);
        m_Device.SetIdentifier("device-under-test");
        m_Device.SetLanguageCode(10);
        m_Clock.StartAt(mg::CivilTime{2024, 5, 17, 9, 30, 0, 0}, mg::Clock::Mode::GameTime);
        m_Resources.AddRoot(std::filesystem::path(MG_SOURCE_DIR) / "resources");
        m_Registry.Set<mg::Device>(&m_Device);
        m_Registry.Set<mg::FileLayer>(&m_Files);
        m_Registry.Set<mg::Clock>(&m_Clock);
        m_Registry.Set<mg::Resources>(&m_Resources);
    }
    ~DataTestEnv()
    {
        // The error_code overload reports failure through ec instead of throwing, which matters in
        // a destructor. Subfolders a test made go too, and symbolic links are removed without
        // following them.
        std::error_code ec;
        std::filesystem::remove_all(m_Folder, ec);
    }

    std::filesystem::path File(const std::string& name) const { return m_Folder / name; }
    std::filesystem::path SaveFile() const { return File("mg.bin"); }
    std::filesystem::path BackupFile() const { return File("mg.bin.bak"); }

    // Names in the folder other than the save and its backup (files moved aside, leftovers).
    std::vector<std::string> OtherFiles() const
    {
        // Entries come in an unspecified order, so a caller comparing several names or contents
        // has to sort them first. Folders, links and FIFOs are listed like plain files.
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_Folder)) {
            const std::string name = entry.path().filename().string();
            if (name != "mg.bin" && name != "mg.bin.bak")
                names.push_back(name);
        }
        return names;
    }

    // Declaration order matters: the registry is built before the scope that refers to it, and
    // destruction runs in reverse, so the scope ends while the registry still exists.
    mg::Registry m_Registry;
    mg::ScopedRegistry m_Scope;
    mg::Device m_Device;
    mg::FileLayer m_Files;
    mg::Clock m_Clock;
    mg::Resources m_Resources;
    std::filesystem::path m_Folder;
};

// Binary mode keeps line endings as they are on disk. A file that cannot be opened gives an empty
// string, the same as an empty file, so a test that cares about the difference checks existence
// separately.
inline std::string ReadAll(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Goes straight to the disk rather than through mg::FileLayer, so a test can plant any content,
// damaged saves included.
inline void WriteAll(const std::filesystem::path& file, const std::string& bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A three-tank catalogue with easy numbers.
inline TankData SmallCatalogue()
{
    // The three decimal stats are passed as text, so the XML holds exactly the digits written in
    // the calls below.
    auto tank = [](int id, int level, int hp, int attack, const char* acc, const char* fire, const char* move) {
        return "<tank id=\"" + std::to_string(id) + "\" name=\"T" + std::to_string(id) +
               "\" type=\"1\" pic=\"pic\" model=\"model\" bill=\"0\">\n"
               "  <comment>c</comment>\n  <comment_kr>k</comment_kr>\n  <piece>10</piece>\n"
               "  <gold>1000</gold>\n  <cash>0</cash>\n  <level>" +
               std::to_string(level) +
               "</level>\n"
               "  <hp>" +
               std::to_string(hp) + "</hp>\n  <attack>" + std::to_string(attack) +
               "</attack>\n"
               "  <accuracy>" +
               acc + "</accuracy>\n  <firespeed>" + fire +
               "</firespeed>\n"
               "  <movespeed>" +
               move + "</movespeed>\n</tank>\n";
    };
    const std::string xml = "<tanks>\n" + tank(1001, 1, 100, 10, "0.5", "30", "4.5") +
                            tank(1002, 3, 250, 7, "0.75", "12.5", "3.25") + tank(1003, 5, 400, 33, "0.9", "8", "2") +
                            "</tanks>\n";
    TankData data;
    std::string error;
    // EXPECT rather than ASSERT, because ASSERT can only return from a void function.
    EXPECT_TRUE(data.Load(xml, "small.xml", error)) << error;
    return data;
}

// An account with every field away from its new-account value, so a field that is dropped or mixed
// up on the way through the file shows.
inline Account BusyAccount()
{
    Account a = Account::CreateNew(SmallCatalogue(), SystemLanguage::Korean);
    a.SetName("탱크 Ace");
    a.SetGold(1500);
    a.SetCash(77);
    a.SetFreeCash(12345);
    a.m_nStamina = 3;
    a.m_nMaxStamina = 9;
    a.m_nCurrentTankSlot = 4;
    a.m_nSelectTankSlot = 2;
    a.m_nMaxExp[29] = 1;
    a.m_tStaminaUsedTime = DateTime::FromCivil({2024, 5, 17, 9, 30, 0, 0}, DateTimeKind::Local);
    a.m_tAttendanceDate = DateTime::FromCivil({2023, 12, 31, 23, 59, 59, 0}, DateTimeKind::Utc);
    // An odd tick count far above 2^53 cannot be held exactly by a double, so a detour through
    // floating point would change it. The neighbouring fields cover the other kinds and both ends
    // of the range, 1 and MAX_TICKS.
    a.m_tRandomBoxTime = DateTime(638448068967890123, DateTimeKind::Unspecified);
    a.m_tRandomPiecesTime = DateTime(1, DateTimeKind::Local);
    a.m_tRandomMercenaryTime = DateTime(DateTime::MAX_TICKS, DateTimeKind::Local);
    a.m_tAddCashTime = DateTime(5, DateTimeKind::Utc);
    a.m_tAddGoldTime = DateTime(638000000000000000, DateTimeKind::Local);
    a.m_tRankTime = DateTime::FromCivil({2024, 5, 17, 0, 0, 0, 0});
    a.m_nAttendanceCount = 12;
    a.m_bAttendanceReward2X = true;
    a.SetLocation("kr");
    a.m_bOpenTank[2] = a.m_bOpenTank[29] = true;
    a.m_Player[2].AddPiece(3);
    a.m_Player[2].AddPartsLevel(1);
    a.m_Player[2].m_nPartsLevel[7] = 6;
    a.m_Player[29].m_fAccuracy = 0.1f;
    // Negative zero equals 0.0f under ==, so a lost sign shows only in a comparison that looks at
    // the bits.
    a.m_Player[29].m_fMoveSpeed = -0.0f;
    a.m_Player[29].m_nExp = -3;
    a.m_ItemInventory.SetCount(0, 4);
    a.m_ItemInventory.SetEquiped(99, true);
    a.m_ItemInventory.m_nPrice[50] = 2500;
    a.m_ItemInventory.m_nMaxCount[1] = 5;
    a.m_ItemMercenary->SetCount(4, 8);
    a.m_ItemMercenary->SetFuel(29, 40);
    a.m_ItemMercenary->SetEquiped(2, true);
    // These three fields have to agree: an index is the identifier minus 1001, so 1003 gives 2 and
    // 1005 gives 4, free slots hold 0 in both arrays, and the count is the two filled slots.
    a.m_nMercenarySlot = {1003, 0, 1005, 0};
    a.m_nMercenarySlotIndex = {2, 0, 4, 0};
    a.m_nMercenarySelectCount = 2;
    a.m_strdeviceUniqueIdentifier = "dev-123";
    a.m_nCount = 7;
    a.m_bFreeBox[99] = true;
    a.m_nPieceBoxView = 2;
    a.m_nEmployBoxView = 3;
    a.m_bMusicOption = false;
    a.m_bSoundOption = false;
    a.m_nGraphics = 1;
    a.m_nSensitivity = 0;
    a.m_nDay = 41;
    a.m_nNight = 2;
    a.m_nDayClear[0] = 3;
    a.m_nNightClear[99] = -1;
    a.m_bADItemDrop2X = false;
    a.SetHighScore(987654);
    a.m_bAutoControl = true;
    a.m_nScore = 4321;
    a.m_nWave = 12;
    a.m_nKills = 40;
    a.m_nTime = 1234;
    return a;
}

inline SaveData Wrap(const Account& account)
{
    SaveData save;
    save.SetAccount(account);
    return save;
}
