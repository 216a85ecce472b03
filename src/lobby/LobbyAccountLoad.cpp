#include "lobby/LobbyAccountLoad.h"

#include "core/DataManager.h"
#include "core/SaveTexts.h"
#include "lobby/LobbyText.h"
#include "platform/engine/Log.h"

namespace {

// An account without an identifier would report to the server under no name.
bool TakeDeviceIdentifier(Account& account, const std::string& strDeviceIdentifier)
{
    if (account.m_strdeviceUniqueIdentifier && !account.m_strdeviceUniqueIdentifier->empty())
        return false;
    account.m_strdeviceUniqueIdentifier = strDeviceIdentifier;
    return true;
}

}  // namespace

bool LobbyAccountLoad::SaveFileAddMode(Account& account)
{
    if (account.GetItemMercenary())
        return false;
    account.InitItemMercenaryData();
    account.m_nEmployBoxView = 0;
    account.m_nMercenarySelectCount = 0;
    account.m_nMercenarySlot = {0, 0, 0, 0};
    account.m_nMercenarySlotIndex = {0, 0, 0, 0};
    return true;
}

LobbyAccountLoad LobbyAccountLoad::Run(DataManager& data, const std::string& strDeviceIdentifier)
{
    LobbyAccountLoad out;
    const SaveLoadResult result = data.LoadAccount();
    Account& account = data.GetAccount();
    bool bSave = false;
    switch (result.m_eStatus) {
    case SAVE_LOAD_STATUS::e_NO_FILE:
        account.m_strdeviceUniqueIdentifier = strDeviceIdentifier;
        bSave = true;
        break;
    case SAVE_LOAD_STATUS::e_LOADED:
    case SAVE_LOAD_STATUS::e_RESTORED:
        bSave = SaveFileAddMode(account);
        bSave = TakeDeviceIdentifier(account, strDeviceIdentifier) || bSave;
        if (result.m_eStatus == SAVE_LOAD_STATUS::e_RESTORED)
            out.m_nNoticeText = result.m_bWasMissing ? SaveTextID::MISSING_RESTORED : LobbyTextID::SAVE_RESTORED;
        break;
    case SAVE_LOAD_STATUS::e_UNREADABLE:
        // The bad file is already set aside; what is in play is all the player has, so keep it and
        // write it out now rather than starting over.
        mg::LogWarn("lobby: the save file could not be read (", result.m_strError, "); keeping the account in play");
        SaveFileAddMode(account);
        TakeDeviceIdentifier(account, strDeviceIdentifier);
        bSave = true;
        out.m_nNoticeText = LobbyTextID::SAVE_UNREADABLE;
        break;
    case SAVE_LOAD_STATUS::e_IO_ERROR:
        // The file stays as it is and nothing is saved over it; the account in play carries on.
        TakeDeviceIdentifier(account, strDeviceIdentifier);
        out.m_nNoticeText = SaveTextID::HELD;
        break;
    case SAVE_LOAD_STATUS::e_KEPT_LIVE:
        // The data layer kept the account in play and saved it; the file it found was older or unreadable.
        out.m_bSaved = result.m_bSaved;
        bSave = SaveFileAddMode(account);
        bSave = TakeDeviceIdentifier(account, strDeviceIdentifier) || bSave;
        if (result.NeedsNotice() && result.m_bSaved)
            out.m_nNoticeText = LobbyTextID::SAVE_UNREADABLE;
        break;
    }
    if (bSave)
        out.m_bSaved = data.SaveAccount();
    data.SetIdentifier(account.m_strdeviceUniqueIdentifier);
    return out;
}
