/*
 * Shows the lobby's shared box as a notice, an OK box or a Yes/No question, and takes it away
 * again. SetMessageBox both opens and closes it, keeping the box type and the message type as
 * state. UpdateMessageBox reads the box type to time out a notice, while a button press closes the
 * box and, on a Yes, hands the kept message type to the context.
 */
#include "lobby/LobbyMessageBox.h"

#include "lobby/LobbyBinder.h"
#include "lobby/LobbyContext.h"
#include "lobby/LobbyText.h"
#include "lobby/LobbyWidgets.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

using lobby::SetShown;

namespace {

void SetCaption(const mg::Ref<mg::Label>& label, int32_t nText) { lobby::SetText(label, GetLobbyText(nText)); }

const LobbyField<LobbyMessageBox> kFields[] = {
    {&LobbyMessageBox::m_lbMessage, "m_lbMessage"}, {&LobbyMessageBox::m_ibMessageOK, "m_ibMessageOK"},
    {&LobbyMessageBox::m_ibMessageYes, "btn_Yes"},  {&LobbyMessageBox::m_ibMessageNo, "btn_No"},
    {&LobbyMessageBox::m_lbOK, "m_lbOK"},           {&LobbyMessageBox::m_lbYes, "m_lbYes"},
    {&LobbyMessageBox::m_lbNo, "m_lbNo"},
};

constexpr LobbyRoute kRoutes[] = {
    LobbyPress<&LobbyMessageBox::OnPressMessageBoxButton>("btn_Yes"),
    LobbyPress<&LobbyMessageBox::OnPressMessageBoxButton>("btn_No"),
    LobbyPress<&LobbyMessageBox::OnPressMessageBoxButton>("m_ibMessageOK"),
};

}  // namespace

void LobbyMessageBox::Bind(LobbyBinder& binder)
{
    m_objMessageBox = &binder.Root();
    binder.Bind(*this, kFields);
}

std::span<const LobbyRoute> LobbyMessageBox::Routes() const { return kRoutes; }

void LobbyMessageBox::Update() { UpdateMessageBox(Context().DeltaTime()); }

void LobbyMessageBox::InitMessageBox()
{
    SetShown(m_objMessageBox, false);
    SetShown(m_lbMessage, false);
    SetShown(m_ibMessageOK, false);
    SetShown(m_ibMessageYes, false);
    SetShown(m_ibMessageNo, false);
}

void LobbyMessageBox::SetMessageBox(bool bEnable, MessageBoxType Type, const std::string& strMessage,
                                    MESSAGE_TYPE eMessageType)
{
    SetShown(m_objMessageBox, bEnable);
    SetShown(m_lbMessage, bEnable);
    // The buttons go off first, so an OK box raised over an open question leaves no Yes or No
    // behind.
    SetShown(m_ibMessageOK, false);
    SetShown(m_ibMessageYes, false);
    SetShown(m_ibMessageNo, false);
    m_fMessageTime = 0;
    m_eMessagBoxType = Type;
    SetCaption(m_lbOK, LobbyTextID::MESSAGE_OK);
    SetCaption(m_lbYes, LobbyTextID::MESSAGE_YES);
    SetCaption(m_lbNo, LobbyTextID::MESSAGE_NO);
    // A close returns before the message type is stored, so m_eMessageType still names the
    // question last raised; OnPressMessageBoxButton depends on this when it answers after closing.
    if (!bEnable)
        return;
    m_eMessageType = eMessageType;
    if (Type == MessageBoxType::e_OK) {
        SetShown(m_ibMessageOK, true);
    } else if (Type == MessageBoxType::e_YESNO) {
        SetShown(m_ibMessageNo, true);
        SetShown(m_ibMessageYes, true);
    }
    if (m_lbMessage)
        m_lbMessage->SetText(strMessage);
}

// Judged by the message label's own active flag, so a box without that label counts as closed.
bool LobbyMessageBox::IsOpen() const { return m_lbMessage && m_lbMessage->Owner().ActiveSelf(); }

void LobbyMessageBox::UpdateMessageBox(float fDeltaTime)
{
    // Only an e_None notice runs the clock; an OK or Yes/No box waits for its button.
    if (m_eMessagBoxType != MessageBoxType::e_None || !IsOpen())
        return;
    // The test below is strictly greater: frames of 0.5 s bring the time to 2.0 after four, and
    // the fifth closes the notice.
    m_fMessageTime += fDeltaTime;
    if (m_fMessageTime > NOTICE_TIME)
        SetMessageBox(false, MessageBoxType::e_Disable, std::string(), MESSAGE_TYPE::e_None);
}

void LobbyMessageBox::OnPressMessageBoxButton(mg::GameObject& Button)
{
    // The box closes first; the answer is read from the type it had.
    SetMessageBox(false, MessageBoxType::e_Disable, std::string(), MESSAGE_TYPE::e_None);
    // No and OK need nothing beyond the close.
    if (Button.Name() == "btn_Yes")
        Context().AnswerMessage(m_eMessageType);
}
