/*
 * Shows the account's options and writes the player's changes back into the account in memory.
 * Open fills each label and the slider, the button handlers change one option and refresh its
 * label, and UpdateOption copies the slider every frame while m_bOptionMenu is set.
 * OnPressOptionClose is where the account is saved. The graphics level is only stored and named by
 * the menu; InitGraphicsOption fits the screen to it when the lobby starts.
 */
#include "lobby/LobbyOptionMenu.h"

#include "core/Account.h"
#include "core/DataManager.h"
#include "lobby/GraphicsOption.h"
#include "lobby/LobbyBinder.h"
#include "lobby/LobbyScene.h"
#include "lobby/LobbyText.h"
#include "lobby/LobbyWidgets.h"
#include "platform/engine/Registry.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/window/Screen.h"

#include <algorithm>
#include <string>

using lobby::SetText;

namespace {

// Pairs a label field of the menu, as a pointer to member, with its text row, so one loop can
// relabel them all.
struct Caption {
    mg::Ref<mg::Label> LobbyOptionMenu::*label;
    int32_t nTextID;
};

// A new caption needs a row here as well as a Bind line; without the row it keeps the text of the
// layout.
const Caption kCaptions[] = {
    {&LobbyOptionMenu::m_lbOptionTitle, 2101},     {&LobbyOptionMenu::m_lbSoundCaption, 2102},
    {&LobbyOptionMenu::m_lbMusicCaption, 2103},    {&LobbyOptionMenu::m_lbLanguageCaption, 2104},
    {&LobbyOptionMenu::m_lbGraphicsCaption, 2105}, {&LobbyOptionMenu::m_lbSensitiveCaption, 2106},
};

const char* OnOff(bool bOn) { return bOn ? "ON" : "OFF"; }

}  // namespace

void LobbyOptionMenu::Bind(LobbyBinder& binder)
{
    binder.Bind(m_objOptionMenu, "m_objOptionMenu");
    binder.Bind(m_lbSoundOption, "m_lbSoundOption");
    binder.Bind(m_lbMusicOption, "m_lbMusicOption");
    binder.Bind(m_lbLanguageOption, "m_lbLanguageOption");
    binder.Bind(m_lbGraphicsOption, "m_lbGraphicsOption");
    binder.Bind(m_lbSensitiveOption, "m_lbSensitiveOption");
    binder.Bind(m_sldSensitiveOption, "m_sldSensitiveOption");
    binder.Bind(m_lbOptionTitle, "m_lbOptionTitle");
    binder.Bind(m_lbSoundCaption, "m_lbSoundCaption");
    binder.Bind(m_lbMusicCaption, "m_lbMusicCaption");
    binder.Bind(m_lbLanguageCaption, "m_lbLanguageCaption");
    binder.Bind(m_lbGraphicsCaption, "m_lbGraphicsCaption");
    binder.Bind(m_lbSensitiveCaption, "m_lbSensitiveCaption");
}

int32_t LobbyOptionMenu::SensitivityFromSlider(float fValue)
{
    // The clamp keeps the result in 0 to 100 whatever the slider gives: 0.257 becomes 25.701 and
    // then 25, and 1.5 is cut to 1, giving 100.001 and then 100.
    const float fScaled = std::clamp(fValue, 0.0f, 1.0f) * 100.0f + 0.001f;
    return std::min(static_cast<int32_t>(fScaled), 100);
}

void LobbyOptionMenu::InitOptionMenu()
{
    // The flag, not the object's visibility, is what UpdateOption tests, so both are cleared
    // together.
    m_bOptionMenu = false;
    if (m_objOptionMenu)
        m_objOptionMenu->SetActive(false);
}

void LobbyOptionMenu::ShowLanguage(const Account& account)
{
    const bool bKorean = IsKoreanLanguage(account.m_eLanguageOption);
    // Each language is named in its own script, so a player can find it whatever the menu is set
    // to.
    SetText(m_lbLanguageOption, bKorean ? "한국어" : "English");
    for (const Caption& caption : kCaptions)
        SetText(this->*caption.label, GetLobbyText(caption.nTextID));
}

void LobbyOptionMenu::ShowGraphics(const Account& account)
{
    SetText(m_lbGraphicsOption, GraphicsOption::GetLevelName(account.m_nGraphics, account.m_eLanguageOption));
}

void LobbyOptionMenu::ShowSensitivity(const Account& account)
{
    SetText(m_lbSensitiveOption, std::to_string(account.m_nSensitivity));
}

void LobbyOptionMenu::Open(const Account& account)
{
    m_bOptionMenu = true;
    if (m_objOptionMenu)
        m_objOptionMenu->SetActive(true);
    SetText(m_lbSoundOption, OnOff(account.m_bSoundOption));
    SetText(m_lbMusicOption, OnOff(account.m_bMusicOption));
    ShowLanguage(account);
    ShowGraphics(account);
    ShowSensitivity(account);
    // The slider must be set before the next UpdateOption, which copies it into the account; left
    // at an old position it would overwrite the stored sensitivity. A stored 53 sets 0.53 and
    // reads back as 53.
    if (m_sldSensitiveOption)
        m_sldSensitiveOption->SetValue(static_cast<float>(account.m_nSensitivity) / 100.0f, false);
}

void LobbyOptionMenu::Close()
{
    m_bOptionMenu = false;
    if (m_objOptionMenu)
        m_objOptionMenu->SetActive(false);
}

void LobbyOptionMenu::UpdateOption(Account& account)
{
    // While the menu is closed the slider has no say, so the account keeps its sensitivity.
    if (!m_bOptionMenu || !m_sldSensitiveOption)
        return;
    account.m_nSensitivity = SensitivityFromSlider(m_sldSensitiveOption->Value());
    const std::string text = std::to_string(account.m_nSensitivity);
    // This runs every frame, so the label is written only when the number has changed.
    if (m_lbSensitiveOption && m_lbSensitiveOption->Text() != text)
        m_lbSensitiveOption->SetText(text);
}

void LobbyOptionMenu::ToggleSound(Account& account)
{
    account.m_bSoundOption = !account.m_bSoundOption;
    SetText(m_lbSoundOption, OnOff(account.m_bSoundOption));
}

void LobbyOptionMenu::ToggleMusic(Account& account)
{
    account.m_bMusicOption = !account.m_bMusicOption;
    SetText(m_lbMusicOption, OnOff(account.m_bMusicOption));
}

void LobbyOptionMenu::ChangeLanguage(Account& account)
{
    // Any language that is not Korean counts as English here and turns to Korean. The new value is
    // stored before the labels are refreshed, because their texts are looked up in the account's
    // language.
    account.m_eLanguageOption =
        IsKoreanLanguage(account.m_eLanguageOption) ? SystemLanguage::Unknown : SystemLanguage::Korean;
    ShowLanguage(account);
    // The level's name is translated too, so it has to be written again although the level is the
    // same.
    ShowGraphics(account);
}

void LobbyOptionMenu::ChangeGraphics(Account& account, std::string_view strButton)
{
    // Written without n - 1 or n + 1 so no stored level, however odd, can overflow.
    if (strButton == "btn_opt_GraphicLF")
        account.m_nGraphics = account.m_nGraphics <= 1 ? GraphicsOption::MIN_LEVEL : account.m_nGraphics - 1;
    else if (strButton == "btn_opt_GraphicRT")
        account.m_nGraphics = account.m_nGraphics >= 3 ? GraphicsOption::MAX_LEVEL : account.m_nGraphics + 1;
    // From level 2, left gives 1 and right gives 3. Left from 1 or less gives 0, and right from 3
    // or more gives 4, so the ends do not wrap round.
    ShowGraphics(account);
}

// ------------------------------------------------------------------------------ LobbyScene

void LobbyScene::InitOptionMenu() { m_Options.InitOptionMenu(); }

void LobbyScene::OnPressOptionMenuButton()
{
    m_Options.Open(GetAccount());
    PlayClip(m_Sounds.m_acUI_Option);
}

void LobbyScene::UpdateOption() { m_Options.UpdateOption(GetAccount()); }

void LobbyScene::OnPressSoundControl()
{
    m_Options.ToggleSound(GetAccount());
    PlayClip(m_Sounds.m_acUI_Option);
}

void LobbyScene::OnPressMusicControl()
{
    m_Options.ToggleMusic(GetAccount());
    PlayClip(m_Sounds.m_acUI_Option);
}

void LobbyScene::OnPressChangeLanguage()
{
    m_Options.ChangeLanguage(GetAccount());
    PlayClip(m_Sounds.m_acUI_Option);
    // Only the captions follow the language; the toggles keep what the player set.
    SetSelectWorldLabels();
}

void LobbyScene::OnPressChangeGraphics(mg::GameObject& Button)
{
    m_Options.ChangeGraphics(GetAccount(), Button.Name());
    PlayClip(m_Sounds.m_acUI_Option);
}

void LobbyScene::OnPressOptionClose()
{
    m_Options.Close();
    PlayClip(m_Sounds.m_acUI_Option);
    // The handlers above change the account in memory; this call writes all of those changes at
    // once.
    DataManager::Instance().SaveAccount();
}

void LobbyScene::InitGraphicsOption()
{
    // Start calls this after the account is loaded, since the level comes from it. Without a
    // registered screen there is nothing to resize.
    mg::Screen* screen = mg::Registry::Current().Find<mg::Screen>();
    if (!screen)
        return;
    // The resolution is passed by reference because Apply notes the display size in it when none
    // is held yet.
    GraphicsOption::Apply(GetAccount().m_nGraphics, DataManager::Instance().m_Resolution, *screen);
}
