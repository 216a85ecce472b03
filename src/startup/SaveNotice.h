#pragma once
// What the title tells the player when the save file let them down, in English or Korean.
#include "core/SaveData.h"

#include <optional>
#include <string>

enum class SAVE_NOTICE : int32_t {
    e_RESTORED = 0,    // the save was unreadable; the last good copy was loaded
    e_NEW_GAME = 1,    // nothing could be read; a new game started, the bad file kept aside
    e_NOT_SAVED = 2,   // the account could not be written
};

// The notice a load (and the save that may follow it) calls for; none when all went well.
std::optional<SAVE_NOTICE> SaveNoticeFor(const SaveLoadResult& load, bool bSaveFailed);
std::string SaveNoticeText(SAVE_NOTICE eNotice, bool bKorean);
