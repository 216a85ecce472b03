/*
 * Checks what the lobby does with the save as it starts: a sound one, one lacking data, an absent
 * one and an unreadable one with or without a backup. Each test prepares the file, and sometimes
 * the account in memory, before the scene loads. It then compares the account in play, the file
 * written back and what the player is shown. That order matters, because loading, repair and the
 * notice all happen during the start.
 */
#include "core/SaveData.h"
#include "lobby/LobbyOptionMenu.h"
#include "lobby/LobbyText.h"
#include "tests/lobby/LobbyTestEnv.h"

#include <gtest/gtest.h>

#include <optional>

using lobbytest::LobbyTestEnv;

namespace {

// Files beside the save that are neither the save nor its backup.
std::vector<std::string> SetAside(const std::filesystem::path& folder)
{
    // Directory order is unspecified, so callers should rely on the number of names or sort them
    // first.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name != "mg.bin" && name != "mg.bin.bak")
            names.push_back(name);
    }
    return names;
}

}  // namespace

// Follows one start from a prepared save to the top menu: the game state, the values taken over
// from the save, the music and sounds, then which objects are shown.
TEST(LobbyStart, SetsTheLobbyUpInOrder)
{
    LobbyTestEnv env;
    Account saved = env.m_Data.NewAccount();
    saved.m_strdeviceUniqueIdentifier = "saved-device";
    // A fixed stamp, so finding the same one in the scene shows that it came from the save and not
    // from the current time.
    saved.m_tStaminaUsedTime = DateTime::FromCivil({2026, 3, 14, 10, 30, 0, 0}, DateTimeKind::Local);
    // Free gold and cash taken just now: their badges stay hidden while the clocks count.
    saved.m_tAddGoldTime = saved.m_tAddCashTime = DateTime::Now();
    env.WriteSave(saved);
    // Set to another state first, so that LOBBY afterwards proves the scene made the change.
    env.m_Data.m_nGameState = GameState::TITLE;

    env.m_Scenes.LoadScene("Lobby");
    env.Frames(2);
    LobbyScene& lobby = env.Lobby();

    EXPECT_EQ(env.m_Data.m_nGameState, GameState::LOBBY);
    EXPECT_EQ(lobby.GetLobbyStatus(), LOBBY_STATUS::e_TOPMENU);
    EXPECT_EQ(lobby.m_tStaminaUsedTime, saved.m_tStaminaUsedTime);
    EXPECT_EQ(env.m_Data.GetIdentifier(), "saved-device");
    // The music, at half volume, and no interface sound.
    EXPECT_EQ(env.TakeSounds(), std::vector<std::string>{"Music/Lobby_Battlefield"});
    // Source ids start at 1. Only sources that loop and are playing count as music, and their
    // gains are added up, so a second loop left running would push the total past 0.5.
    float fMusicGain = 0;
    for (uint32_t source = 1; source <= static_cast<uint32_t>(env.m_Backend->SourceCapacity()); ++source)
        if (const mg::SourceParams* p = env.m_Backend->Params(source); p && p->loop && env.m_Backend->IsPlaying(source))
            fMusicGain += p->gain;
    EXPECT_NEAR(fMusicGain, 0.5f, 1e-5f);
    // Every clip of the interface set is loaded for the menus.
    for (const AudioClipPtr* clip :
         {&lobby.m_Sounds.m_acUI_TopBtn, &lobby.m_Sounds.m_acUI_SubBtn, &lobby.m_Sounds.m_acUI_Tab,
          &lobby.m_Sounds.m_acUI_Option, &lobby.m_Sounds.m_acUI_TopMenu, &lobby.m_Sounds.m_acUI_Garage,
          &lobby.m_Sounds.m_acUI_Upgrade, &lobby.m_Sounds.m_acUI_Consume, &lobby.m_Sounds.m_acUI_BoxOpen,
          &lobby.m_Sounds.m_acUICampaign, &lobby.m_Sounds.m_acSndUIMsgError})
        EXPECT_NE(*clip, nullptr);

    EXPECT_TRUE(env.Shown("m_menuTop"));
    // On the top menu there is nothing to go back to: the button is disabled while its picture
    // stays visible.
    EXPECT_FALSE(env.Enabled("m_btnMenuBack"));
    EXPECT_TRUE(env.Shown("m_sprMenuBack"));
    for (const char* hidden :
         {"m_menuGarage", "m_menuMercenary", "m_menuUpgrade", "m_menuSupply", "m_menuStore", "m_menuBattle",
          "m_objTankStat", "m_objTankInfo", "m_objConsumeItemEquip", "m_objMessageBox", "m_objOptionMenu",
          "m_objWaiting", "m_objRagistration", "m_lbStaminaRecoverTime", "m_lbFreeGoldCharge", "m_lbFreeCashCharge",
          "m_lbFreeStatminaCharge"})
        EXPECT_FALSE(env.Shown(hidden)) << hidden;
    EXPECT_FALSE(env.Menu<LobbyOptionMenu>().isPopupOption());
    EXPECT_FALSE(lobby.IsPopupOpen());
    ASSERT_TRUE(lobby.m_objUpgragdeCam);
    EXPECT_EQ(lobby.m_objUpgragdeCam->Name(), "TankFocus_Cube");
}

TEST(LobbyStart, SaveWithoutMercenaryDataIsRepairedAndSaved)
{
    LobbyTestEnv env;
    Account old = env.m_Data.NewAccount();
    old.m_ItemMercenary.reset();
    // Everything tied to the mercenaries is given values other than zero, so the zeros expected
    // later can only come from the repair. The piece box views, gold and device identifier are set
    // as well, to show that the repair leaves them alone.
    old.m_nEmployBoxView = 2;
    old.m_nMercenarySelectCount = 3;
    old.m_nMercenarySlot = {1003, 0, 1005, 0};
    old.m_nMercenarySlotIndex = {2, 0, 4, 0};
    old.m_nPieceBoxView = 1;
    old.SetGold(4321);
    old.m_strdeviceUniqueIdentifier = "old-device";
    env.WriteSave(old);
    // Confirms that the file really lacks the data; had writing filled it in, the start would have
    // nothing to repair.
    ASSERT_EQ(env.ReadSave().GetItemMercenary(), nullptr);

    env.StartLobby();
    const Account live = env.GetAccount();
    const Account file = env.ReadSave();
    // The same checks run on the account in play and on the file, since a repair kept only in
    // memory would be needed again at the next start.
    for (const Account* a : {&live, &file}) {
        ASSERT_NE(a->GetItemMercenary(), nullptr);
        EXPECT_EQ(*a->GetItemMercenary(), ItemMercenary());
        EXPECT_EQ(a->m_nEmployBoxView, 0);
        EXPECT_EQ(a->m_nMercenarySelectCount, 0);
        EXPECT_EQ(a->m_nMercenarySlot, (std::array<int32_t, 4>{0, 0, 0, 0}));
        EXPECT_EQ(a->m_nMercenarySlotIndex, (std::array<int32_t, 4>{0, 0, 0, 0}));
        // The rest is used as loaded.
        EXPECT_EQ(a->m_nPieceBoxView, 1);
        EXPECT_EQ(a->GetGold(), 4321);
        EXPECT_EQ(a->m_strdeviceUniqueIdentifier, "old-device");
    }
}

TEST(LobbyStart, AnAccountWithoutDeviceIdentifierTakesTheDevices)
{
    struct Case {
        const char* name;
        bool bFile;
        // No value and an empty string are different stored states, and both must lead to the
        // device's own identifier.
        std::optional<std::string> strStored;
        std::string strExpected;
    };
    const Case cases[] = {
        {"no save file", false, std::nullopt, "lobby-test-device"},
        {"saved with none", true, std::nullopt, "lobby-test-device"},
        {"saved empty", true, std::string(), "lobby-test-device"},
        {"saved with its own", true, std::string("first-phone"), "first-phone"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, so no save or identifier carries over from the one before.
        LobbyTestEnv env;
        if (c.bFile) {
            Account a = env.m_Data.NewAccount();
            a.m_strdeviceUniqueIdentifier = c.strStored;
            env.WriteSave(a);
        }
        env.StartLobby();
        EXPECT_EQ(env.GetAccount().m_strdeviceUniqueIdentifier, c.strExpected);
        EXPECT_EQ(env.ReadSave().m_strdeviceUniqueIdentifier, c.strExpected);
        EXPECT_EQ(env.m_Data.GetIdentifier(), c.strExpected);
        // A missing file is an ordinary first start, not a damaged save, so no notice may appear.
        EXPECT_FALSE(env.Shown("m_objMessageBox"));
    }
}

TEST(LobbyStart, AnUnreadableSaveKeepsTheGameInPlayAndTellsThePlayer)
{
    struct Case {
        const char* name;
        bool bLiveFromFile;  // the title had loaded the file before it went bad
        SystemLanguage eLanguage;
    };
    const Case cases[] = {
        {"fresh account", false, SystemLanguage::English},
        {"account in play", true, SystemLanguage::Korean},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LobbyTestEnv env;
        Account live = env.m_Data.NewAccount();
        live.SetGold(777);
        live.SetName("Keeper");
        live.m_eLanguageOption = c.eLanguage;
        // Two ways to put the account in play: SetAccount for one the title has loaded, or writing
        // over the fresh one in place.
        if (c.bLiveFromFile)
            env.m_Data.SetAccount(live);
        else
            env.m_Data.GetAccount() = live;
        // The gold of 777 was never written to a file, so finding it after the start shows that
        // the account in memory was kept.
        mgtest::WriteFile(env.SaveFile(), "this is not a save file");

        LobbyScene& lobby = env.StartLobby();
        EXPECT_EQ(env.GetAccount().GetGold(), 777);
        // The start must also have written the account in play as a new save, or this read would
        // still meet the bad file.
        const Account file = env.ReadSave();
        EXPECT_EQ(file.GetGold(), 777);
        EXPECT_EQ(file.GetName(), "Keeper");
        EXPECT_EQ(file.m_strdeviceUniqueIdentifier, "lobby-test-device");
        // Exactly one extra file: none would mean the bad save was lost, and more would mean stray
        // copies.
        EXPECT_EQ(SetAside(env.SaveFile().parent_path()).size(), 1u) << "the bad file is kept aside";

        EXPECT_TRUE(env.Shown("m_objMessageBox"));
        EXPECT_TRUE(env.Shown("m_ibMessageOK"));
        EXPECT_FALSE(env.Shown("btn_Yes"));
        // GetLobbyText follows the account's language, so the second case expects the Korean text.
        // The check for empty stops two missing texts from matching each other.
        const std::string text = GetLobbyText(LobbyTextID::SAVE_UNREADABLE);
        EXPECT_FALSE(text.empty());
        EXPECT_EQ(env.Text("m_lbMessage"), text);
        EXPECT_EQ(lobby.m_MessageBox.m_eMessagBoxType, MessageBoxType::e_OK);
        ASSERT_TRUE(env.Do("press m_ibMessageOK")) << env.Error();
        EXPECT_FALSE(env.Shown("m_objMessageBox"));
    }
}

TEST(LobbyStart, ARestoredBackupIsLoadedAndTheNoticeSaysSo)
{
    LobbyTestEnv env;
    Account backup = env.m_Data.NewAccount();
    backup.SetGold(2500);
    env.WriteSave(backup);
    // The backup is copied while the save is still good; spoiling the file first would put the
    // garbage into both.
    std::filesystem::copy_file(env.SaveFile(), SaveData::BackupPath(env.SaveFile()));
    mgtest::WriteFile(env.SaveFile(), "garbage");

    env.StartLobby();
    // With the main file unreadable, 2500 can only have come from the backup.
    EXPECT_EQ(env.GetAccount().GetGold(), 2500);
    EXPECT_TRUE(env.Shown("m_objMessageBox"));
    EXPECT_EQ(env.Text("m_lbMessage"), GetLobbyText(LobbyTextID::SAVE_RESTORED));
}

TEST(LobbyText, NewRowsReadInBothLanguages)
{
    LobbyTestEnv env;
    for (int32_t nID : {LobbyTextID::SAVE_UNREADABLE, LobbyTextID::SAVE_RESTORED}) {
        // GetLobbyText is given only the id and takes the language from the account, so the
        // language must be set before each call.
        env.GetAccount().m_eLanguageOption = SystemLanguage::English;
        const std::string english = GetLobbyText(nID);
        env.GetAccount().m_eLanguageOption = SystemLanguage::Korean;
        const std::string korean = GetLobbyText(nID);
        EXPECT_FALSE(english.empty()) << nID;
        EXPECT_FALSE(korean.empty()) << nID;
        // Catches a Korean entry that merely repeats the English one.
        EXPECT_NE(english, korean) << nID;
    }
}
