#pragma once
// The title scene's controller. At start it brings the account into being (the save file, or a new
// account with the device's location code and identifier, saved at once), applies the graphics
// option, starts the title music and logs in to the game server. Three seconds later the
// touch-to-start label blinks and a touch anywhere opens the lobby, except for players whose location
// is "cn", who get a message box instead. Confirm (Enter, Space, a controller's A) presses what a touch
// would land on: the close button of a box on screen, else the start button.
//
// Layout objects: "m_objCam" (Camera), "m_objMessageBox" with "btn_CloseMessageBox", "lbTouchtoStart"
// (Label), "btn_ToStart" (the full-screen button a touch lands on, beneath everything else), and the
// save notice "m_objSaveNotice" with "m_lbSaveNotice" and "btn_CloseSaveNotice".
#include "core/SaveData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "startup/SaveNotice.h"
#include "startup/SoundManager.h"
#include "startup/TitleGraphics.h"

#include <optional>

namespace mg {
class Button;
class Device;
class GameObject;
class Input;
class Label;
class SceneManager;
class Screen;
class Time;
class UiSystem;
}  // namespace mg

class TitleScene : public mg::Component {
public:
    static constexpr float START_DELAY = 3.0f;
    static constexpr float BLINK_TIME = 0.5f;
    // The device language whose players are not served: no login, and the lobby stays closed.
    static constexpr int CHINESE_LANGUAGE = 6;
    inline static constexpr const char* BLOCKED_LOCATION = "cn";
    inline static constexpr const char* BGM = "Music/Title_FightToTheEnd";
    inline static constexpr const char* NEXT_SCENE = "Lobby";

    void Awake() override;
    void Start() override;
    void Update() override;

    void OnPressToStart();
    void OnCloseMessageBox();
    void OnCloseSaveNotice();
    void InitGraphicsOption();

    // The account has been loaded (or made) by the title's start: what runs after the title may use it.
    bool AccountReady() const { return m_bAccountReady; }

    // The screen size the graphics option starts from: the display's own size.
    static ScreenSize CurrentScreenSize();

    mg::Ref<mg::GameObject> m_objCam;
    mg::Ref<mg::GameObject> m_objMessageBox;
    mg::Ref<mg::Label> lbTouchtoStart;
    bool m_bStart = false;
    float m_fStartTime = 0;
    float m_fBlinkTime = 0;
    AudioClipPtr m_acBGM;

    mg::Ref<mg::GameObject> m_objSaveNotice;
    mg::Ref<mg::Label> m_lbSaveNotice;
    // Why the save notice is up (or was, once closed); none when the save was fine.
    std::optional<SAVE_NOTICE> m_eSaveNotice;

private:
    bool BindWidgets();
    void UpdateConfirmKey();
    void StartSequence();
    // Loads the save, or makes the first-start account; the notice the outcome calls for.
    std::optional<SAVE_NOTICE> BringAccount(const std::string& strDeviceID, int nLanguageCode);
    void ShowSaveNotice(SAVE_NOTICE eNotice);
    // Shows "could not be saved" once for each streak of failed saves.
    void UpdateSaveFailure();
    bool BoxShown() const;

    mg::Ref<mg::Button> m_btnToStart, m_btnCloseMessageBox, m_btnCloseSaveNotice;

    mg::Device* m_Device = nullptr;
    mg::UiSystem* m_Ui = nullptr;
    const mg::Time* m_Time = nullptr;
    const mg::Input* m_Input = nullptr;
    mg::SceneManager* m_Scenes = nullptr;
    mg::Screen* m_Screen = nullptr;  // optional: the lowered resolution needs one
    bool m_bServices = false;        // every required one is there
    bool m_bAccountReady = false;
};
