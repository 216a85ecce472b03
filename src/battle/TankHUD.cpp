/*
 * Runs the battle screen: each frame it reads the player's tank, the play data and the kill count,
 * writes them to the widgets, and turns limits and timers into sounds, voices and flags. Awake
 * takes the services; Start binds the widgets, loads the sounds, sets the first state of the
 * screen and only then listens for focus changes. The steps of Update pass work on through flags
 * and timers kept here and in PlayData, so their order matters. The pause key and a loss of focus
 * both act by tapping the on-screen buttons. The Show and SetText helpers skip an empty reference.
 */
#include "battle/TankHUD.h"

#include "battle/Tank.h"
#include "battle/TankController.h"
#include "battle/TankGame.h"
#include "core/ContentNames.h"
#include "core/DataManager.h"
#include "core/SoundPaths.h"
#include "core/SpriteNames.h"
#include "core/TextData.h"
#include "net/PHP.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/Binding.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiSystem.h"
#include "platform/weapons/Launcher.h"
#include "platform/weapons/Weapons.h"
#include "startup/SoundManager.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace {

constexpr float kVoiceDamageSeconds = 5.0f;
constexpr float kVoiceMoveSeconds = 5.0f;
constexpr float kVoiceRogerSeconds = 2.0f;
constexpr int32_t kVideoFailedText = 101;

// T is deduced from the field, so the binding calls below need not name the widget's type.
template <class T>
void Take(mg::Ref<T>& field, mg::Scene& scene, std::string_view path)
{
    field = mg::Bind<T>(scene, path);
}

void Show(const mg::Ref<mg::GameObject>& object, bool bShown)
{
    if (object)
        object->SetActive(bShown);
}

// Switches the widget's whole object. A Ref to a GameObject matches this template too, but the
// plain function above is preferred for it.
template <class T>
void Show(const mg::Ref<T>& widget, bool bShown)
{
    if (widget)
        widget->Owner().SetActive(bShown);
}

void SetText(const mg::Ref<mg::Label>& label, const std::string& text)
{
    // UpdateHUD comes through here every frame; the comparison means a label is set only when its
    // text changes.
    if (label && label->Text() != text)
        label->SetText(text);
}

}  // namespace

void TankHUD::Awake()
{
    m_Data = &DataManager::Instance();
    m_Time = Require<mg::Time>();
    m_Input = Require<mg::Input>();
    m_Ui = Require<mg::UiSystem>();
    m_Ads = Require<mg::AdService>();
    m_Scenes = Require<mg::SceneManager>();
    m_Game = Require<TankGame>();
    m_Random = Require<mg::Random>();
}

void TankHUD::Start()
{
    m_Data->m_nGameState = GameState::PLAY;
    // The leading :: is needed because the member of the same name hides the class inside TankHUD.
    TankController = GetScene().FindObjectOfType<::TankController>();
    // Comes before the Show calls and InitWidgets, which work on the references it fills; before
    // it they would be empty and the calls would do nothing.
    BindWidgets();
    Show(HPText, false);
    Show(AmmoText, false);
    Show(ScoreText, false);
    Show(GameMenu, false);

    // These two are looked up through the scene, unlike the services taken in Awake.
    m_Sound = &SoundManager::Instance(GetScene());
    m_Server = &PHP::Instance(GetScene());
    m_acBGM = SoundManager::LoadAudioClip(SoundPaths::MUSIC_BATTLE);
    m_acDanger = SoundManager::LoadAudioClip(SoundPaths::INGAME_DANGER);
    m_acWarning = SoundManager::LoadAudioClip(SoundPaths::INGAME_WARNING);
    m_acResultWin = SoundManager::LoadAudioClip(SoundPaths::INGAME_RESULT_WIN);
    m_acResultDefeat = SoundManager::LoadAudioClip(SoundPaths::INGAME_RESULT_DEFEAT);
    m_Sound->PlayAudioClipBGM(m_acBGM, kBGMVolume);

    InitWidgets();
    InitGoogleAddModADS();
    // Registered last, so a focus change finds the buttons bound and the state set. The listener
    // holds this object's pointer, which is why OnDestroy has to remove it.
    m_nFocusListener = m_Input->AddFocusListener([this](bool bFocused) { OnFocus(bFocused); });
}

void TankHUD::BindWidgets()
{
    mg::Scene& scene = GetScene();
    Take(m_sldHP, scene, "m_sldHP");
    Take(m_sprWeaponIcon, scene, "m_sprWeaponIcon");
    Take(m_lbWeaponCount, scene, "m_lbWeaponCount");
    Take(m_lbEnemyCount, scene, "m_lbEnemyCount");
    Take(m_lbKillCount, scene, "m_lbKillCount");
    Take(m_lbWave, scene, "m_lbWave");
    Take(m_lbWaveStart, scene, "m_lbWaveStart");
    Take(m_lbWaveClear, scene, "m_lbWaveClear");
    Take(m_lbMessage, scene, "m_lbMessage");
    m_objControlUI = mg::BindObject(scene, "m_objControlUI");
    // A group the layout lacks adds no entry, so the list holds only objects that were found.
    // Inactive ones are found as well.
    for (const char* name : {"HUDPlay", "m_objRadar"})
        if (mg::GameObject* group = scene.FindIncludingInactive(name))
            m_objPlayReadouts.emplace_back(group);
    Take(m_btnPause, scene, "m_objControlUI/btn_Pause");
    Take(m_tgAutoControl, scene, "m_tgAutoControl");
    Take(m_lbAutoControl, scene, "m_lbAutoControl");

    m_objPause = mg::BindObject(scene, "m_objPause");
    Take(m_lbResume, scene, "m_lbResume");
    Take(m_lbLobby, scene, "m_lbLobby");
    Take(m_lbSensivility, scene, "m_lbSensivility");
    Take(m_lbOptSensor, scene, "m_lbOptSensor");
    Take(m_sldSensitiveOption, scene, "m_sldSensitiveOption");
    Take(m_tgHideAutoControl, scene, "m_tgHideAutoControl");
    Take(m_lbHideAutoControl, scene, "m_lbHideAutoControl");
    Take(m_sldAutoSpeed, scene, "m_sldAutoSpeed");
    Take(m_lbAutoSpeed, scene, "m_lbAutoSpeed");
    Take(m_lbOptAutoSpeed, scene, "m_lbOptAutoSpeed");
    Take(m_btnResume, scene, "btn_Resume");
    Take(m_btnLobby, scene, "btn_Lobby");

    m_objResult = mg::BindObject(scene, "m_objResult");
    // Each pair holds a member's address and its widget's name, and Take writes through the
    // address. The first entry spells out std::pair so the type of the whole list can be deduced.
    for (auto [field, name] : {std::pair{&m_sprResult, "m_sprResult"},
                               {&m_sprResultText, "m_sprResultText"},
                               {&m_sprTankImage, "m_sprTankImage"}})
        Take(*field, scene, name);
    for (auto [field, name] : {std::pair{&m_lbYourTank, "m_lbYourTank"},
                               {&m_lbTankName, "m_lbTankName"},
                               {&m_lbTankTier, "m_lbTankTier"},
                               {&m_lbYourRecord, "m_lbYourRecord"},
                               {&m_lbYourScore, "m_lbYourScore"},
                               {&m_lbYourKills, "m_lbYourKills"},
                               {&m_lbYourHits, "m_lbYourHits"},
                               {&m_lbDefaultReward, "m_lbDefaultReward"},
                               {&m_lbRewardGolds, "m_lbRewardGolds"},
                               {&m_lbRewardGems, "m_lbRewardGems"},
                               {&m_lbScore, "m_lbScore"},
                               {&m_lbKills, "m_lbKills"},
                               {&m_lbHits, "m_lbHits"},
                               {&m_lbGolds, "m_lbGolds"},
                               {&m_lbGems, "m_lbGems"},
                               {&m_lbExit, "m_lbExit"},
                               {&m_lbRewardADS3XButton, "m_lbRewardADS3XButton"}})
        Take(*field, scene, name);
    Take(m_btnRewardADS3X, scene, "m_btnRewardADS3X");
    Take(m_btnExit, scene, "m_objResult/btn_Exit");

    // Older layouts carried these; ours need not.
    HPText = scene.FindIncludingInactive("HPText");
    AmmoText = scene.FindIncludingInactive("AmmoText");
    ScoreText = scene.FindIncludingInactive("ScoreText");
    GameMenu = scene.FindIncludingInactive("GameMenu");

    // Wraps a handler without parameters in the callback form a button expects. The handler is
    // copied into that callback, since the lambda passed in is gone once the call returns.
    auto click = [](const mg::Ref<mg::Button>& button, auto handler) {
        if (button)
            button->AddOnClick([handler](mg::GameObject&) { handler(); });
    };
    click(m_btnPause, [this] { OnPressPause(); });
    click(m_btnResume, [this] { OnPressResume(); });
    click(m_btnLobby, [this] { OnPressLobby(); });
    click(m_btnRewardADS3X, [this] { OnPressReward3X(); });
    click(m_btnExit, [this] { OnPressExit(); });
    // The toggles are not of the type the click helper takes, so they are hooked up separately.
    if (m_tgAutoControl)
        m_tgAutoControl->AddOnClick([this](mg::GameObject&) { OnPressAutoControl(); });
    if (m_tgHideAutoControl)
        m_tgHideAutoControl->AddOnClick([this](mg::GameObject&) { OnPressHideAuto(); });
}

// Sets the state the battle opens with: panels, banners and message hidden, titles written for the
// current mode, and auto control off in both the widgets and the flag.
void TankHUD::InitWidgets()
{
    Show(m_objResult, false);
    Show(m_objPause, false);
    Show(m_sprResult, false);
    Show(m_sprResultText, false);
    Show(m_lbWaveStart, false);
    Show(m_lbWaveClear, false);
    Show(m_lbMessage, false);

    const PlayData& play = m_Data->GetPlayData();
    if (IsWaveMode()) {
        SetText(m_lbWave, "Wave " + std::to_string(play.m_nWave));
        SetText(m_lbWaveStart, "Wave " + std::to_string(play.m_nWave));
        SetText(m_lbWaveClear, "Wave Clear");
    } else {
        const int32_t s = play.m_nStage;
        // The stage counts from 0 with 20 to a chapter: 0 reads "Mission 1-1", 19 reads "Mission
        // 1-20" and 20 reads "Mission 2-1".
        SetText(m_lbWave, "Mission " + std::to_string(s / 20 + 1) + "-" + std::to_string(s % 20 + 1));
        SetText(m_lbWaveStart, "Battle Start");
        SetText(m_lbWaveClear, "Mission Complete");
        if (m_lbWaveClear)
            m_lbWaveClear->SetFontSize(70);
    }

    if (m_tgAutoControl)
        m_tgAutoControl->SetIsOn(false, false);
    if (m_tgHideAutoControl)
        m_tgHideAutoControl->SetIsOn(false, false);
    if (m_sldAutoSpeed)
        m_sldAutoSpeed->SetValue(0, false);
    m_bAutoControl = false;
    SetText(m_lbOptAutoSpeed, "");
}

void TankHUD::Update()
{
    UpdatePauseKeys();
    // Runs ahead of the campaign and wave steps, so a clear it raises is already set when they run
    // in the same frame.
    UpdateHUD();
    UpdateResult();
    UpdateOption();
    UpdateCampaign();
    UpdateWave();
    UpdateAdMobReward();
    UpdateAdMobInter();
    UpdateVoiceControlFlag();
    UpdateMessage();
    // Runs after UpdateMessage, so a message raised here is not charged with the current frame's
    // time.
    UpdateADSMessage();
}

void TankHUD::OnDestroy()
{
    // Zero means no listener is registered, as when the object is destroyed before Start has run.
    if (m_Input && m_nFocusListener)
        m_Input->RemoveFocusListener(m_nFocusListener);
    m_nFocusListener = 0;
    DropAdvertisements();
}

Tank* TankHUD::PlayerTank() const
{
    Tank* tank = TankController ? TankController->TargetTank.Get() : nullptr;
    // A dead tank is reported as none. UpdateHUD then returns early, so it raises no clear after
    // the player's death.
    return tank && !tank->IsDead() ? tank : nullptr;
}

bool TankHUD::IsWaveMode() const { return m_Data->m_nBattleMode == BattleMode::ULTIMATE; }

std::string TankHUD::Text(int32_t nRow) const
{
    // A row without text gives an empty string.
    return m_Data->GetTextData().GetText(nRow, m_Data->GetAccount().m_eLanguageOption).value_or(std::string());
}

void TankHUD::UpdateHUD()
{
    Tank* tank = PlayerTank();
    // The tank may appear some frames after the HUD starts, so this is tried until one is there.
    // The hit points it has at that moment count as full; 0 means they have not been taken yet.
    if (tank && m_nMaxHP == 0)
        m_nMaxHP = m_nHP = tank->HP;
    if (!tank)
        return;

    UpdateWeapon(*tank);
    m_nHP = tank->HP;
    UpdateAlarms();

    const PlayData& play = m_Data->GetPlayData();
    const int32_t nTotal = play.GetTotalEnemySpawnCount();
    // With 30 in total and 28 destroyed the label reads "2/30". One kill too many gives -1, which
    // is shown as 0 and still counts as cleared below.
    const int32_t nRemaining = nTotal - play.GetEnemyDestructCount();
    // Tanks a script brings beyond the mission's total never make the count read below nothing.
    SetText(m_lbEnemyCount, std::to_string(std::max(nRemaining, 0)) + "/" + std::to_string(nTotal));
    SetText(m_lbKillCount, std::to_string(m_Game->PlayerScore));
    // The count stays at or below zero on later frames, so m_bWaveClearEvent lets this through
    // once; without it the clear timer would be set back to 0 every frame.
    if (nRemaining <= 0 && !m_bWaveClearEvent) {
        m_bWaveClear = true;
        m_bWaveClearEvent = true;
        m_fWaveClearTime = 0;
    }
}

void TankHUD::UpdateWeapon(Tank& tank)
{
    const mg::Weapons* weapons = tank.Owner().GetComponent<mg::Weapons>();
    const mg::Launcher* launcher = weapons ? weapons->Current() : nullptr;
    // With no current weapon the icon and count keep what they last showed.
    if (!launcher)
        return;
    // The weapon is told by its object's name. A name that is neither of the two leaves the icon
    // unchanged.
    const std::string& name = launcher->Owner().Name();
    const bool bGun = name == ContentNames::MACHINE_GUN;
    if (m_sprWeaponIcon && bGun)
        m_sprWeaponIcon->SetSpriteName(std::string(mg::sprite::IconGun));
    else if (m_sprWeaponIcon && name == ContentNames::CANNON)
        m_sprWeaponIcon->SetSpriteName(std::string(mg::sprite::IconCannon));

    PlayData& play = m_Data->GetPlayData();
    if (launcher->IsReloading()) {
        // Counts down what is left of the reload: a progress of 0.25 shows "75%".
        const int nLeft = static_cast<int>(std::floor((1.0f - launcher->ReloadProgress()) * 100.0f));
        SetText(m_lbWeaponCount, std::to_string(nLeft) + "%");
        // The flag limits the voice to one call per machine gun reload, as this runs every frame.
        // It is cleared once the gun is seen loaded; the cannon neither plays the voice nor
        // touches the flag.
        if (bGun && !play.m_bVoiceReload) {
            play.m_bVoiceReload = true;
            m_Sound->PlayVoiceReload();
        }
    } else {
        SetText(m_lbWeaponCount, std::to_string(launcher->Ammo()));
        if (bGun)
            play.m_bVoiceReload = false;
    }
}

void TankHUD::UpdateAlarms()
{
    // No tank has been seen yet, and the ratio below would divide by zero.
    if (m_nMaxHP <= 0)
        return;
    // The casts matter: in whole numbers any loss of hit points would give 0.
    if (m_sldHP)
        m_sldHP->SetValue(static_cast<float>(m_nHP) / static_cast<float>(m_nMaxHP), false);
    // In whole numbers: 40 % of 600 is 240 exactly, where 240 / 600.0f would land a hair above 0.4.
    const int64_t nHP5 = int64_t{m_nHP} * 5, nMax = m_nMaxHP;
    // With a maximum of 600 the warning comes at 240 or less and the danger alarm below at 120 or
    // less. The 64-bit type keeps the products from overflowing. Each flag lets its alarm sound
    // once, and one heavy hit from 300 to 100 sets off both in the same frame.
    if (!m_bWarning && nHP5 <= nMax * 2) {
        m_bWarning = true;
        m_Sound->PlayAudioClip(m_acWarning, false);
        m_Sound->PlayVoiceDanger1();
    }
    if (!m_bDanger && nHP5 <= nMax) {
        m_bDanger = true;
        m_Sound->PlayAudioClip(m_acDanger, false);
        m_Sound->PlayVoiceDanger2();
    }
}

void TankHUD::UpdateResult()
{
    // Once m_bResult is set the result is not opened again, though the state remains GAMEOVER.
    if (m_Data->m_nGameState != GameState::GAMEOVER || m_bResult)
        return;
    m_fResultCount += m_Time->DeltaTime();
    if (m_fResultCount > kResultDelay) {
        ViewResult();
        m_fResultCount = 0;
        m_bResult = true;
    }
}

void TankHUD::UpdateVoiceControlFlag()
{
    if (m_Data->m_nGameState == GameState::GAMEOVER)
        return;
    PlayData& play = m_Data->GetPlayData();
    const float dt = m_Time->DeltaTime();
    // The flag is held for five seconds after it is raised and then dropped here.
    if (play.m_bVoiceDamage) {
        play.m_fVoiceDamage += dt;
        if (play.m_fVoiceDamage > kVoiceDamageSeconds) {
            play.m_fVoiceDamage = 0;
            play.m_bVoiceDamage = false;
        }
    }
    // The move prompt and its reply form a cycle: the prompt comes just after 5 seconds, the reply
    // about 2 seconds later, and the next prompt just after 10. The prompt clears the reply timer,
    // so each reply gets its full wait.
    play.m_fVoiceMove += dt;
    if (play.m_fVoiceMove > kVoiceMoveSeconds) {
        play.m_fVoiceMove = 0;
        play.m_fVoiceRoger = 0;
        play.m_bVoiceRoger = true;
        m_Sound->PlayVoiceMove();
    }
    if (play.m_bVoiceRoger) {
        play.m_fVoiceRoger += dt;
        if (play.m_fVoiceRoger > kVoiceRogerSeconds) {
            play.m_fVoiceRoger = 0;
            play.m_bVoiceRoger = false;
            // Picks one of the two replies at roughly even odds.
            if (m_Random->Range(0, 100) >= 50)
                m_Sound->PlayVoiceRoger2();
            else
                m_Sound->PlayVoiceRoger1();
        }
    }
    // Holding the move timer at zero keeps new prompts from starting under auto control. A reply
    // already pending still plays.
    if (m_bAutoControl)
        play.m_fVoiceMove = 0;
}

void TankHUD::SetMessage(const std::string& strMessage)
{
    // Restarting the timer gives a message that replaces another its full time on screen.
    m_fMessgeTime = 0;
    Show(m_lbMessage, true);
    SetText(m_lbMessage, strMessage);
}

void TankHUD::UpdateMessage()
{
    // The label's active state doubles as the sign that a message is showing, so the timer runs
    // only while it is visible.
    if (!m_lbMessage || !m_lbMessage->Owner().ActiveSelf())
        return;
    m_fMessgeTime += m_Time->DeltaTime();
    if (m_fMessgeTime > kMessageSeconds) {
        Show(m_lbMessage, false);
        m_fMessgeTime = 0;
    }
}

void TankHUD::UpdateADSMessage()
{
    // Reads and clears the flag in one atomic step, so the message is shown once per raise and a
    // raise arriving in between is not lost.
    if (m_bADSMessage.exchange(false))
        SetMessage(Text(kVideoFailedText));
}

void TankHUD::ShowMenu(bool bActive)
{
    Show(GameMenu, false);
    m_Input->SetMouseLook(!bActive);
}

void TankHUD::UpdatePauseKeys()
{
    // Escape and a controller's Start press the buttons a finger would, so the same checks apply.
    if (!m_Input->GetButtonDown("Pause") || m_Ui->OverlayShowing())
        return;
    // The same key pauses and resumes; m_bPause decides which button it stands for.
    mg::Button* button = m_bPause ? m_btnResume.Get() : m_btnPause.Get();
    // Only pausing needs the PLAY state. A battle that is already paused can be resumed whatever
    // the state is.
    if (!m_bPause && m_Data->m_nGameState != GameState::PLAY)
        return;
    // Tapping the button runs the handler bound in BindWidgets, and a button that is not
    // interactable blocks the key as well.
    if (button && button->Interactable())
        m_Ui->Tap(*button);
}

// Called for focus gained and lost, but only a loss acts. Coming back leaves the pause panel open
// until the player resumes.
void TankHUD::OnFocus(bool bFocused)
{
    // A battle left running behind another window would be lost unseen.
    if (bFocused || m_bPause || m_Data->m_nGameState != GameState::PLAY)
        return;
    if (m_btnPause && m_btnPause->Interactable())
        m_Ui->Tap(*m_btnPause);
}
