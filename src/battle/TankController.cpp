/*
 * Places the player's tank in the battle and turns keys, controller and touch input into calls on
 * it. Start binds the controls and asks for the tank, but TargetTank is set only once
 * UpdateLoadTank finds the player marker in the scene. Update therefore searches first, then feeds
 * the radar, then reads the keys and the touch areas, which both wait for CanControl. Keys and
 * buttons meet in the same fire, weapon and camera methods, so m_nWeapon and the button sprites
 * stay in step whichever is used.
 */
#include "battle/TankController.h"

#include "battle/BattleStart.h"
#include "battle/Tank.h"
#include "battle/TankCamera.h"
#include "battle/TankPlayer.h"
#include "core/ContentNames.h"
#include "core/DataManager.h"
#include "core/SpriteNames.h"
#include "core/TankData.h"
#include "platform/engine/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/Binding.h"
#include "platform/ui/Button.h"
#include "platform/ui/Radar.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TouchAreaWidget.h"
#include "platform/window/Screen.h"
#include "startup/SoundManager.h"
#include "startup/TitleGraphics.h"
#include "startup/TitleScene.h"

#include <algorithm>

namespace {

// Used twice: as the widget's name below the controls, and as the touch area's name when its value
// and phase are read.
constexpr const char* kJoystick = "Joystick";
constexpr const char* kTouchpad = "Touchpad";

bool IsDesktop(const mg::Device& device)
{
    const mg::PlatformKind p = device.Platform();
    return p == mg::PlatformKind::Linux || p == mg::PlatformKind::Windows || p == mg::PlatformKind::MacOS;
}

// A stick held still must keep driving, so Stationary counts as well as Moved.
bool Steering(mg::TouchPhase phase) { return phase == mg::TouchPhase::Moved || phase == mg::TouchPhase::Stationary; }

}  // namespace

void TankController::Configure(const mg::Properties& props)
{
    m_strSpawner = props.String("playerSpawner", std::string(ContentNames::PLAYER_SPAWN));
    m_strControls = props.String("controls");
    m_strRadar = props.String("radar");
}

void TankController::Awake()
{
    m_Data = &DataManager::Instance();
    m_Input = Require<mg::Input>();
    m_Time = Require<mg::Time>();
    m_Random = Require<mg::Random>();
    m_Device = Require<mg::Device>();
    m_Screen = mg::Registry::Current().Find<mg::Screen>();  // none in the content tools
}

void TankController::Start()
{
    UseMobileControl = true;
    tankCamera = Owner().GetComponent<TankCamera>();
    mg::Scene& scene = GetScene();
    if (!m_strRadar.empty())
        radar = mg::Bind<mg::Radar>(scene, m_strRadar);
    m_objPlayerSpawaner = scene.Find(m_strSpawner);
    // A tank already set before Start gets its cameras here, because UpdateLoadTank passes over a
    // tank that is already known.
    if (tankCamera && TargetTank)
        tankCamera->AddCameras(TargetTank->Owner());
    BindControls();
    InitGraphicsOption();
    LoadTank();
    // On a desktop the mouse aims while the battle runs; Escape hands the cursor back.
    if (m_Input && m_Device && IsDesktop(*m_Device)) {
        m_Input->SetMouseLook(true);
        // Remembers that this controller took the mouse, so EndMouseLook gives back only what was
        // taken here.
        m_bMouseLook = true;
    }
}

// Without a controls path, or when nothing is found there, the battle runs on keys and controller
// alone. Each widget is optional, and later uses test for it.
void TankController::BindControls()
{
    if (m_strControls.empty())
        return;
    mg::Scene& scene = GetScene();
    m_objControlUI = mg::BindObject(scene, m_strControls);
    if (!m_objControlUI)
        return;
    const std::string below = m_strControls + "/";
    // Press and release are taken separately, not as a click, so that holding the button can
    // repeat the shot.
    if (mg::Button* fire = mg::Bind<mg::Button>(scene, below + "btn_FireWeapon")) {
        fire->AddOnPress([this](mg::GameObject&) { OnFireWeapon(); });
        fire->AddOnRelease([this](mg::GameObject&) { OnFireRelease(); });
        m_sprFireWeapon = fire->Owner().GetComponent<mg::Sprite>();
    }
    if (mg::Button* weapon = mg::Bind<mg::Button>(scene, below + "btn_SwitchWeapon"))
        weapon->AddOnClick([this](mg::GameObject&) { OnSwitchWeapon(); });
    m_sprSwitchWeapon = mg::Bind<mg::Sprite>(scene, below + "btn_SwitchWeapon/sprSwitchWeapon");
    if (mg::Button* camera = mg::Bind<mg::Button>(scene, below + "btn_SwitchCamera"))
        camera->AddOnClick([this](mg::GameObject&) { OnSwitchCamera(); });
    m_Joystick = mg::Bind<mg::TouchAreaWidget>(scene, below + kJoystick);
    // Sets the sprites to match m_nWeapon from the start, before any switch.
    ShowWeapon();
}

void TankController::OnDestroy() { EndMouseLook(); }

// Can be called repeatedly: after the first call the flag is down and the input is left alone.
// JoystickController relies on this, as it calls here every frame once the game is over.
void TankController::EndMouseLook()
{
    if (m_bMouseLook && m_Input)
        m_Input->SetMouseLook(false);
    m_bMouseLook = false;
}

void TankController::InitGraphicsOption()
{
    const TitleGraphics graphics = TitleGraphics::ForLevel(m_Data->GetAccount().m_nGraphics);
    if (mg::Camera* camera = Owner().GetComponent<mg::Camera>())
        graphics.ApplyTo(*camera);
    Resolution& noted = m_Data->m_Resolution;
    // A battle started without the title (a script, --battle) has noted no screen yet.
    if (noted.nWidth == 0 && noted.nHeight == 0) {
        const ScreenSize now = TitleScene::CurrentScreenSize();
        noted.nWidth = now.nWidth;
        noted.nHeight = now.nHeight;
    }
    // Worked out from the noted size, not the present one, so a screen that has already been
    // lowered is not lowered a second time.
    const auto lowered = graphics.LoweredSize({noted.nWidth, noted.nHeight});
    // A desktop window keeps its size and scales the lower render resolution up; only a phone goes
    // full screen.
    const bool bFullScreen = !m_Device || !IsDesktop(*m_Device);
    // The change is noted only when the screen accepted it. Without a screen, or with no lower
    // size for this level, nothing is marked.
    if (lowered && m_Screen && m_Screen->SetResolution(lowered->nWidth, lowered->nHeight, bFullScreen))
        noted.bChangeResolution = true;
}

// Goes from the selected slot to the tank's id, then to its catalogue model and the template path.
// It does not set TargetTank; UpdateLoadTank does that through the marker. A failure is logged and
// the battle goes on without a player's tank.
void TankController::LoadTank()
{
    if (m_objTank)
        return;
    const Account& account = m_Data->GetAccount();
    const int id = account.GetPlayer(account.m_nSelectTankSlot).GetID();
    const auto model = m_Data->GetTankData().GetModel(id);
    if (!model || !m_objPlayerSpawaner) {
        // A missing model is reported first, so the spawner is named only when the model was
        // found.
        mg::LogError(model ? mg::Str("battle: no \"", m_strSpawner, "\" to place the player's tank at")
                           : mg::Str("battle: the driven tank ", id, " is not in the catalogue"));
        return;
    }
    const mg::Transform& at = m_objPlayerSpawaner->GetTransform();
    std::string error;
    if (Tank* tank =
            MakeBattleTank(GetScene(), ContentNames::PlayerTemplatePath(*model), at.Position(), at.Rotation(), error))
        m_objTank = &tank->Owner();
    else
        mg::LogError(mg::Str("battle: ", error));
}

// The search runs first so that a tank found in this frame can be shown and driven in the same
// frame.
void TankController::Update()
{
    UpdateLoadTank();
    UpdateRadar();
    KeyController();
    JoystickController();
}

// Searches the scene only once per kLoadDelay, as looking through it for a type every frame would
// be wasteful. The timer keeps running after the tank is found, but then each round ends at the
// TargetTank test.
void TankController::UpdateLoadTank()
{
    m_fTankLoadDelay += m_Time->DeltaTime();
    if (m_fTankLoadDelay <= kLoadDelay)
        return;
    m_fTankLoadDelay = 0;
    if (TargetTank)
        return;
    TankPlayer* player = GetScene().FindObjectOfType<TankPlayer>();
    if (!player)
        return;
    // Only the player's own tank is taken under control. The camera target below does not ask for
    // IsMine, so the view can follow a tank that is not driven from here.
    if (player->IsMine && player->tank) {
        TargetTank = player->tank.Get();
        if (tankCamera)
            tankCamera->AddCameras(TargetTank->Owner());
    }
    if (tankCamera && !tankCamera->Target && player->tank)
        tankCamera->Target = CameraTargetOf(*player->tank);
}

// The marks are built afresh each frame, so a tank that is destroyed or switched off drops out
// without being removed by hand.
void TankController::UpdateRadar()
{
    if (!radar || !TargetTank)
        return;
    radar->SetCentre(&TargetTank->Owner());
    std::vector<mg::Radar::Mark> marks;
    const mg::Scene& scene = GetScene();
    for (const auto& [tag, side] : {std::pair{ContentNames::TAG_ENEMY, mg::Radar::Side::Enemy},
                                    std::pair{ContentNames::TAG_FRIEND, mg::Radar::Side::Friend}})
        for (const mg::GameObject* o : scene.Tagged(tag))
            if (!o->IsDestroyed() && o->ActiveInHierarchy())
                marks.push_back({o->GetTransform().Position(), side});
    radar->SetMarks(std::move(marks));
}

// A time scale of 0 means the battle is paused, and input must not reach the tank then.
bool TankController::CanControl() const { return TargetTank && m_Time->TimeScale() != 0 && tankCamera; }

// Any input sets the shared voice timer back to zero, so every input handler calls this, including
// those that go on to a method which calls it again.
void TankController::NoteInput() { m_Data->GetPlayData().m_fVoiceMove = 0; }

void TankController::KeyController()
{
    if (!CanControl())
        return;
    // The button fires in every frame it is held, while Space fires once per press.
    if (m_Input->GetButton("Fire3"))
        FireWeapon();
    if (m_Input->GetKeyDown("Space"))
        FireWeapon();
    if (m_Input->GetKeyDown("Q"))
        SwithWeapon();
    // A game controller's thumb buttons, beside the keys.
    if (m_Input->GetButtonDown("SwitchWeapon"))
        SwithWeapon();
    if (m_Input->GetButtonDown("SwitchCamera"))
        SwitchCamera();
    const glm::vec2 move(m_Input->GetAxis("Horizontal"), m_Input->GetAxis("Vertical"));
    // Scales the aim axes down: a full deflection of 1 becomes a step of 0.1.
    const glm::vec2 aim = glm::vec2(m_Input->GetAxis("Horizontal2"), m_Input->GetAxis("Vertical2")) * 0.1f;
    if (move != glm::vec2(0) || aim != glm::vec2(0))
        NoteInput();
    // No aim given leaves the gun where it is: with auto-control on the AI elevates it each frame,
    // and a manual aim of nothing would set it back to the manual angle.
    if (aim != glm::vec2(0))
        TargetTank->Aim(aim);
    // Unlike Aim, this is called with a zero vector too. JoystickController runs afterwards, so a
    // touched stick gives a second Move in the same frame.
    TargetTank->Move(move);
}

void TankController::JoystickController()
{
    // Tested before CanControl, so the stick and the mouse are released even when the tank is gone
    // or time stands still.
    if (m_Data->m_nGameState == GameState::GAMEOVER) {
        if (m_Joystick && m_Joystick->Enabled())
            m_Joystick->SetEnabled(false);  // the stick stops for the rest of the battle
        EndMouseLook();
    }
    if (!CanControl())
        return;
    UpdatePressButton();
    // A sensitivity of 5 gives a factor of 1. A setting of 2 would give 0.4 and is raised to 0.5,
    // so the lowest settings still turn the gun.
    const float factor = std::max(static_cast<float>(m_Data->GetAccount().m_nSensitivity) * 0.2f, 0.5f);
    const glm::vec2 stick = m_Input->GetTouchValue(kJoystick);
    const glm::vec2 pad = m_Input->GetTouchValue(kTouchpad) * factor;
    if (Steering(m_Input->GetTouchPhase(kJoystick))) {
        NoteInput();
        TargetTank->Move(stick);
    }
    // Only movement aims here; a finger resting on the pad leaves the gun where it is, unlike the
    // stick.
    if (m_Input->GetTouchPhase(kTouchpad) == mg::TouchPhase::Moved) {
        NoteInput();
        TargetTank->Aim(pad);
    }
}

// Reached only past CanControl, so the repeat timer stands still during a pause even with the
// button held.
void TankController::UpdatePressButton()
{
    if (!m_bPressFireButton)
        return;
    m_fPressButton += m_Time->DeltaTime();
    // The rest of a frame past the mark is dropped: at 20 frames a second that is a shot a frame.
    if (m_fPressButton >= kRepeatFire) {
        m_fPressButton = 0;
        FireWeapon();
    }
}

void TankController::FireWeapon()
{
    NoteInput();
    if (TargetTank)
        TargetTank->FireWeapon();
}

void TankController::SwithWeapon()
{
    NoteInput();
    // Leaves before m_nWeapon changes, so the sprites do not show a switch that no tank made.
    if (!TargetTank)
        return;
    TargetTank->SwitchWeapon();
    // Steps between two values: 0 becomes 1, and 1 goes back to 0.
    m_nWeapon = m_nWeapon + 1 > 1 ? 0 : m_nWeapon + 1;
    ShowWeapon();
}

void TankController::ShowWeapon()
{
    const bool bCannon = m_nWeapon == 0;
    if (m_sprFireWeapon)
        m_sprFireWeapon->SetSpriteName(std::string(bCannon ? mg::sprite::HudFireCannon : mg::sprite::HudFireGun));
    // The switch button shows the weapon it switches to.
    if (m_sprSwitchWeapon)
        m_sprSwitchWeapon->SetSpriteName(std::string(bCannon ? mg::sprite::IconGun : mg::sprite::IconCannon));
}

void TankController::SwitchCamera()
{
    NoteInput();
    if (TargetTank && tankCamera)
        tankCamera->SwitchCameras();
}

// Only arms the repeat; the shots come from UpdatePressButton, the first one kRepeatFire seconds
// after the press because the timer starts at zero here.
void TankController::OnFireWeapon()
{
    NoteInput();
    m_bPressFireButton = true;
    m_fPressButton = 0;
    // The voice belongs to the cannon, and the draw lets it speak on roughly three presses in ten.
    // With the other weapon no random number is drawn.
    if (m_nWeapon == 0 && m_Random->Range(0, 100) < 30)
        SoundManager::Instance(GetScene()).PlayVoiceAttack();
}

void TankController::OnFireRelease()
{
    NoteInput();
    m_bPressFireButton = false;
    // Clears the time gathered so far, so a part-finished interval does not carry over to the next
    // press.
    m_fPressButton = 0;
}

void TankController::OnSwitchWeapon()
{
    NoteInput();
    SwithWeapon();
}

void TankController::OnSwitchCamera()
{
    NoteInput();
    SwitchCamera();
}
