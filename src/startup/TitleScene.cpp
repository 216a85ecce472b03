/*
 * Runs the title from its start-up to the move into the lobby. Awake gathers the services, Start
 * binds the layout and runs the start sequence, and Update does nothing unless the services were
 * found. The sequence loads or creates the account before anything reads it, since the graphics,
 * the sound volume and the notice's language come from its options. After that the frame timer
 * sets m_bStart, which lets the start button work, while either box blocks that button for as long
 * as it is shown.
 */
#include "startup/TitleScene.h"

#include "core/DataManager.h"
#include "core/TextData.h"
#include "net/PHP.h"
#include "net/ServerScripts.h"
#include "platform/engine/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/Binding.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiSystem.h"
#include "platform/window/Screen.h"
#include "startup/GraphicsQuality.h"
#include "startup/LocationCode.h"

#include "MossgroveVersion.h"

#include <functional>
#include <string>

namespace {

bool BindButton(mg::Scene& scene, std::string_view path, mg::Ref<mg::Button>& out, std::function<void()> handler)
{
    mg::Button* button = mg::Bind<mg::Button>(scene, path);
    if (!button)
        return false;
    button->AddOnClick([handler = std::move(handler)](mg::GameObject&) { handler(); });
    out.Reset(button);
    return true;
}

void SetShown(const mg::Ref<mg::GameObject>& object, bool bShown)
{
    if (object)
        object->SetActive(bShown);
}

}  // namespace

bool TitleScene::BindWidgets()
{
    mg::Scene& scene = GetScene();
    m_objCam = mg::BindObject(scene, "m_objCam");
    m_objMessageBox = mg::BindObject(scene, "m_objMessageBox");
    lbTouchtoStart = mg::Bind<mg::Label>(scene, "lbTouchtoStart");
    m_objSaveNotice = mg::BindObject(scene, "m_objSaveNotice");
    m_lbSaveNotice = mg::Bind<mg::Label>(scene, "m_lbSaveNotice");
    bool bound = m_objCam && m_objMessageBox && lbTouchtoStart && m_objSaveNotice && m_lbSaveNotice;
    // The call stands before "&& bound" so that each button is tried even after an earlier one
    // failed; the other way round, the first failure would skip the rest.
    bound = BindButton(scene, "btn_ToStart", m_btnToStart, [this] { OnPressToStart(); }) && bound;
    bound = BindButton(scene, "btn_CloseMessageBox", m_btnCloseMessageBox, [this] { OnCloseMessageBox(); }) && bound;
    bound = BindButton(scene, "btn_CloseSaveNotice", m_btnCloseSaveNotice, [this] { OnCloseSaveNotice(); }) && bound;
    return bound;
}

void TitleScene::Awake()
{
    m_Device = Require<mg::Device>();
    m_Ui = Require<mg::UiSystem>();
    m_Time = Require<mg::Time>();
    m_Input = Require<mg::Input>();
    m_Scenes = Require<mg::SceneManager>();
    // Looked up with Find and left out of m_bServices: without a screen the title still runs, and
    // InitGraphicsOption leaves the resolution alone.
    m_Screen = mg::Registry::Current().Find<mg::Screen>();
    m_bServices = m_Device && m_Ui && m_Time && m_Input && m_Scenes;
}

void TitleScene::Start()
{
    if (!m_bServices || !BindWidgets())
        return;  // reported; the run stops at the end of the frame
    if (mg::Label* lbVersion = mg::Bind<mg::Label>(GetScene(), "lbVersion"))
        lbVersion->SetText("Ver " MG_VERSION);
    SetShown(m_objMessageBox, false);
    SetShown(m_objSaveNotice, false);
    StartSequence();
}

void TitleScene::StartSequence()
{
    mg::Device& device = *m_Device;
    const std::string strDeviceID = device.Identifier();
    const int nLanguageCode = device.LanguageCode();

    m_eSaveNotice = BringAccount(strDeviceID, nLanguageCode);
    m_bAccountReady = true;
    InitGraphicsOption();
    device.SetKeepScreenAwake(true);
    DataManager::Instance().m_nGameState = GameState::TITLE;

    // The widget kit's button clicks follow the sound option like every other effect.
    m_Ui->SetSoundVolume(DataManager::Instance().GetAccount().m_bSoundOption ? 1.0f : 0.0f);
    m_acBGM = SoundManager::LoadAudioClip(BGM);
    SoundManager::Instance(GetScene()).PlayAudioClipBGM(m_acBGM);
    if (lbTouchtoStart)
        lbTouchtoStart->Owner().SetActive(false);
    // Stands ahead of the language check below, so the notice also shows on devices that do not
    // log in.
    if (m_eSaveNotice)
        ShowSaveNotice(*m_eSaveNotice);

    if (nLanguageCode == CHINESE_LANGUAGE)
        return;
    // Nothing here waits for the answer: the game works without the server.
    PHP::Instance(GetScene()).SendPacket(ServerScripts::LoginAccount());
}

std::optional<SAVE_NOTICE> TitleScene::BringAccount(const std::string& strDeviceID, int nLanguageCode)
{
    DataManager& dm = DataManager::Instance();
    const SaveLoadResult load = dm.LoadAccount();
    // An unreadable save is treated like a missing one: location and identifier are set and the
    // account is saved. With other statuses the account stays as LoadAccount left it.
    const bool bFirstStart =
        load.m_eStatus == SAVE_LOAD_STATUS::e_NO_FILE || load.m_eStatus == SAVE_LOAD_STATUS::e_UNREADABLE;
    if (bFirstStart) {
        Account& account = dm.GetAccount();
        if (const auto location = LocationCodeOf(nLanguageCode))
            account.SetLocation(*location);
        account.m_strdeviceUniqueIdentifier = strDeviceID;
        dm.SaveAccount();  // a failure is told by UpdateSaveFailure
    }
    // Judged by the load result taken before the save above, so the new account does not hide what
    // happened to the old file.
    return SaveNoticeFor(load);
}

ScreenSize TitleScene::CurrentScreenSize()
{
    // The method is static, so it asks the registry instead of the members set in Awake. With
    // neither service the size is 0x0, which exceeds no cap.
    const mg::Registry& registry = mg::Registry::Current();
    if (const mg::Screen* screen = registry.Find<mg::Screen>())
        return {screen->DisplayWidth(), screen->DisplayHeight()};
    if (const mg::Device* device = registry.Find<mg::Device>())
        return {device->ScreenWidth(), device->ScreenHeight()};
    return {};
}

void TitleScene::InitGraphicsOption()
{
    DataManager& dm = DataManager::Instance();
    const ScreenSize screen = CurrentScreenSize();
    // Holds the display's own size even when the resolution is lowered below; bChangeResolution is
    // what records that SetResolution returned true.
    dm.m_Resolution.nWidth = screen.nWidth;
    dm.m_Resolution.nHeight = screen.nHeight;

    const TitleGraphics graphics = TitleGraphics::ForLevel(dm.GetAccount().m_nGraphics);
    GraphicsQuality::Apply(dm.GetAccount().m_nGraphics);
    if (mg::Camera* camera = m_objCam ? m_objCam->GetComponent<mg::Camera>() : nullptr)
        graphics.ApplyTo(*camera);
    const auto lowered = graphics.LoweredSize(screen);
    if (lowered && m_Screen && m_Screen->SetResolution(lowered->nWidth, lowered->nHeight, true))
        dm.m_Resolution.bChangeResolution = true;
}

// Tests BoxShown first, so TakeSaveFailureNotice is not called while a box is up and its answer is
// not thrown away.
void TitleScene::UpdateSaveFailure()
{
    // One notice at a time: a failure waits until the box before it is closed.
    if (!BoxShown() && DataManager::Instance().TakeSaveFailureNotice())
        ShowSaveNotice(SAVE_NOTICE::e_NOT_SAVED);
}

void TitleScene::Update()
{
    if (!m_bServices)
        return;
    // Runs before the confirm key, so a notice raised in this frame is already what the key acts
    // on.
    UpdateSaveFailure();
    UpdateConfirmKey();
    const float fDelta = m_Time->DeltaTime();
    if (!m_bStart) {
        m_fStartTime += fDelta;
        if (m_fStartTime > START_DELAY) {
            m_fStartTime = 0;
            m_bStart = true;
            if (lbTouchtoStart)
                lbTouchtoStart->Owner().SetActive(true);
        }
        return;
    }
    m_fBlinkTime += fDelta;
    // The overshoot is dropped, so blinking keeps to whole frames: with 0.2 s frames the time runs
    // 0.2, 0.4, 0.6, the label toggles at 0.6 and the count restarts at 0.
    if (m_fBlinkTime > BLINK_TIME) {
        m_fBlinkTime = 0;
        if (lbTouchtoStart)
            lbTouchtoStart->Owner().SetActive(!lbTouchtoStart->Owner().ActiveSelf());
    }
}

void TitleScene::UpdateConfirmKey()
{
    if (!m_Input->GetButtonDown("Submit"))
        return;
    // The save notice sits above the message box, and both above the start button.
    mg::Button* target = m_objSaveNotice && m_objSaveNotice->ActiveSelf()   ? m_btnCloseSaveNotice.Get()
                         : m_objMessageBox && m_objMessageBox->ActiveSelf() ? m_btnCloseMessageBox.Get()
                                                                            : m_btnToStart.Get();
    // Goes through the button, so its click handlers run as for a touch; during the start delay
    // OnPressToStart still ignores the press.
    if (target)
        m_Ui->Tap(*target);
}

bool TitleScene::BoxShown() const
{
    return (m_objMessageBox && m_objMessageBox->ActiveSelf()) || (m_objSaveNotice && m_objSaveNotice->ActiveSelf());
}

void TitleScene::OnPressToStart()
{
    // A box on screen takes the touch; the player closes it first.
    if (!m_bStart || BoxShown())
        return;
    // Decided by the account's location, whereas the login in StartSequence is decided by the
    // device language, so the two can differ for a loaded account.
    if (DataManager::Instance().GetAccount().GetLocation() == BLOCKED_LOCATION) {
        SetShown(m_objMessageBox, true);
        return;
    }
    m_Scenes->LoadScene(NEXT_SCENE);
}

void TitleScene::OnCloseMessageBox() { SetShown(m_objMessageBox, false); }

void TitleScene::ShowSaveNotice(SAVE_NOTICE eNotice)
{
    DataManager& dm = DataManager::Instance();
    m_eSaveNotice = eNotice;
    if (m_lbSaveNotice)
        m_lbSaveNotice->SetText(
            dm.GetTextData().GetText(SaveNoticeTextID(eNotice), dm.GetAccount().m_eLanguageOption).value_or(""));
    SetShown(m_objSaveNotice, true);
}

void TitleScene::OnCloseSaveNotice() { SetShown(m_objSaveNotice, false); }
