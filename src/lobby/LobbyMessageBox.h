#pragma once
// The lobby's one message box: a notice (no button, gone after 2 seconds), an OK box or a Yes/No
// question. Raising it again replaces what it shows and restarts the notice clock. It draws above
// every menu but does not stop the rest of the lobby from being used.
#include "core/Constants.h"
#include "platform/engine/Ref.h"

#include <string>

class LobbyBinder;

namespace mg {
class Button;
class GameObject;
class Label;
}  // namespace mg

struct LobbyMessageBox {
    static constexpr float NOTICE_TIME = 2.0f;

    void Bind(LobbyBinder& binder);
    // The box, its buttons and its message hidden.
    void InitMessageBox();
    void SetMessageBox(bool bEnable, MessageBoxType Type, const std::string& strMessage, MESSAGE_TYPE eMessageType);
    void UpdateMessageBox(float fDeltaTime);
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
