#pragma once
// The lobby's controller, on the object "UI Root" of the scene "Lobby". This file and LobbyScene.cpp
// are the shell: the start sequence, the per-frame order, which of the seven menus is open, the back
// button and the top bar. Every menu keeps its own state in a type of its own file and defines its
// operations of this class there (LobbyOptionMenu.cpp, LobbyMessageBox.cpp, LobbyGarageMenu.cpp, ...).
//
// Index: lifecycle | shell (status, back, top bar) | message box | options | tank viewer | menus
#include "core/Account.h"
#include "core/Constants.h"
#include "core/DataManager.h"
#include "core/DateTime.h"
#include "lobby/LobbyAttendance.h"
#include "lobby/LobbyBackButton.h"
#include "lobby/LobbyBattleMenu.h"
#include "lobby/LobbyGarageMenu.h"
#include "lobby/LobbyMercenaryMenu.h"
#include "lobby/LobbyMessageBox.h"
#include "lobby/LobbyOptionMenu.h"
#include "lobby/LobbyRanking.h"
#include "lobby/LobbyRecovery.h"
#include "lobby/LobbySounds.h"
#include "lobby/LobbyStoreMenu.h"
#include "lobby/LobbySupplyMenu.h"
#include "lobby/LobbyTankModel.h"
#include "lobby/LobbyTopBar.h"
#include "lobby/LobbyUpgradeMenu.h"
#include "lobby/LobbyWorkshop.h"
#include "platform/engine/Component.h"

#include <cstdint>
#include <string>

class LobbyTankView;

namespace mg {
class Scene;
}

// Fills a fresh "Lobby" scene: its layout "Scenes/Lobby", the controller on "UI Root" and the viewer
// on "TankFocus_Cube". False (reported) when the layout cannot be built.
bool BuildLobbyScene(mg::Scene& scene);

class LobbyScene : public mg::Component {
public:
    inline static constexpr const char* OBJECT_NAME = "UI Root";
    inline static constexpr const char* LAYOUT = "Scenes/Lobby";

    // --- Lifecycle --------------------------------------------------------------------------------
    void Start() override;   // the start sequence
    void Update() override;  // the per-frame order

    void SaveFileAddMode();
    void LoadSound();
    void InitVariable();

    // --- Shell ------------------------------------------------------------------------------------
    void SetLobbyStatus(LOBBY_STATUS eStatus);
    LOBBY_STATUS GetLobbyStatus() const { return m_eLobbyStatus; }
    bool isPopupOption() const { return m_Options.m_bOptionMenu; }
    bool isPopupAttendance() const;
    static std::string GetThousandCommaText(int64_t nNumber);
    void UpdateTopBackButton();
    void UpdateAccountInfo();
    void OnPressTopMenuButton();
    void OnPressGarageButton();
    void OnPressMercenaryButton();
    void OnPressUpgradeButton();
    void OnPressSupplyButton();
    void OnPressStoreButton();
    void OnPressBattleButton();

    // --- Message box ------------------------------------------------------------------------------
    void InitMessageBox();
    void SetMessageBox(bool bEnable, MessageBoxType Type, const std::string& strMessage, MESSAGE_TYPE eMessageType);
    void UpdateMessageBox();
    void OnPressMessageBoxButton(mg::GameObject& Button);

    // --- Options ----------------------------------------------------------------------------------
    void InitOptionMenu();
    void OnPressOptionMenuButton();
    void OnPressOptionClose();
    void OnPressSoundControl();
    void OnPressMusicControl();
    void OnPressChangeLanguage();
    void OnPressChangeGraphics(mg::GameObject& Button);
    void UpdateOption();
    void InitGraphicsOption();

    // --- Tank viewer ------------------------------------------------------------------------------
    void LoadTank(int32_t nID);
    // The viewer component on m_objUpgragdeCam; null before InitVariable or without one.
    LobbyTankView* GetTankView() const;

    // --- Menus (each in its own file) -------------------------------------------------------------
    void InitAttendance();
    void InitNotify();
    void UpdateNotify();
    void UpdateRecover();
    void InitRandomBoxItem();
    void UpdateRandomItemBoxEffect();
    void InitTodayTopRank();
    void UpdateNetwork();
    void InitMercenary();
    void InitGoogleAddModADS();
    void UpdateAdMobReward();
    void UpdateAdMobInter();
    void UpdateADSMessage();
    void SetCampaignUI();
    void SetSelectWorld();
    void SetSelectWorldLabels();  // the toggles' captions only, for a language switch
    void UpdateCampaignUI();
    void SetStoreText();
    void BuyGoldPack();  // the Yes of the gold purchase question

    // --- State ------------------------------------------------------------------------------------
    LOBBY_STATUS m_eLobbyStatus = LOBBY_STATUS::e_TOPMENU;
    mg::Ref<mg::GameObject> m_menuTop;
    mg::Ref<mg::GameObject> m_objUpgragdeCam;  // the viewer's pivot "TankFocus_Cube"
    DateTime m_tStaminaUsedTime;
    LobbySounds m_Sounds;
    LobbyBackButton m_BackButton;
    LobbyTopBar m_TopBar;
    LobbyMessageBox m_MessageBox;
    LobbyOptionMenu m_Options;
    LobbyTankModel m_TankModel;
    LobbyWorkshop m_Workshop;
    LobbyGarageMenu m_Garage;
    LobbyMercenaryMenu m_Mercenary;
    LobbyUpgradeMenu m_Upgrade;
    LobbySupplyMenu m_Supply;
    LobbyStoreMenu m_Store;
    LobbyBattleMenu m_Battle;
    LobbyRecovery m_Recovery;
    LobbyRanking m_Ranking;
    LobbyAttendance m_Attendance;

    // A text row shown in an OK box once the lobby is up (a save that could not be read); 0 for none.
    int32_t m_nStartNoticeText = 0;

protected:
    Account& GetAccount() const { return DataManager::Instance().GetAccount(); }
    float DeltaTime() const;
    // An interface clip, when sound effects are on.
    void PlayClip(const AudioClipPtr& clip);

private:
    void Bind();
    void ConnectButtons();
};
