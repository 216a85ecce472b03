/*
 * Reduces the result of a load to at most one notice, and maps a notice to its text row.
 */
#include "startup/SaveNotice.h"

#include "core/SaveTexts.h"

std::optional<SAVE_NOTICE> SaveNoticeFor(const SaveLoadResult& load)
{
    switch (load.m_eStatus) {
    // Both cases loaded the backup; the flag tells a missing save from an unreadable one.
    case SAVE_LOAD_STATUS::e_RESTORED: return load.m_bWasMissing ? SAVE_NOTICE::e_MISSING : SAVE_NOTICE::e_RESTORED;
    case SAVE_LOAD_STATUS::e_UNREADABLE: return SAVE_NOTICE::e_NEW_GAME;
    case SAVE_LOAD_STATUS::e_IO_ERROR: return SAVE_NOTICE::e_HELD;
    case SAVE_LOAD_STATUS::e_LOADED:
        // Even a successful load calls for a notice if fields were reset. Resets in a restored
        // save are not told separately, as the status decides first.
        if (!load.m_ResetFields.empty())
            return SAVE_NOTICE::e_VALUE_RESET;
        break;
    default: break;
    }
    return std::nullopt;
}

int32_t SaveNoticeTextID(SAVE_NOTICE eNotice)
{
    switch (eNotice) {
    case SAVE_NOTICE::e_RESTORED: return SaveTextID::RESTORED;
    case SAVE_NOTICE::e_NEW_GAME: return SaveTextID::NEW_GAME;
    case SAVE_NOTICE::e_NOT_SAVED: return SaveTextID::NOT_SAVED;
    case SAVE_NOTICE::e_HELD: return SaveTextID::HELD;
    case SAVE_NOTICE::e_VALUE_RESET: return SaveTextID::VALUE_RESET;
    case SAVE_NOTICE::e_MISSING: return SaveTextID::MISSING_RESTORED;
    }
    // Reached only by a value outside the enumeration, such as a cast integer.
    return SaveTextID::NOT_SAVED;
}
