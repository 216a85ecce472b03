/*
 * Turns the outcome of loading and saving into at most one notice, and a notice into the text
 * shown to the player.
 */
#include "startup/SaveNotice.h"

// The load result is weighed before bSaveFailed, so a restored save or a new game is reported even
// when the save after it failed too. The player then sees only the first of the two problems.
std::optional<SAVE_NOTICE> SaveNoticeFor(const SaveLoadResult& load, bool bSaveFailed)
{
    switch (load.m_eStatus) {
    case SAVE_LOAD_STATUS::e_RESTORED:
        return SAVE_NOTICE::e_RESTORED;
    case SAVE_LOAD_STATUS::e_UNREADABLE:
        return SAVE_NOTICE::e_NEW_GAME;
    case SAVE_LOAD_STATUS::e_KEPT_LIVE:
        // An account kept from memory but not written counts as unsaved, even when bSaveFailed is
        // false.
        if (!load.m_bSaved)
            return SAVE_NOTICE::e_NOT_SAVED;
        break;
    default:
        break;
    }
    if (bSaveFailed)
        return SAVE_NOTICE::e_NOT_SAVED;
    return std::nullopt;
}

std::string SaveNoticeText(SAVE_NOTICE eNotice, bool bKorean)
{
    switch (eNotice) {
    case SAVE_NOTICE::e_RESTORED:
        return bKorean ? "저장 파일을 읽을 수 없어 마지막으로 정상 저장된 데이터를 불러왔습니다.\n"
                         "손상된 파일은 따로 보관해 두었습니다."
                       : "Your save file could not be read, so your last good save has been loaded.\n"
                         "The damaged file has been kept aside.";
    case SAVE_NOTICE::e_NEW_GAME:
        return bKorean ? "저장 파일을 읽을 수 없고 정상적인 사본도 없어 새 게임을 시작합니다.\n"
                         "손상된 파일은 따로 보관해 두었습니다."
                       : "Your save file could not be read and no good copy was found, so a new game begins.\n"
                         "The damaged file has been kept aside.";
    case SAVE_NOTICE::e_NOT_SAVED:
        return bKorean ? "게임을 저장할 수 없습니다. 기기의 저장 공간을 확인해 주세요.\n"
                         "게임이 실행되는 동안 진행 상황은 유지됩니다."
                       : "The game could not be saved. Please check the free space on your device.\n"
                         "Your progress is kept while the game runs.";
    }
    // Reached only by a value outside the enum, which gives an empty text.
    return {};
}
