/*
 * Carries out the context's non-virtual helpers, through the shell's virtual accessors or the
 * singletons' Instance().
 */
#include "lobby/LobbyContext.h"

#include "core/DataManager.h"
#include "lobby/LobbyMessageBox.h"
#include "net/PHP.h"

void LobbyContext::SetMessageBox(bool bEnable, MessageBoxType Type, const std::string& strMessage,
                                 MESSAGE_TYPE eMessageType)
{
    MessageBox().SetMessageBox(bEnable, Type, strMessage, eMessageType);
}

// The member pointer is applied to what Sounds() returns at the call, so a menu names a clip
// without holding it.
void LobbyContext::PlayClip(AudioClipPtr LobbySounds::*clip) const
{
    SoundManager::Instance().PlayAudioClip(Sounds().*clip, false);
}

Account& LobbyContext::GetAccount() const { return GetData().GetAccount(); }

DataManager& LobbyContext::GetData() const { return DataManager::Instance(); }

PHP& LobbyContext::ServerLink() const { return PHP::Instance(); }
