#pragma once
// The back key of desktops and controllers (the "Cancel" button: Escape, a controller's B or Back, a
// phone's back key) in the lobby. It presses the button a player would press to step back, through
// that button's own click: a message box's No (or the OK of an OK box), else the options' close
// button, else the back button "m_btnMenuBack" of an open menu. On the top menu it does nothing, and
// it leaves a text field's editing and an advertisement alone.
//
// A component of its own on "UI Root", after the lobby's controller, so the lobby's menus need not
// know about keys.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class LobbyScene;

namespace mg {
class Button;
class Input;
class UiSystem;
}  // namespace mg

class LobbyBackKey : public mg::Component {
public:
    void Awake() override;
    void Start() override;
    void Update() override;

    // What the key would press now; null when nothing.
    mg::Button* Target() const;

private:
    mg::Ref<LobbyScene> m_Lobby;
    mg::Ref<mg::Button> m_btnNo, m_btnOK, m_btnOptionClose, m_btnMenuBack;
    const mg::Input* m_Input = nullptr;
    mg::UiSystem* m_Ui = nullptr;
};
