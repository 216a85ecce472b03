#pragma once
// The battle's interface controller, on the HUD's root: the player's hit points with their two
// alarms, the weapon and its rounds or reload, the enemy and kill counts, the mission or wave title,
// the start and clear banners (and with them the campaign's victory and the next wave), the crew's
// voice prompts, the message line, the pause panel with its options, auto control, and after the end
// the result screen with its rewards, the rewarded video that triples them and the way back to the
// lobby through an interstitial.
//
// Banners and the result count frame time, so a pause (time scale 0) holds them. The clear banners
// act only while the game state is PLAY: whichever end comes first, the player's death or the
// campaign's last kill, decides the battle.
#include "core/Constants.h"
#include "platform/ads/AdService.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace mg {
class AudioClip;
class Button;
class GameObject;
class Input;
class Random;
class Label;
class SceneManager;
class Slider;
class Sprite;
class Time;
class Toggle;
class UiSystem;
}  // namespace mg
class DataManager;
class PHP;
class SoundManager;
class Tank;
class TankController;
class TankGame;

class TankHUD : public mg::Component {
public:
    static constexpr float kMessageSeconds = 2.0f;
    static constexpr float kResultDelay = 3.0f;
    static constexpr float kBGMVolume = 0.4f;

    // After the manager (-20), before the tanks: PLAY is set when the battle's actors start.
    int UpdateOrder() const override { return -10; }
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void UpdateHUD();
    void UpdateResult();
    void UpdateOption();
    void UpdateCampaign();
    void UpdateWave();
    void UpdateAdMobReward();
    void UpdateAdMobInter();
    void UpdateVoiceControlFlag();
    void UpdateMessage();
    void UpdateADSMessage();

    void SetMessage(const std::string& strMessage);
    // The legacy game menu stays hidden; the cursor lock follows the opposite of bActive.
    void ShowMenu(bool bActive);

    void OnPressPause();
    void OnPressResume();
    void OnPressLobby();
    void OnPressAutoControl();
    void OnPressHideAuto();

    void ViewResult();
    void OnPressReward3X();
    bool OnClickAddMobShowRewardVideo(ADS_REWARD eReward);
    void OnPressExit();
    void OnShowAdMobInterstitialAd();

    // The advertisement service's events: they only raise flags or ask for the next advertisement.
    void HandleRewardBasedVideoLoaded(const mg::AdEventArgs&) {}
    void HandleRewardBasedVideoFailedToLoad(const mg::AdEventArgs& args);
    void HandleRewardBasedVideoOpened(const mg::AdEventArgs&) {}
    void HandleRewardBasedVideoStarted(const mg::AdEventArgs&) {}
    void HandleRewardBasedVideoRewarded(const mg::AdEventArgs&) { m_bAdMobReward = true; }
    void HandleRewardBasedVideoClosed(const mg::AdEventArgs&) { RequestAddMobRewardBasedVideo(); }
    void HandleRewardBasedVideoLeftApplication(const mg::AdEventArgs&) {}
    void HandleOnInterstitialAdClosed(const mg::AdEventArgs& args);

    // Gives the player's tank (its TargetTank).
    mg::Ref<::TankController> TankController;

    // Play widgets.
    mg::Ref<mg::Slider> m_sldHP;
    mg::Ref<mg::Sprite> m_sprWeaponIcon;
    mg::Ref<mg::Label> m_lbWeaponCount, m_lbEnemyCount, m_lbKillCount, m_lbWave, m_lbWaveStart, m_lbWaveClear,
        m_lbMessage;
    mg::Ref<mg::GameObject> m_objControlUI;
    // The readouts and the radar, put away under the result.
    std::vector<mg::Ref<mg::GameObject>> m_objPlayReadouts;
    // Pause panel and auto control.
    mg::Ref<mg::GameObject> m_objPause;
    mg::Ref<mg::Label> m_lbResume, m_lbLobby, m_lbSensivility, m_lbOptSensor;
    mg::Ref<mg::Slider> m_sldSensitiveOption;
    mg::Ref<mg::Toggle> m_tgAutoControl, m_tgHideAutoControl;
    mg::Ref<mg::Label> m_lbAutoControl, m_lbHideAutoControl, m_lbAutoSpeed, m_lbOptAutoSpeed;
    mg::Ref<mg::Slider> m_sldAutoSpeed;
    // Result panel.
    mg::Ref<mg::GameObject> m_objResult;
    mg::Ref<mg::Sprite> m_sprResult, m_sprResultText, m_sprTankImage;
    mg::Ref<mg::Label> m_lbYourTank, m_lbTankName, m_lbTankTier, m_lbYourRecord, m_lbYourScore, m_lbYourKills,
        m_lbYourHits, m_lbDefaultReward, m_lbRewardGolds, m_lbRewardGems, m_lbScore, m_lbKills, m_lbHits, m_lbGolds,
        m_lbGems, m_lbExit, m_lbRewardADS3XButton;
    mg::Ref<mg::Button> m_btnRewardADS3X, m_btnExit;
    // Legacy widgets, when a layout has them.
    mg::Ref<mg::GameObject> HPText, AmmoText, ScoreText, GameMenu;

    int m_nMaxHP = 0;
    int m_nHP = 0;
    bool m_bWarning = false;
    bool m_bDanger = false;
    bool m_bPause = false;
    float m_fMessgeTime = 0;
    bool m_bWaveStart = true;
    float m_fWaveStartTime = 0;
    float m_fWaveStartBlink = 0;
    bool m_bWaveClear = false;
    bool m_bWaveClearEvent = false;
    float m_fWaveClearTime = 0;
    float m_fWaveClearBlink = 0;
    bool m_bAutoControl = false;
    bool m_bResult = false;
    bool m_bVictory = false;
    float m_fResultCount = 0;
    // Exit credits once: a second press before "Lobby" loads would pay the battle again.
    bool m_bExiting = false;

    std::shared_ptr<const mg::AudioClip> m_acBGM, m_acDanger, m_acWarning, m_acResultWin, m_acResultDefeat;

    // Rewards and advertisements.
    int m_nRewardGolds = 0;
    int m_nRewardGems = 0;
    ADS_REWARD m_eADS_RewardType = ADS_REWARD::e_NONE;
    std::atomic<bool> m_bAdMobReward = false;
    std::atomic<bool> m_bAdMobinterstitial = false;
    std::atomic<bool> m_bADSMessage = false;
    std::string m_strADSMessage;
    std::string m_addmob_appId, m_addmob_android_reward_id, m_admob_android_interstitial_id;
    mg::RewardedVideo* m_addmob_rewardBasedVideo = nullptr;
    std::shared_ptr<mg::Interstitial> m_admob_interstitialAd;

private:
    void BindWidgets();
    void InitWidgets();
    void InitGoogleAddModADS();
    void RequestAddMobRewardBasedVideo();
    void RequestAdMobInterstitialAd();
    void DropAdvertisements();
    void UpdateStartBanner();
    void HideBanners();
    void UpdateWeapon(Tank& tank);
    void UpdateAlarms();
    void UpdatePauseKeys();
    void OnFocus(bool bFocused);
    void FillResultTank();
    void SetAutoControl(bool bOn);
    float AutoTimeScale() const;
    void SetCaption(const mg::Ref<mg::Label>& label, int32_t nRow);
    std::string Text(int32_t nRow) const;
    bool IsWaveMode() const;
    Tank* PlayerTank() const;

    DataManager* m_Data = nullptr;
    mg::Time* m_Time = nullptr;
    mg::Input* m_Input = nullptr;
    mg::Random* m_Random = nullptr;
    mg::UiSystem* m_Ui = nullptr;
    mg::AdService* m_Ads = nullptr;
    mg::SceneManager* m_Scenes = nullptr;
    TankGame* m_Game = nullptr;
    SoundManager* m_Sound = nullptr;
    PHP* m_Server = nullptr;
    mg::Ref<mg::Button> m_btnPause, m_btnResume, m_btnLobby;
    int m_nFocusListener = 0;
    // A toggle while paused is applied by the resume, which sets the time scale anyway.
    bool m_bAutoPending = false;
    std::vector<mg::AdSubscription> m_VideoSubscriptions;
    mg::AdSubscription m_InterstitialClosed;
    std::shared_ptr<mg::Interstitial> m_RetiredInterstitial;
};
