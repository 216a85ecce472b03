/*
 * Raises, times out and closes the lobby's message box. SetMessageBox does both the raising and
 * the closing, and the type it stores decides what follows: a notice is closed by
 * UpdateMessageBox, while an OK or Yes/No box waits for OnPressMessageBoxButton. What a Yes means
 * is kept apart from that, in the message type given when the box was raised.
 */
#include "lobby/LobbyMessageBox.h"

#include "lobby/LobbyBinder.h"
#include "lobby/LobbyScene.h"
#include "lobby/LobbyText.h"
#include "lobby/LobbyWidgets.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

using lobby::SetShown;

namespace {

void SetCaption(const mg::Ref<mg::Label>& label, int32_t nText) { lobby::SetText(label, GetLobbyText(nText)); }

}  // namespace

void LobbyMessageBox::Bind(LobbyBinder& binder)
{
    binder.Bind(m_objMessageBox, "m_objMessageBox");
    binder.Bind(m_lbMessage, "m_lbMessage");
    binder.Bind(m_ibMessageOK, "m_ibMessageOK");
    binder.Bind(m_ibMessageYes, "btn_Yes");
    binder.Bind(m_ibMessageNo, "btn_No");
    binder.Bind(m_lbOK, "m_lbOK");
    binder.Bind(m_lbYes, "m_lbYes");
    binder.Bind(m_lbNo, "m_lbNo");
}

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
    // All buttons go off first, so a box raised over another one does not keep the earlier box's
    // buttons.
    SetShown(m_ibMessageOK, false);
    SetShown(m_ibMessageYes, false);
    SetShown(m_ibMessageNo, false);
    m_fMessageTime = 0;
    m_eMessagBoxType = Type;
    // The captions are looked up at each call, so they follow a language changed since the last
    // box.
    SetCaption(m_lbOK, LobbyTextID::MESSAGE_OK);
    SetCaption(m_lbYes, LobbyTextID::MESSAGE_YES);
    SetCaption(m_lbNo, LobbyTextID::MESSAGE_NO);
    // Closing stops here and leaves m_eMessageType as it was; the button handler reads it after
    // the box has closed.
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

bool LobbyMessageBox::IsOpen() const { return m_lbMessage && m_lbMessage->Owner().ActiveSelf(); }

void LobbyMessageBox::UpdateMessageBox(float fDeltaTime)
{
    // Only a notice has the type e_None. Boxes with buttons and a closed box (e_Disable) never run
    // the clock.
    if (m_eMessagBoxType != MessageBoxType::e_None || !IsOpen())
        return;
    m_fMessageTime += fDeltaTime;
    if (m_fMessageTime > NOTICE_TIME)
        SetMessageBox(false, MessageBoxType::e_Disable, std::string(), MESSAGE_TYPE::e_None);
}

// ------------------------------------------------------------------------------ LobbyScene

void LobbyScene::InitMessageBox() { m_MessageBox.InitMessageBox(); }

void LobbyScene::SetMessageBox(bool bEnable, MessageBoxType Type, const std::string& strMessage,
                               MESSAGE_TYPE eMessageType)
{
    m_MessageBox.SetMessageBox(bEnable, Type, strMessage, eMessageType);
}

void LobbyScene::UpdateMessageBox() { m_MessageBox.UpdateMessageBox(DeltaTime()); }

void LobbyScene::OnPressMessageBoxButton(mg::GameObject& Button)
{
    // The box closes first; the answer is read from the type it had.
    SetMessageBox(false, MessageBoxType::e_Disable, std::string(), MESSAGE_TYPE::e_None);
    // Anything but Yes just closes the box. The purchase runs after the closing, so a box it
    // raises is not closed by this same press.
    if (Button.Name() == "btn_Yes" && m_MessageBox.m_eMessageType == MESSAGE_TYPE::e_BuyGold)
        BuyGoldPack();
}
