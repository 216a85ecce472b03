#pragma once
// Texts the lobby shows: rows of the text table in the account's language, and numbers as the
// player reads them.
#include <cstdint>
#include <string>

// Rows the lobby added after the table was first written; the wording below stands in while a table
// without them is loaded, so the player is never shown an empty box.
struct LobbyTextID {
    static constexpr int32_t SAVE_UNREADABLE = 1061;  // the save could not be read; play goes on and is saved
    static constexpr int32_t SAVE_RESTORED = 1062;    // the save could not be read; its backup was loaded
    static constexpr int32_t MESSAGE_OK = 2001;
    static constexpr int32_t MESSAGE_YES = 2002;
    static constexpr int32_t MESSAGE_NO = 2003;
    static constexpr int32_t NAME_HINT = 2452;  // the top bar while no name is registered
};

// Text N in the live account's language (Korean for 23, English otherwise); empty (logged) when the table
// has no such row.
std::string GetLobbyText(int32_t nID);

// Two decimals with "." and the whole part grouped like DataManager::GetThousandCommaText, rounding half away from
// zero: 1234.5 -> "1,234.50", 0.125 -> "0.13". A value that rounds to zero reads "0.00"; a value that is
// not a number reads "0.00" too, and the largest values are held at about 9.2e16.
std::string GetN2Text(double fNumber);
