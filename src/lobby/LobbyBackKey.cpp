/*
 * Turns a press of "Cancel" into a tap on one lobby button. Awake fetches the input and UI
 * services, Start looks up the lobby and the four buttons, and each frame Update asks Target which
 * button applies.
 */
#include "lobby/LobbyBackKey.h"

#include "lobby/LobbyScene.h"
#include "platform/input/Input.h"
#include "platform/ui/Binding.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"

void LobbyBackKey::Awake()
{
    m_Input = Require<mg::Input>();
    m_Ui = Require<mg::UiSystem>();
}

void LobbyBackKey::Start()
{
    // The lobby is looked up on this component's own object; without it Target never offers the
    // menu's back button.
    m_Lobby = Owner().GetComponent<LobbyScene>();
    mg::Scene& scene = GetScene();
    m_btnNo = mg::Bind<mg::Button>(scene, "btn_No");
    m_btnOK = mg::Bind<mg::Button>(scene, "m_ibMessageOK");
    m_btnOptionClose = mg::Bind<mg::Button>(scene, "btn_OptionClose");
    m_btnMenuBack = mg::Bind<mg::Button>(scene, "m_btnMenuBack");
}

mg::Button* LobbyBackKey::Target() const
{
    // Topmost first: the box draws above the options, the options above the menus.
    for (const mg::Ref<mg::Button>& button : {m_btnNo, m_btnOK, m_btnOptionClose})
        if (button && button->Interactable())
            return button.Get();
    // In the top menu the back button is not offered, even if it is interactable.
    const bool bInMenu = m_Lobby && m_Lobby->GetLobbyStatus() != LOBBY_STATUS::e_TOPMENU;
    return bInMenu && m_btnMenuBack && m_btnMenuBack->Interactable() ? m_btnMenuBack.Get() : nullptr;
}

void LobbyBackKey::Update()
{
    if (!m_Input || !m_Ui || !m_Input->GetButtonDown("Cancel"))
        return;
    if (m_Ui->Focused() || m_Ui->KeysTaken() || m_Ui->OverlayShowing())
        return;  // the key ends the editing; an advertisement takes no keys
    if (mg::Button* button = Target())
        m_Ui->Tap(*button);
}
