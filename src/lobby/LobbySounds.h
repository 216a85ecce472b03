#pragma once
// The lobby's music and the interface clips every lobby menu plays from. Loaded once per lobby start
// through the sound manager; a clip whose resource is missing stays null and plays nothing.
#include "startup/SoundManager.h"

struct LobbySounds {
    static constexpr float MUSIC_VOLUME = 0.5f;

    // Loads the eleven interface clips (not the music).
    void LoadSound();
    void LoadMusic();

    AudioClipPtr m_acBGM;
    AudioClipPtr m_acUI_TopBtn;      // entering a menu
    AudioClipPtr m_acUI_SubBtn;      // a workshop action button, tier-up, a gold pack
    AudioClipPtr m_acUI_Tab;         // a sub-tab
    AudioClipPtr m_acUI_Option;      // every action of the options menu
    AudioClipPtr m_acUI_TopMenu;     // back to the top menu
    AudioClipPtr m_acUI_Garage;      // a tank picked in a list
    AudioClipPtr m_acUI_Upgrade;     // a part picked
    AudioClipPtr m_acUI_Consume;     // a consumable picked
    AudioClipPtr m_acUI_BoxOpen;     // a box opened
    AudioClipPtr m_acUICampaign;     // the mission board
    AudioClipPtr m_acSndUIMsgError;  // ranking errors
};
