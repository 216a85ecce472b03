/*
 * Loads the lobby's clips through the sound manager. The interface clips go through one table that
 * pairs each member with its path, so a single loop fills them; the music is loaded by its own
 * call.
 */
#include "lobby/LobbySounds.h"

#include "core/SoundPaths.h"

namespace {

struct ClipSlot {
    AudioClipPtr LobbySounds::*clip;
    std::string_view path;
};

// A new interface clip needs a member in LobbySounds and a row here; LoadSound never touches a
// member without a row.
constexpr ClipSlot kClips[] = {
    {&LobbySounds::m_acUI_TopBtn, SoundPaths::UI_TOP_BUTTON},
    {&LobbySounds::m_acUI_SubBtn, SoundPaths::UI_SUB_BUTTON},
    {&LobbySounds::m_acUI_Tab, SoundPaths::UI_TAB},
    {&LobbySounds::m_acUI_Option, SoundPaths::UI_OPTION},
    {&LobbySounds::m_acUI_TopMenu, SoundPaths::UI_TOP_MENU},
    {&LobbySounds::m_acUI_Garage, SoundPaths::UI_GARAGE},
    {&LobbySounds::m_acUI_Upgrade, SoundPaths::UI_UPGRADE},
    {&LobbySounds::m_acUI_Consume, SoundPaths::UI_CONSUME},
    {&LobbySounds::m_acUI_BoxOpen, SoundPaths::UI_BOX_OPEN},
    {&LobbySounds::m_acUICampaign, SoundPaths::UI_CAMPAIGN},
    {&LobbySounds::m_acSndUIMsgError, SoundPaths::UI_MESSAGE_ERROR},
};

}  // namespace

void LobbySounds::LoadSound()
{
    for (const ClipSlot& slot : kClips)
        this->*slot.clip = SoundManager::LoadAudioClip(slot.path);
}

void LobbySounds::LoadMusic() { m_acBGM = SoundManager::LoadAudioClip(SoundPaths::MUSIC_LOBBY); }
