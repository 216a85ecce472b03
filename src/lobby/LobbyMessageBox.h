#pragma once
// The lobby's one message box: a notice (no button, gone after 2 seconds), an OK box or a Yes/No
// question. Raising it again replaces what it shows and restarts the notice clock. It draws above
// every menu but does not stop the rest of the lobby from being used. A Yes is answered by the menu
// that asked (its OnAnswer), after the box has closed.
#include "lobby/LobbyMenu.h"

#include <string>

namespace mg {
class Button;
class Label;
}  // namespace mg

class LobbyMessageBox : public LobbyMenu {
public:
    static constexpr float NOTICE_TIME = 2.0f;

    explicit LobbyMessageBox(LobbyContext& context) : LobbyMenu(context, "m_objMessageBox") {}

    void Bind(LobbyBinder& binder) override;
    std::span<const LobbyRoute> Routes() const override;
    void Init() override { InitMessageBox(); }
    void Update() override;

    // The box, its buttons and its message hidden.
    void InitMessageBox();
    void SetMessageBox(bool bEnable, MessageBoxType Type, const std::string& strMessage, MESSAGE_TYPE eMessageType);
    void UpdateMessageBox(float fDeltaTime);
    void OnPressMessageBoxButton(mg::GameObject& Button);
    bool IsOpen() const;

    mg::Ref<mg::GameObject> m_objMessageBox;
    mg::Ref<mg::Label> m_lbMessage;
    mg::Ref<mg::Button> m_ibMessageOK, m_ibMessageYes, m_ibMessageNo;
    mg::Ref<mg::Label> m_lbOK, m_lbYes, m_lbNo;
    MessageBoxType m_eMessagBoxType = MessageBoxType::e_Disable;
    MESSAGE_TYPE m_eMessageType = MESSAGE_TYPE::e_None;
    float m_fMessageTime = 0;
    std::string m_strMessage;  // the last text a lobby menu looked up before raising the box
};
