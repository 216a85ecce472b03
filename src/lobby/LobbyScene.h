#pragma once
// The lobby's controller, on the object "UI Root" of the scene "Lobby": the shell. It runs the start
// sequence, owns the list of menus (LobbyMenus.cpp) and calls them in its order every frame, keeps
// which menu is open, and is the LobbyContext through which the menus reach what they share. Each
// menu's state and operations live in the menu's own file (LobbyMenu.h).
//
// Index: lifecycle | status | between menus | shared parts | state
#include "core/DateTime.h"
#include "lobby/LobbyAds.h"
#include "lobby/LobbyBackButton.h"
#include "lobby/LobbyContext.h"
#include "lobby/LobbyMessageBox.h"
#include "lobby/LobbyRandomBox.h"
#include "lobby/LobbySounds.h"
#include "lobby/LobbyTankModel.h"
#include "lobby/LobbyTopBar.h"
#include "lobby/LobbyWorkshop.h"
#include "platform/engine/Component.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace mg {
class Device;
class Scene;
class Screen;
class Time;
}  // namespace mg

// Fills a fresh "Lobby" scene: its layout "Scenes/Lobby", the controller on "UI Root" and the viewer
// on "TankFocus_Cube". False (reported) when the layout cannot be built.
bool BuildLobbyScene(mg::Scene& scene);

class LobbyScene : public mg::Component, public LobbyContext {
public:
    inline static constexpr const char* OBJECT_NAME = "UI Root";
    inline static constexpr const char* LAYOUT = "Scenes/Lobby";

    LobbyScene();
    ~LobbyScene() override;

    // --- Lifecycle --------------------------------------------------------------------------------
    void Awake() override;   // the services it and its menus need
    void Start() override;   // the start sequence
    void Update() override;  // every menu's Update, in list order

    void SaveFileAddMode();
    void LoadSound();
    // The tank on show, then every menu's Init.
    void InitVariable();
    // The graphics level applied to the screen size.
    void InitGraphicsOption();

    // --- Status -----------------------------------------------------------------------------------
    LOBBY_STATUS GetLobbyStatus() const override { return m_eLobbyStatus; }
    void SetLobbyStatus(LOBBY_STATUS eStatus) override;
    bool EnterMenu(LOBBY_STATUS eStatus) override;
    void OnPressTopMenuButton() override;
    // An overlay is up (the viewer ignores drags meanwhile).
    bool IsPopupOpen() const;
    static std::string GetThousandCommaText(int64_t nNumber);

    // --- Between menus ----------------------------------------------------------------------------
    void OnPressSelectTankGarage() override;
    void AnswerMessage(MESSAGE_TYPE eMessageType) override;
    void OnLanguageChanged() override;
    void GrantReward(ADS_REWARD eKind) override;
    void HiredMercenaries() override;

    // --- Shared parts -----------------------------------------------------------------------------
    LobbyWorkshop& Workshop() override { return m_Workshop; }
    LobbyMessageBox& MessageBox() override { return m_MessageBox; }
    LobbyAds& Ads() override { return m_Ads; }
    LobbyRandomBox& RandomBox() override { return m_RandomBox; }
    const LobbySounds& Sounds() const override { return m_Sounds; }
    void LoadTank(int32_t nID) override;
    DateTime& StaminaUsedTime() override { return m_tStaminaUsedTime; }
    LobbyTankView* GetTankView() const override;
    float DeltaTime() const override;

    // The menu of type T; null when none is registered.
    template <class T>
    T* FindMenu() const
    {
        for (LobbyMenu* menu : m_Menus)
            if (T* found = dynamic_cast<T*>(menu))
                return found;
        return nullptr;
    }

    // --- State ------------------------------------------------------------------------------------
    LOBBY_STATUS m_eLobbyStatus = LOBBY_STATUS::e_TOPMENU;
    mg::Ref<mg::GameObject> m_objUpgragdeCam;  // the viewer's pivot "TankFocus_Cube"
    DateTime m_tStaminaUsedTime;
    LobbySounds m_Sounds;
    LobbyTankModel m_TankModel;
    // The parts the shell itself works: they are in the menu list too.
    LobbyBackButton m_BackButton{*this};
    LobbyTopBar m_TopBar{*this};
    LobbyMessageBox m_MessageBox{*this};
    LobbyWorkshop m_Workshop{*this};
    LobbyAds m_Ads{*this};
    LobbyRandomBox m_RandomBox{*this};

    // A text row shown in an OK box once the lobby is up (a save that could not be read); 0 for none.
    int32_t m_nStartNoticeText = 0;

private:
    // The registration list, LobbyMenus.cpp.
    void AddMenus();
    template <class T>
    void Add()
    {
        m_OwnedMenus.push_back(std::make_unique<T>(*this));
        m_Menus.push_back(m_OwnedMenus.back().get());
    }
    void Add(LobbyMenu& menu) { m_Menus.push_back(&menu); }

    void BindMenus();
    void ConnectRoute(LobbyMenu& menu, const LobbyRoute& route);
    // A menu's root by name below "UI Root" ("UI Root" itself for its own name); null, reported, when
    // the layout has none or two.
    mg::GameObject* FindRoot(std::string_view strName);
    LobbyMenu* MenuOf(LOBBY_STATUS eStatus) const;

    std::vector<std::unique_ptr<LobbyMenu>> m_OwnedMenus;
    std::vector<LobbyMenu*> m_Menus;  // in frame order

    const mg::Device* m_Device = nullptr;
    const mg::Time* m_Time = nullptr;
    mg::Screen* m_Screen = nullptr;  // optional: graphics options apply only with one
};
