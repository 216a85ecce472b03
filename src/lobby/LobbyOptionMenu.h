#pragma once
// The options menu over the lobby: sound effects, music, language, graphics level and control
// sensitivity. Changes go into the account at once (the sensitivity follows its slider every frame
// while the menu is open) and are saved when the menu closes.
#include "platform/engine/Ref.h"

#include <cstdint>
#include <string_view>

class Account;
class LobbyBinder;

namespace mg {
class GameObject;
class Label;
class Slider;
}  // namespace mg

struct LobbyOptionMenu {
    void Bind(LobbyBinder& binder);
    // Closed and hidden.
    void InitOptionMenu();
    // Opens the menu showing the account's options.
    void Open(const Account& account);
    void Close();
    // While open: the slider's value into the account's sensitivity and its label.
    void UpdateOption(Account& account);
    void ToggleSound(Account& account);
    void ToggleMusic(Account& account);
    // Korean (23) <-> 40, the value that selects English.
    void ChangeLanguage(Account& account);
    // "btn_opt_GraphicLF" lowers the level (not below 0), "btn_opt_GraphicRT" raises it (4 at most);
    // any other name only refreshes the label.
    void ChangeGraphics(Account& account, std::string_view strButton);

    // Slider 0..1 to sensitivity 0..100, truncated. The small bias keeps a stored value when the
    // menu opens again: 0.53f x 100 is 52.999996, which would otherwise lose a point every time.
    static int32_t SensitivityFromSlider(float fValue);

    mg::Ref<mg::GameObject> m_objOptionMenu;
    bool m_bOptionMenu = false;
    mg::Ref<mg::Label> m_lbSoundOption, m_lbMusicOption, m_lbLanguageOption, m_lbGraphicsOption, m_lbSensitiveOption;
    mg::Ref<mg::Slider> m_sldSensitiveOption;
    // The menu's own captions, in the account's language.
    mg::Ref<mg::Label> m_lbOptionTitle, m_lbSoundCaption, m_lbMusicCaption, m_lbLanguageCaption, m_lbGraphicsCaption,
        m_lbSensitiveCaption;

private:
    void ShowLanguage(const Account& account);
    void ShowGraphics(const Account& account);
    void ShowSensitivity(const Account& account);
};
