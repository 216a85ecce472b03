#pragma once
// The first steps of every lobby start: bring the save file's account in (or keep the one in play),
// repair an account saved before mercenaries existed, make sure the account names this device, and
// copy its identifier to the data manager for the server requests.
#include <cstdint>
#include <string>

class Account;
class DataManager;

struct LobbyAccountLoad {
    // What the player must be told once the lobby is up: 0 for nothing, else a text row id.
    int32_t m_nNoticeText = 0;
    // The account was written during the load.
    bool m_bSaved = false;

    static LobbyAccountLoad Run(DataManager& data, const std::string& strDeviceIdentifier);

    // Gives an account from before mercenaries existed an empty mercenary inventory and team; true
    // when it did (the caller saves). Any other account is left alone.
    static bool SaveFileAddMode(Account& account);
};
