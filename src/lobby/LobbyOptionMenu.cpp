/*
 * Runs the options popup: opening copies the account's settings into the widgets, and each control
 * then writes its change to the account and redraws its own row. The two on/off rows share
 * ShowSwitch, driven by constants made of member pointers. Sensitivity has no press handler;
 * UpdateOption polls the slider while m_bOptionMenu is set, which is why opening must place the
 * slider first. SaveAccount is called in OnPressOptionClose, not by the individual controls.
 */
#include "lobby/LobbyOptionMenu.h"

#include "core/Account.h"
#include "core/DataManager.h"
#include "core/Sensitivity.h"
#include "core/SpriteNames.h"
#include "lobby/GraphicsOption.h"
#include "lobby/LobbyBinder.h"
#include "lobby/LobbyContext.h"
#include "lobby/LobbyWidgets.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprite.h"

#include <algorithm>
#include <string>

using lobby::SetText;

// Member pointers let one constant describe a row without a menu instance; ShowSwitch resolves
// them with this->*. The icon names are views, so they must refer to text that outlives the
// constants.
struct LobbyOptionMenu::Switch {
    mg::Ref<mg::Label> LobbyOptionMenu::*label;
    mg::Ref<mg::Sprite> LobbyOptionMenu::*control;
    mg::Ref<mg::Sprite> LobbyOptionMenu::*icon;
    std::string_view strIconOn, strIconOff;
};

namespace {

const LobbyField<LobbyOptionMenu> kFields[] = {
    {&LobbyOptionMenu::m_lbSoundOption, "m_lbSoundOption"},
    {&LobbyOptionMenu::m_lbMusicOption, "m_lbMusicOption"},
    {&LobbyOptionMenu::m_lbLanguageOption, "m_lbLanguageOption"},
    {&LobbyOptionMenu::m_lbGraphicsOption, "m_lbGraphicsOption"},
    {&LobbyOptionMenu::m_lbSensitiveOption, "m_lbSensitiveOption"},
    {&LobbyOptionMenu::m_sldSensitiveOption, "m_sldSensitiveOption"},
    {&LobbyOptionMenu::m_sprSoundControl, "btn_SoundControl"},
    {&LobbyOptionMenu::m_sprMusicControl, "btn_MusicControl"},
    {&LobbyOptionMenu::m_sprSoundIcon, "m_sprSoundIcon"},
    {&LobbyOptionMenu::m_sprMusicIcon, "m_sprMusicIcon"},
};

// Both graphics arrows lead to one handler that tells them apart by object name, so a rename here
// must be matched in OnPressChangeGraphics.
constexpr LobbyRoute kRoutes[] = {
    // The way in sits on the top bar.
    LobbyPress<&LobbyOptionMenu::OnPressOptionMenuButton>("btn_OptionMenuButton", "TopBar"),
    LobbyPress<&LobbyOptionMenu::OnPressOptionClose>("btn_OptionClose"),
    LobbyPress<&LobbyOptionMenu::OnPressSoundControl>("btn_SoundControl"),
    LobbyPress<&LobbyOptionMenu::OnPressMusicControl>("btn_MusicControl"),
    LobbyPress<&LobbyOptionMenu::OnPressChangeLanguage>("btn_ChangeLanguage"),
    LobbyPress<&LobbyOptionMenu::OnPressChangeGraphics>("btn_opt_GraphicLF"),
    LobbyPress<&LobbyOptionMenu::OnPressChangeGraphics>("btn_opt_GraphicRT"),
};

constexpr LobbyOptionMenu::Switch kSoundSwitch{&LobbyOptionMenu::m_lbSoundOption, &LobbyOptionMenu::m_sprSoundControl,
                                               &LobbyOptionMenu::m_sprSoundIcon, mg::sprite::IconSoundOn,
                                               mg::sprite::IconSoundOff};
constexpr LobbyOptionMenu::Switch kMusicSwitch{&LobbyOptionMenu::m_lbMusicOption, &LobbyOptionMenu::m_sprMusicControl,
                                               &LobbyOptionMenu::m_sprMusicIcon, mg::sprite::IconMusicOn,
                                               mg::sprite::IconMusicOff};

}  // namespace

// Not the word alone: an off switch is grey with its knob at the left and the word on its right, and
// the row's icon is struck through, so the state reads without colour too.
void LobbyOptionMenu::ShowSwitch(const Switch& s, bool bOn)
{
    const mg::Ref<mg::Label>& label = this->*s.label;
    SetText(label, bOn ? "ON" : "OFF");
    if (label)
        label->SetAlign(bOn ? mg::TextAlign::Left : mg::TextAlign::Right);
    // Each widget is tested on its own, so a row lacking its picture still updates the icon.
    if (const mg::Ref<mg::Sprite>& control = this->*s.control)
        control->SetSpriteName(std::string(bOn ? mg::sprite::SwitchOn : mg::sprite::SwitchOff));
    if (const mg::Ref<mg::Sprite>& icon = this->*s.icon)
        icon->SetSpriteName(std::string(bOn ? s.strIconOn : s.strIconOff));
}

void LobbyOptionMenu::Bind(LobbyBinder& binder)
{
    m_objOptionMenu = &binder.Root();
    binder.Bind(*this, kFields);
}

std::span<const LobbyRoute> LobbyOptionMenu::Routes() const { return kRoutes; }

// Closes without saving or playing a sound, unlike OnPressOptionClose.
void LobbyOptionMenu::InitOptionMenu()
{
    m_bOptionMenu = false;
    lobby::SetShown(m_objOptionMenu, false);
}

void LobbyOptionMenu::ShowLanguage(const Account& account)
{
    // A value that IsKoreanLanguage rejects is shown as English, whatever language it stands for.
    const bool bKorean = IsKoreanLanguage(account.m_eLanguageOption);
    SetText(m_lbLanguageOption, bKorean ? "한국어" : "English");
}

void LobbyOptionMenu::ShowGraphics(const Account& account)
{
    // The level's name depends on the language as well, so a language change must redraw this row.
    SetText(m_lbGraphicsOption, GraphicsOption::GetLevelName(account.m_nGraphics, account.m_eLanguageOption));
}

void LobbyOptionMenu::ShowSensitivity(const Account& account)
{
    SetText(m_lbSensitiveOption, std::to_string(account.m_nSensitivity));
}

void LobbyOptionMenu::OnPressOptionMenuButton()
{
    const Account& account = Context().GetAccount();
    m_bOptionMenu = true;
    lobby::SetShown(m_objOptionMenu, true);
    ShowSwitch(kSoundSwitch, account.m_bSoundOption);
    ShowSwitch(kMusicSwitch, account.m_bMusicOption);
    ShowLanguage(account);
    ShowGraphics(account);
    ShowSensitivity(account);
    // The slider gets the sensitivity divided by 100: a value of 35 puts it at 0.35. UpdateOption
    // reads it back on later frames, so without this step the slider's old position would
    // overwrite the account.
    if (m_sldSensitiveOption)
        m_sldSensitiveOption->SetValue(static_cast<float>(account.m_nSensitivity) / 100.0f, false);
    Context().PlayClip(&LobbySounds::m_acUI_Option);
}

void LobbyOptionMenu::OnPressOptionClose()
{
    m_bOptionMenu = false;
    lobby::SetShown(m_objOptionMenu, false);
    Context().PlayClip(&LobbySounds::m_acUI_Option);
    Context().GetData().SaveAccount();
}

void LobbyOptionMenu::UpdateOption()
{
    // The flag guards the account: with the menu closed, a slider not yet set from the account
    // must not write to it.
    if (!m_bOptionMenu || !m_sldSensitiveOption)
        return;
    Account& account = Context().GetAccount();
    account.m_nSensitivity = SensitivityFromSlider(m_sldSensitiveOption->Value());
    const std::string text = std::to_string(account.m_nSensitivity);
    // The label is set only when the number differs, sparing a text update on frames where the
    // slider rests.
    if (m_lbSensitiveOption && m_lbSensitiveOption->Text() != text)
        m_lbSensitiveOption->SetText(text);
}

void LobbyOptionMenu::OnPressSoundControl()
{
    Account& account = Context().GetAccount();
    account.m_bSoundOption = !account.m_bSoundOption;
    ShowSwitch(kSoundSwitch, account.m_bSoundOption);
    Context().PlayClip(&LobbySounds::m_acUI_Option);
}

void LobbyOptionMenu::OnPressMusicControl()
{
    Account& account = Context().GetAccount();
    account.m_bMusicOption = !account.m_bMusicOption;
    ShowSwitch(kMusicSwitch, account.m_bMusicOption);
    Context().PlayClip(&LobbySounds::m_acUI_Option);
}

void LobbyOptionMenu::OnPressChangeLanguage()
{
    Account& account = Context().GetAccount();
    // Toggles between two stored values; a setting that does not count as Korean becomes Korean on
    // the first press.
    account.m_eLanguageOption =
        IsKoreanLanguage(account.m_eLanguageOption) ? SystemLanguage::Unknown : SystemLanguage::Korean;
    ShowLanguage(account);
    ShowGraphics(account);
    Context().PlayClip(&LobbySounds::m_acUI_Option);
    // Comes last, once the account holds the new language, so that captions refreshed in response
    // can read the new one.
    Context().OnLanguageChanged();
}

// From level 3 the right arrow gives MAX_LEVEL and from 1 the left gives MIN_LEVEL, so repeated
// presses stop at the ends instead of wrapping.
void LobbyOptionMenu::OnPressChangeGraphics(mg::GameObject& Button)
{
    Account& account = Context().GetAccount();
    // Written without n - 1 or n + 1 so no stored level, however odd, can overflow.
    if (Button.Name() == "btn_opt_GraphicLF")
        account.m_nGraphics = account.m_nGraphics <= 1 ? GraphicsOption::MIN_LEVEL : account.m_nGraphics - 1;
    else if (Button.Name() == "btn_opt_GraphicRT")
        account.m_nGraphics = account.m_nGraphics >= 3 ? GraphicsOption::MAX_LEVEL : account.m_nGraphics + 1;
    ShowGraphics(account);
    Context().PlayClip(&LobbySounds::m_acUI_Option);
}
