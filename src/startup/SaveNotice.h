#pragma once
// What the title tells the player when the save file let them down, in the account's language.
#include "core/SaveData.h"

#include <optional>
#include <string>

enum class SAVE_NOTICE : int32_t {
    e_RESTORED = 0,     // the save was unreadable; the last good copy was loaded
    e_NEW_GAME = 1,     // nothing could be read; a new game started, the bad file kept aside
    e_NOT_SAVED = 2,    // the account could not be written
    e_HELD = 3,         // the save could not be read for now; left as it is, nothing saved over it
    e_VALUE_RESET = 4,  // an amount in the save could not be read and reads 0
    e_MISSING = 5,      // the save was missing; its backup was loaded
};

// The notice a load calls for; none when all went well. A failed save is told through the data
// manager's failure streak instead.
std::optional<SAVE_NOTICE> SaveNoticeFor(const SaveLoadResult& load);
// The notice's row of the text table.
int32_t SaveNoticeTextID(SAVE_NOTICE eNotice);
