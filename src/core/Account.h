#pragma once
// The player's whole persistent state. Fields are public and in save-file member order; the save codec
// binds them by these names.
//
// Null: a text field is std::optional<std::string>; std::nullopt is a null text (a new account has a
// null device identifier; files from other builds may hold null elsewhere) and reads as empty.
// `m_ItemMercenary` is std::nullopt in files written before mercenaries existed.
//
// Gold, cash, free cash and the high score are encoded amounts: the Base64 of the UTF-8 decimal text.
#include "core/Constants.h"
#include "core/DateTime.h"
#include "core/ItemInventory.h"
#include "core/ItemMercenary.h"
#include "core/Player.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class TankData;

class Account {
public:
    static constexpr int32_t MAX_EXP_TABLE[PlayerTank::MAX_LEVEL] = {
        500,    1500,    3750,    7875,    14175,   22680,   32886,   44396,   57715,   72144,
        90180,  112725,  141006,  176232,  220265,  275307,  344108,  430110,  537613,  671992,
        839964, 1049903, 1312387, 1640459, 2050549, 2563616, 3203926, 3902360, 4663653, 5493463};

    // Every field at its new-account value, thirty slots with identifiers 1001 + i, English. The
    // slots' stats stay 0 until InitPlayerDefault fills them from the catalogue.
    Account();
    // A brand-new account: the device's language and the catalogue's level-1 stats in every slot.
    static Account CreateNew(const TankData& tankData, SystemLanguage eLanguage);

    void InitMaxExp();
    int32_t GetMaxExp(int32_t nLevel) const;
    // Slot i becomes a fresh Player set from catalogue row 1001 + i, for every catalogue row.
    void InitPlayerDefault(const TankData& tankData);
    void InitItemMercenaryData();

    void SetName(std::string_view strName) { m_strName = std::string(strName); }
    std::string GetName() const { return m_strName.value_or(std::string()); }
    void SetLocation(std::string_view strLoc);
    std::string GetLocation() const;  // "0" when none is stored
    std::string GetstrLoc() const { return GetLocation(); }

    int32_t GetGold() const;
    void SetGold(int32_t nGold);
    void AddGold(int32_t nGold);
    void RemoveGold(int32_t nGold);
    int32_t GetCash() const;
    void SetCash(int32_t nCash);
    void AddCash(int32_t nCash);
    void RemoveCash(int32_t nCash);
    int32_t GetFreeCash() const;
    void SetFreeCash(int32_t nCash);
    void AddFreeCash(int32_t nCash);
    void RemoveFreeCash(int32_t nCash);

    void SetStamina(int32_t nStamina) { m_nStamina = nStamina; }
    int32_t GetStamina() const { return m_nStamina; }
    void AddStamina(int32_t nStamina);
    void RemoveStamina(int32_t nStamina);
    void SetSMaxtamina(int32_t nStamina) { m_nMaxStamina = nStamina; }
    int32_t GetMaxStamina() const { return m_nMaxStamina; }

    void SetHighScore(int32_t nScore);
    int32_t GetHighScore() const;

    // The selected slot's tank (slot 0 when the selection is out of range).
    Player& GetPlayer();
    const Player& GetPlayer() const;
    // Slot 0..29 (slot 0 for an index out of range, logged).
    Player& GetPlayer(int32_t nSlot);
    const Player& GetPlayer(int32_t nSlot) const;
    ItemInventory& GetItemInventory() { return m_ItemInventory; }
    const ItemInventory& GetItemInventory() const { return m_ItemInventory; }
    // Null for an account saved before mercenaries existed.
    ItemMercenary* GetItemMercenary() { return m_ItemMercenary ? &*m_ItemMercenary : nullptr; }
    const ItemMercenary* GetItemMercenary() const { return m_ItemMercenary ? &*m_ItemMercenary : nullptr; }

    // Base64 of the text's bytes (UTF-8 in, standard alphabet with padding out).
    static std::string Base64Encoding(std::string_view EncodingText);
    // "0" for an empty text or "0"; otherwise the decoded bytes. Text that is not Base64 also gives "0"
    // (logged): an unreadable stored value reads as nothing rather than as garbage.
    static std::string Base64Decoding(std::string_view DecodingText);

    static std::string EncodeAmount(int32_t nAmount);
    // False when the text is neither empty, "0", nor the Base64 of a decimal int32.
    static bool TryDecodeAmount(const std::optional<std::string>& strStored, int32_t& nAmount);
    // As TryDecodeAmount, with 0 (logged) for an unreadable text.
    static int32_t DecodeAmount(const std::optional<std::string>& strStored, const char* strField);

    friend bool operator==(const Account&, const Account&) = default;

    std::optional<std::string> m_strName = std::string();
    std::optional<std::string> m_strGold = std::string();
    std::optional<std::string> m_strCash = std::string();
    std::optional<std::string> m_strFreeCash = std::string();
    int32_t m_nStamina = 5;
    int32_t m_nMaxStamina = 5;
    int32_t m_nCurrentTankSlot = 1;
    int32_t m_nSelectTankSlot = 0;
    std::array<int32_t, PlayerTank::MAX_LEVEL> m_nMaxExp{};
    DateTime m_tStaminaUsedTime;
    DateTime m_tAttendanceDate;
    DateTime m_tRandomBoxTime;
    DateTime m_tRandomPiecesTime;
    DateTime m_tRandomMercenaryTime;
    DateTime m_tAddCashTime;
    DateTime m_tAddGoldTime;
    DateTime m_tRankTime;
    int32_t m_nAttendanceCount = 0;
    bool m_bAttendanceReward2X = false;
    std::optional<std::string> m_strLoc = std::string();
    std::array<bool, PlayerTank::MAX_TANK> m_bOpenTank{};
    std::array<Player, PlayerTank::MAX_TANK> m_Player{};
    ItemInventory m_ItemInventory;
    std::optional<ItemMercenary> m_ItemMercenary = ItemMercenary();
    std::array<int32_t, PlayerTank::MAX_MERCENARY_SELECT> m_nMercenarySlot{};
    std::array<int32_t, PlayerTank::MAX_MERCENARY_SELECT> m_nMercenarySlotIndex{};
    int32_t m_nMercenarySelectCount = 0;
    std::optional<std::string> m_strdeviceUniqueIdentifier;
    int32_t m_nCount = 999;
    std::array<bool, 100> m_bFreeBox{};
    int32_t m_nPieceBoxView = 0;
    int32_t m_nEmployBoxView = 0;
    bool m_bMusicOption = true;
    bool m_bSoundOption = true;
    SystemLanguage m_eLanguageOption = SystemLanguage::English;
    int32_t m_nGraphics = 4;
    int32_t m_nSensitivity = 50;
    int32_t m_nDay = 0;
    int32_t m_nNight = 0;
    std::array<int32_t, 100> m_nDayClear{};
    std::array<int32_t, 100> m_nNightClear{};
    bool m_bADItemDrop2X = true;
    std::optional<std::string> m_strHighScore = std::string("0");
    bool m_bAutoControl = false;
    int32_t m_nScore = 0;
    int32_t m_nWave = 1;
    int32_t m_nKills = 0;
    int32_t m_nTime = 99999;

private:
    void StoreAmount(std::optional<std::string>& strField, int64_t nValue);
};
