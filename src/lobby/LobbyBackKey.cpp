#include "lobby/LobbyBackKey.h"

#include "lobby/LobbyBinder.h"
#include "lobby/LobbyScene.h"
#include "platform/engine/Registry.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"

void LobbyBackKey::Start()
{
    m_Lobby = Owner().GetComponent<LobbyScene>();
    LobbyBinder binder(GetScene());
    binder.Bind(m_btnNo, "btn_No");
    binder.Bind(m_btnOK, "m_ibMessageOK");
    binder.Bind(m_btnOptionClose, "btn_OptionClose");
    binder.Bind(m_btnMenuBack, "m_btnMenuBack");
}

mg::Button* LobbyBackKey::Target() const
{
    // Topmost first: the box draws above the options, the options above the menus.
    for (const mg::Ref<mg::Button>& button : {m_btnNo, m_btnOK, m_btnOptionClose})
        if (button && button->Interactable())
            return button.Get();
    const bool bInMenu = m_Lobby && m_Lobby->GetLobbyStatus() != LOBBY_STATUS::e_TOPMENU;
    return bInMenu && m_btnMenuBack && m_btnMenuBack->Interactable() ? m_btnMenuBack.Get() : nullptr;
}

void LobbyBackKey::Update()
{
    const mg::Registry& registry = mg::Registry::Current();
    if (!registry.Get<mg::Input>().GetButtonDown("Cancel"))
        return;
    mg::UiSystem& ui = registry.Get<mg::UiSystem>();
    if (ui.Focused() || ui.KeysTaken() || ui.OverlayShowing())
        return;  // the key ends the editing; an advertisement takes no keys
    if (mg::Button* button = Target())
        ui.Tap(*button);
}
