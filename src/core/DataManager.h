#pragma once
// The one process-wide holder of the game's data: the live account and its save record, the tank
// catalogue and text table, the battle statistics, the cached ranking rows and a few cross-scene values.
//
// Scenes reach it with DataManager::Instance(): the one the program's services (or a test) own and
// installed in the registry.
//
// Save and load through SaveAccount() and LoadAccount(): they remember when the file is behind the live
// account (a save failed, or the file turned out unreadable after the account was loaded), and then a
// scene start keeps the live account and saves it instead of reading back something older. A save file
// the system cannot read before any account came from it is held: nothing is written over it until a
// later load reads it. Every failed save counts towards a failure streak that the screens ask about
// each frame (TakeSaveFailureNotice), so the player hears of each streak once.
#include "core/Account.h"
#include "core/Constants.h"
#include "core/PlayData.h"
#include "core/SaveData.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class TankData;
class TextData;

struct Resolution {
    int32_t nWidth = 0;
    int32_t nHeight = 0;
    bool bChangeResolution = false;  // the graphics option lowered the resolution
};

struct RankListInfo {
    std::string strName;
    int32_t nRank = 0;
    int32_t nTank = 0;  // tank identifier
    int32_t nTier = 0;
    int32_t nScore = 0;
    int32_t nWave = 0;
    int32_t nKill = 0;
    int32_t nTime = 0;

    friend bool operator==(const RankListInfo&, const RankListInfo&) = default;
};

class DataManager {
public:
    using RankGrid = std::array<std::array<RankListInfo, Contents::MAX_RANK>, Contents::MAX_RANKTAB>;

    // The manager installed in the current registry, else the process-wide one (created on first use).
    static DataManager& Instance();

    // Empty tables and a new account (stats 0) in the device's language; LoadTables fills them.
    DataManager();
    ~DataManager();
    DataManager(const DataManager&) = delete;
    DataManager& operator=(const DataManager&) = delete;

    // Reads "tank_data" and "text_data" through the registry's mg::Resources. On a data error returns
    // false with the reason; the caller stops with exit code 2 before any save. On success a live account
    // that did not come from a file is made anew with the catalogue's stats.
    bool LoadTables(std::string& error);

    Account& GetAccount() { return m_Account; }
    void SetAccount(const Account& pAccount);
    SaveData& GetSaveData() { return m_SaveData; }
    void SetLoadData(const SaveData& save) { m_SaveData = save; }
    TextData& GetTextData() { return *m_TextData; }
    TankData& GetTankData() { return *m_TankData; }
    PlayData& GetPlayData() { return m_PlayData; }

    void SetIdentifier(std::optional<std::string> strIdentifier)
    {
        m_strdeviceUniqueIdentifier = std::move(strIdentifier);
    }
    std::string GetIdentifier() const { return m_strdeviceUniqueIdentifier.value_or(std::string()); }

    // A brand-new account: the device's language, the catalogue's level-1 stats.
    Account NewAccount() const;

    // The one save of the game: puts the live account into the save record and writes "mg.bin". False
    // (logged) keeps both files and the account in memory; the next save or LoadAccount tries again.
    bool SaveAccount();
    // The load at a scene start. e_LOADED / e_RESTORED: the file's account is now the live one.
    // e_NO_FILE: first start. e_UNREADABLE: nothing loaded, the files were moved aside (first-start
    // path, and tell the player). e_KEPT_LIVE: the live account was newer and has been saved.
    // e_IO_ERROR: the file could not be read and is held; the live account plays on unsaved.
    SaveLoadResult LoadAccount();
    // True while the save file is known to be older than the live account.
    bool IsFileBehind() const { return m_bFileBehind; }
    // True while an unreadable save file is kept from being written over.
    bool IsFileHeld() const { return m_bFileHeld; }
    // True once for each streak of failed saves (the first failure after a good save or the start);
    // the caller shows the "could not be saved" message.
    bool TakeSaveFailureNotice();
    // Saves that failed since the last good one.
    int32_t GetFailedSaveCount() const { return m_nFailedSaves; }

    // The parts rule (PartsUpgrade) for tank nTankID of the catalogue; a tank it does not hold has
    // stats 0.
    float GetPartsLevelUpAbility(int32_t nTankID, int32_t nTier, int32_t nParts, int32_t nPartsLevel) const;

    // "0" for 0, otherwise the number with its thousands grouped by commas: 1000000 -> "1,000,000".
    static std::string GetThousandCommaText(int64_t nNumber);

    Resolution m_Resolution;
    std::unique_ptr<TextData> m_TextData;
    std::unique_ptr<TankData> m_TankData;
    PlayData m_PlayData;
    Account m_Account;
    SaveData m_SaveData;
    std::optional<std::string> m_strdeviceUniqueIdentifier;
    int32_t m_nGameState = GameState::TITLE;
    int32_t m_nBattleMode = BattleMode::CAMPAIGN;
    int32_t m_nLobbyState = 0;
    int32_t m_nRankLength = 0;
    int32_t m_nRankOption = 0;
    RankGrid m_RankList{};

private:
    bool m_bLiveIsCurrent = false;  // the live account came from the file or has been saved since
    bool m_bFileBehind = false;     // the last save failed, or the file was lost under a live account
    bool m_bFileHeld = false;       // the file could not be read and nothing came from it: never written over
    int32_t m_nFailedSaves = 0;
    bool m_bSaveNoticeDue = false;  // a streak began that the player has not been told of
};
