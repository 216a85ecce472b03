#pragma once
// The game's shared numbers. Language codes, advertisement reward kinds and reply ids are written to
// the save file or sent to the server: their values are part of those formats and never change.
#include <cstdint>

struct Protocol {
    inline static constexpr const char* VERSION = "1.0.0";
    // Default base URL of the server scripts; the program's --server setting replaces it.
    inline static constexpr const char* URL = "http://127.0.0.1:8080/mossgrove/";
    static constexpr int32_t RECV_RANK_ACK = 1001;
    static constexpr int32_t RECV_REGISTRATION_ACK = 1002;
    static constexpr int32_t RECV_REGISTRATION_NAK = 1003;
    static constexpr int32_t RECV_RANK_UPDATE_ACK = 1004;
};

struct Save {
    inline static constexpr const char* FILE = "mg.bin";
};

struct Contents {
    static constexpr int32_t MAX_RANK = 50;
    static constexpr int32_t MAX_RANKTAB = 4;
    static constexpr int32_t CAMPAIGN_COUNT = 4;
    static constexpr int32_t MISSION_COUNT = 20;
    // Recovery periods in seconds.
    static constexpr int32_t RECOVER_TIME_GOLD = 3;
    static constexpr int32_t RECOVER_TIME_CASH = 3;
    static constexpr int32_t RECOVER_TIME_ITEMBOX = 3;
    static constexpr int32_t RECOVER_TIME_PIECEBOX = 3;
    static constexpr int32_t RECOVER_TIME_MERCENARY = 3;
    static constexpr int32_t RECOVER_TIME_STAMINA = 3600;
    // Account ceilings applied by the account's setters; cash has none.
    static constexpr int32_t MAX_GOLD = 1000000;
    static constexpr int32_t MAX_FREECASH = 120000;
};

struct PlayerTank {
    static constexpr int32_t MAX_TANK = 30;
    static constexpr int32_t MAX_LEVEL = 30;
    static constexpr int32_t MAX_PARTS = 8;
    static constexpr int32_t MAX_FUEL = 100;
    static constexpr int32_t MAX_MERCENARY_TANK = 99;
    static constexpr int32_t MAX_MERCENARY_SELECT = 4;
    static constexpr int32_t MAX_INVENTORY_ITEMS = 100;
};

struct BattleMode {
    static constexpr int32_t CAMPAIGN = 0;
    static constexpr int32_t ULTIMATE = 1;  // the endless wave mode
};

struct GameState {
    static constexpr int32_t TITLE = 1;
    static constexpr int32_t LOBBY = 3;
    static constexpr int32_t PLAY = 5;
    static constexpr int32_t GAMEOVER = 6;
    static constexpr int32_t LOADING = 7;
};

// Per-level growth factor of a part's stat, by tank tier.
struct PartsUpRule {
    static constexpr float CANNON_TIER1 = 1.05f;
    static constexpr float CANNON_TIER2 = 1.03f;
    static constexpr float CANNON_TIER3 = 1.02f;
    static constexpr float CANNON_TIER4 = 1.017f;
    static constexpr float CANNON_TIER5 = 1.013f;
    static constexpr float TURRET_TIER1 = 1.015f;
    static constexpr float TURRET_TIER2 = 1.016f;
    static constexpr float TURRET_TIER3 = 1.017f;
    static constexpr float TURRET_TIER4 = 1.018f;
    static constexpr float TURRET_TIER5 = 1.019f;
    static constexpr float ARMOR_TIER1 = 1.05f;
    static constexpr float ARMOR_TIER2 = 1.03f;
    static constexpr float ARMOR_TIER3 = 1.02f;
    static constexpr float ARMOR_TIER4 = 1.017f;
    static constexpr float ARMOR_TIER5 = 1.013f;
    static constexpr float ENGINE_TIER1 = 1.021f;
    static constexpr float ENGINE_TIER2 = 1.022f;
    static constexpr float ENGINE_TIER3 = 1.023f;
    static constexpr float ENGINE_TIER4 = 1.024f;
    static constexpr float ENGINE_TIER5 = 1.025f;
};

struct PartsUpCost {
    static constexpr int32_t CANNON_COST = 1000;
    static constexpr int32_t TURRET_COST = 600;
    static constexpr int32_t ARMOR_COST = 800;
    static constexpr int32_t ENGINE_COST = 450;
    static constexpr float TIER1_RATE = 1.2f;
    static constexpr float TIER2_RATE = 1.4f;
    static constexpr float TIER3_RATE = 1.6f;
    static constexpr float TIER4_RATE = 1.8f;
    static constexpr float TIER5_RATE = 2.0f;
};

enum class LOBBY_STATUS : int32_t {
    e_TOPMENU = 0,
    e_GARAGE = 1,
    e_MERCENARY = 2,
    e_UPGRADE = 3,
    e_SUPPLY = 4,
    e_STORE = 5,
    e_BATTLE = 6,
};

// Also reported to the server as its decimal number.
enum class ADS_REWARD : int32_t {
    e_NONE = 0,
    e_GOLD = 1,
    e_CASH = 2,
    e_STAMINA = 3,
    e_ATTENDANCE = 4,
    e_RANDOMBOX = 5,
    e_PIECESBOX = 6,
    e_MERCENARY = 7,
    e_REFUEL = 8,
    e_DROPRATE_2X = 9,
    e_REWARD_3X = 11,
};

enum class MessageBoxType : int32_t {
    e_None = 0,
    e_OK = 1,
    e_YESNO = 2,
    e_Disable = 3,  // hides the box
};

enum class MESSAGE_TYPE : int32_t {
    e_None = 0,
    e_BuyGold = 2,
    e_BuyTank = 3,  // a tank priced in gems, named in the question
};

enum class BUY_ITEM : int32_t {
    e_None = 0,
    e_GOLD_1 = 1,
    e_GOLD_2 = 2,
    e_GOLD_3 = 3,
    e_GOLD_4 = 4,
    e_GOLD_5 = 5,
    e_GOLD_6 = 6,
};

// Saved as the account's language option. The device reports 40 and up in its own codes (40 and 41
// Chinese variants, 42 unknown); those values are stored unchanged, so a variable of this type may
// hold a number without a name here.
enum class SystemLanguage : int32_t {
    Afrikaans = 0,
    Arabic = 1,
    Basque = 2,
    Belarusian = 3,
    Bulgarian = 4,
    Catalan = 5,
    Chinese = 6,
    Czech = 7,
    Danish = 8,
    Dutch = 9,
    English = 10,
    Estonian = 11,
    Faroese = 12,
    Finnish = 13,
    French = 14,
    German = 15,
    Greek = 16,
    Hebrew = 17,
    Hungarian = 18,
    Hugarian = 18,
    Icelandic = 19,
    Indonesian = 20,
    Italian = 21,
    Japanese = 22,
    Korean = 23,
    Latvian = 24,
    Lithuanian = 25,
    Norwegian = 26,
    Polish = 27,
    Portuguese = 28,
    Romanian = 29,
    Russian = 30,
    SerboCroatian = 31,
    Slovak = 32,
    Slovenian = 33,
    Spanish = 34,
    Swedish = 35,
    Thai = 36,
    Turkish = 37,
    Ukrainian = 38,
    Vietnamese = 39,
    Unknown = 40,
};

// Texts are shown in Korean only for Korean; every other value, known or not, means English.
constexpr bool IsKoreanLanguage(SystemLanguage eLanguage) { return eLanguage == SystemLanguage::Korean; }
