#pragma once
// The options menu over the lobby, opened from the top bar: sound effects, music, language, graphics
// level and control sensitivity. Changes go into the account at once (the sensitivity follows its
// slider every frame while the menu is open) and are saved when the menu closes. Every control plays
// the option sound.
#include "lobby/LobbyMenu.h"

#include <cstdint>
#include <string_view>

class Account;

namespace mg {
class Label;
class Slider;
class Sprite;
}  // namespace mg

class LobbyOptionMenu : public LobbyMenu {
public:
    explicit LobbyOptionMenu(LobbyContext& context) : LobbyMenu(context, "m_objOptionMenu") {}

    void Bind(LobbyBinder& binder) override;
    std::span<const LobbyRoute> Routes() const override;
    void Init() override { InitOptionMenu(); }
    void Update() override { UpdateOption(); }
    bool IsPopupOpen() const override { return isPopupOption(); }

    // Closed and hidden.
    void InitOptionMenu();
    bool isPopupOption() const { return m_bOptionMenu; }
    // Opens the menu showing the account's options.
    void OnPressOptionMenuButton();
    // Closes the menu and saves the account.
    void OnPressOptionClose();
    void OnPressSoundControl();
    void OnPressMusicControl();
    // Korean (23) <-> 40, the value that selects English.
    void OnPressChangeLanguage();
    // "btn_opt_GraphicLF" lowers the level (not below 0), "btn_opt_GraphicRT" raises it (4 at most);
    // any other control only refreshes the label.
    void OnPressChangeGraphics(mg::GameObject& Button);
    // While open: the slider's value into the account's sensitivity and its label.
    void UpdateOption();

    mg::Ref<mg::GameObject> m_objOptionMenu;
    bool m_bOptionMenu = false;
    mg::Ref<mg::Label> m_lbSoundOption, m_lbMusicOption, m_lbLanguageOption, m_lbGraphicsOption, m_lbSensitiveOption;
    mg::Ref<mg::Slider> m_sldSensitiveOption;
    // The two switches' pictures (on the buttons) and their rows' icons.
    mg::Ref<mg::Sprite> m_sprSoundControl, m_sprMusicControl, m_sprSoundIcon, m_sprMusicIcon;

    // A switch of the menu: its word, picture and icon.
    struct Switch;

private:
    void ShowSwitch(const Switch& s, bool bOn);
    void ShowLanguage(const Account& account);
    void ShowGraphics(const Account& account);
    void ShowSensitivity(const Account& account);
};
