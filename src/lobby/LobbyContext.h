#pragma once
// What a lobby menu may reach beyond its own widgets: the account and the data manager, the lobby
// status, the parts every menu shares (the workshop boxes, the message box, the interface sounds, the
// tank on show and its viewer) and the server link. The shell, LobbyScene, is the one implementation;
// menus never see each other, only this.
#include "core/Constants.h"
#include "lobby/LobbySounds.h"

#include <cstdint>
#include <string>

class Account;
class DateTime;
class DataManager;
class LobbyAds;
class LobbyMessageBox;
class LobbyRandomBox;
class LobbyTankView;
class LobbyWorkshop;
class PHP;

class LobbyContext {
public:
    // --- Status -----------------------------------------------------------------------------------
    virtual LOBBY_STATUS GetLobbyStatus() const = 0;
    // Hides every menu of a status and the workshop boxes, then opens eStatus's menu.
    virtual void SetLobbyStatus(LOBBY_STATUS eStatus) = 0;
    // A top-menu entry: nothing (false) when eStatus is open already, else SetLobbyStatus (true).
    virtual bool EnterMenu(LOBBY_STATUS eStatus) = 0;
    // Back to the top menu through the open menu's Leave.
    virtual void OnPressTopMenuButton() = 0;

    // --- Between menus ----------------------------------------------------------------------------
    // The workshop's action button: the open menu's OnAction.
    virtual void OnPressSelectTankGarage() = 0;
    // A Yes in the message box: every menu's OnAnswer until one takes it.
    virtual void AnswerMessage(MESSAGE_TYPE eMessageType) = 0;
    // The language switch of the options: every menu's OnLanguage.
    virtual void OnLanguageChanged() = 0;
    // A granted rewarded video: every menu's OnReward, each applying its share of the kind's effect.
    virtual void GrantReward(ADS_REWARD eKind) = 0;
    // A box hired mercenaries: every menu's OnHired (the mercenary menu redraws its box and list).
    virtual void HiredMercenaries() = 0;

    // --- Shared parts -----------------------------------------------------------------------------
    virtual LobbyWorkshop& Workshop() = 0;
    virtual LobbyMessageBox& MessageBox() = 0;
    // The advertisements: every button that offers a video asks here (OnClickAddMobShowRewardVideo).
    virtual LobbyAds& Ads() = 0;
    // The random boxes and their reveal panels (the attendance board pays boxes and shows money there).
    virtual LobbyRandomBox& RandomBox() = 0;
    void SetMessageBox(bool bEnable, MessageBoxType Type, const std::string& strMessage, MESSAGE_TYPE eMessageType);
    virtual const LobbySounds& Sounds() const = 0;
    // One of the interface clips: PlayClip(&LobbySounds::m_acUI_Tab). Silent with sound effects off.
    void PlayClip(AudioClipPtr LobbySounds::*clip) const;
    // Shows tank nID's lobby model; 0 for the driven tank.
    virtual void LoadTank(int32_t nID) = 0;
    // The lobby's copy of the account's stamina stamp, which the stamina clock measures from; whoever
    // restarts the clock (a battle started at full stamina) sets both.
    virtual DateTime& StaminaUsedTime() = 0;
    // The viewer on "TankFocus_Cube"; null when there is none.
    virtual LobbyTankView* GetTankView() const = 0;

    // --- Services ---------------------------------------------------------------------------------
    Account& GetAccount() const;
    DataManager& GetData() const;
    // The request client of the lobby scene, made on first use.
    PHP& ServerLink() const;
    // This frame's time step; the shell holds the clock.
    virtual float DeltaTime() const = 0;

protected:
    ~LobbyContext() = default;
};
