/*
 * Builds the lobby scene and then runs it by passing events to a single list of menus. Start binds
 * the menus, loads the account, and only then applies what depends on it: graphics, stamina time,
 * status and tank. From there a button press reaches its menu through a connected route, and calls
 * meant for several menus walk m_Menus in order. The open menu is known only by m_eLobbyStatus,
 * which SetLobbyStatus changes along with what is visible.
 */
#include "lobby/LobbyScene.h"

#include "core/DataManager.h"
#include "core/SaveTexts.h"
#include "lobby/GraphicsOption.h"
#include "lobby/LobbyAccountLoad.h"
#include "lobby/LobbyBackKey.h"
#include "lobby/LobbyBinder.h"
#include "lobby/LobbyTankView.h"
#include "lobby/LobbyText.h"
#include "lobby/LobbyWidgets.h"
#include "platform/engine/Device.h"
#include "platform/engine/Log.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Time.h"
#include "platform/ui/Binding.h"
#include "platform/ui/Button.h"
#include "platform/window/Screen.h"

#include <algorithm>

// ---------------------------------------------------------------------------------------- Lifecycle

bool BuildLobbyScene(mg::Scene& scene)
{
    if (!mg::LoadLayout(scene, LobbyScene::LAYOUT))
        return false;
    mg::GameObject* root = scene.FindIncludingInactive(LobbyScene::OBJECT_NAME);
    mg::GameObject* pivot = scene.FindIncludingInactive(LobbyTankView::OBJECT_NAME);
    if (!root || !pivot) {
        // When both objects are missing only the controller's name is reported; the viewer's is
        // named only once the controller has been found.
        mg::ReportDataError(mg::Str("scene ", scene.Name(), ": the layout has no object \"",
                                    root ? LobbyTankView::OBJECT_NAME : LobbyScene::OBJECT_NAME, "\""));
        return false;
    }
    // The controller first: components start and update in the order they were added, so the viewer
    // always sees this frame's lobby status.
    root->AddComponent<LobbyScene>();
    root->AddComponent<LobbyBackKey>();
    pivot->AddComponent<LobbyTankView>();
    return true;
}

// The list is filled at construction, so m_Menus is complete before Awake, Start or any broadcast
// walks it.
LobbyScene::LobbyScene() { AddMenus(); }

LobbyScene::~LobbyScene() = default;

// Device and time are required and Start gives up without them. The screen is only looked up,
// because without one just the graphics option is skipped.
void LobbyScene::Awake()
{
    m_Device = Require<mg::Device>();
    m_Time = Require<mg::Time>();
    m_Screen = mg::Registry::Current().Find<mg::Screen>();
}

void LobbyScene::Start()
{
    if (!m_Device || !m_Time)
        return;  // reported; the menus stay unbound and still
    BindMenus();

    DataManager& data = GetData();
    // Everything below that reads the account depends on this load: the graphics level, the
    // stamina time and the tank. The notice is kept aside until the end, after the status change
    // and every Init.
    const LobbyAccountLoad load = LobbyAccountLoad::Run(data, m_Device->Identifier());
    m_nStartNoticeText = load.m_nNoticeText;

    InitGraphicsOption();
    // This is a copy. Menus reach it by reference through StaminaUsedTime(), and changing it does
    // not by itself change the account.
    m_tStaminaUsedTime = GetAccount().m_tStaminaUsedTime;
    m_Sounds.LoadMusic();
    SoundManager::Instance(GetScene()).PlayAudioClipBGM(m_Sounds.m_acBGM, LobbySounds::MUSIC_VOLUME);
    LoadSound();
    data.m_nGameState = GameState::LOBBY;
    SetLobbyStatus(LOBBY_STATUS::e_TOPMENU);
    InitVariable();

    if (m_nStartNoticeText != 0) {
        m_MessageBox.m_strMessage = GetLobbyText(m_nStartNoticeText);
        SetMessageBox(true, MessageBoxType::e_OK, m_MessageBox.m_strMessage, MESSAGE_TYPE::e_None);
    }
}

// The time check also protects DeltaTime(), which menus may call from their Update. In the save
// notice test IsOpen() comes first, so the notice is not taken while the box is busy and waits for
// a later frame.
void LobbyScene::Update()
{
    if (!m_Time)
        return;
    for (LobbyMenu* menu : m_Menus)
        menu->Update();
    // A failed save is told once per streak, when the box is free; the account stays in play.
    if (!m_MessageBox.IsOpen() && DataManager::Instance().TakeSaveFailureNotice())
        SetMessageBox(true, MessageBoxType::e_OK, GetLobbyText(SaveTextID::NOT_SAVED), MESSAGE_TYPE::e_None);
}

// Works in two passes, so each menu with a root has its fields bound before any button can call
// into it. A menu without a root skips Bind, yet its routes are still tried, since a route may
// name another root.
void LobbyScene::BindMenus()
{
    for (LobbyMenu* menu : m_Menus) {
        mg::GameObject* root = FindRoot(menu->Root());
        menu->SetRootObject(root);
        if (!root)
            continue;
        LobbyBinder binder(*root);
        menu->Bind(binder);
    }
    for (LobbyMenu* menu : m_Menus)
        for (const LobbyRoute& route : menu->Routes())
            ConnectRoute(*menu, route);
}

// A route that names a root is looked up there, otherwise under the menu's own root. The store's
// "btn_StoreButton" is found under "m_menuTop", while its "ib_storeGold" is found under
// "m_menuStore". With no root or no button the route is dropped.
void LobbyScene::ConnectRoute(LobbyMenu& menu, const LobbyRoute& route)
{
    mg::GameObject* root = route.strRoot ? FindRoot(route.strRoot) : menu.RootObject().Get();
    mg::Button* button = root ? mg::BindChild<mg::Button>(*root, route.strButton) : nullptr;
    if (!button)
        return;
    // Captures the menu by reference and the function by value, so the menu has to live as long as
    // the button can fire, while the route itself is not needed afterwards.
    auto handler = [&menu, press = route.Press](mg::GameObject& pressed) { press(menu, pressed); };
    switch (route.eEvent) {
    case LobbyRouteEvent::Click: button->AddOnClick(handler); break;
    case LobbyRouteEvent::Press: button->AddOnPress(handler); break;
    case LobbyRouteEvent::Release: button->AddOnRelease(handler); break;
    }
}

mg::GameObject* LobbyScene::FindRoot(std::string_view strName)
{
    // The controller's own object is not among its children, so its name has to be handled before
    // the search below it.
    if (strName == OBJECT_NAME)
        return &Owner();
    return mg::BindChildObject(Owner(), strName);
}

void LobbyScene::SaveFileAddMode()
{
    if (LobbyAccountLoad::SaveFileAddMode(GetAccount()))
        GetData().SaveAccount();
}

void LobbyScene::LoadSound() { m_Sounds.LoadSound(); }

void LobbyScene::InitVariable()
{
    // The pivot is stored first because GetTankView() reads it. Both the pivot and tank 0 are set
    // before any menu's Init runs.
    m_objUpgragdeCam = GetScene().FindIncludingInactive(LobbyTankView::OBJECT_NAME);
    LoadTank(0);
    for (LobbyMenu* menu : m_Menus)
        menu->Init();
}

void LobbyScene::InitGraphicsOption()
{
    if (!m_Screen)
        return;
    GraphicsOption::Apply(GetAccount().m_nGraphics, GetData().m_Resolution, *m_Screen);
}

// ------------------------------------------------------------------------------------------- Status

void LobbyScene::SetLobbyStatus(LOBBY_STATUS eStatus)
{
    // Set before Open() so that a menu asking for the status while opening already sees itself as
    // current.
    m_eLobbyStatus = eStatus;
    // Menus without a status of their own, which belong to no single screen, keep their
    // visibility.
    for (LobbyMenu* menu : m_Menus)
        if (menu->Status())
            lobby::SetShown(menu->RootObject(), false);
    // Must come before Open(): a menu that uses the workshop, such as supplies, shows it again
    // from there.
    m_Workshop.Hide();
    m_BackButton.Reset(eStatus != LOBBY_STATUS::e_TOPMENU);
    if (LobbyMenu* menu = MenuOf(eStatus)) {
        lobby::SetShown(menu->RootObject(), true);
        menu->Open();
    }
    // The top menu is silent here; OnPressTopMenuButton plays its own clip, and the start sequence
    // needs none.
    if (eStatus != LOBBY_STATUS::e_TOPMENU)
        PlayClip(&LobbySounds::m_acUI_TopBtn);
}

// False means the menu was already open and nothing was touched, so a repeated press does not
// reopen it at its first tab.
bool LobbyScene::EnterMenu(LOBBY_STATUS eStatus)
{
    if (m_eLobbyStatus == eStatus)
        return false;
    SetLobbyStatus(eStatus);
    return true;
}

void LobbyScene::OnPressTopMenuButton()
{
    if (m_eLobbyStatus == LOBBY_STATUS::e_TOPMENU)
        return;
    // Leave() runs while the old status still stands, before SetLobbyStatus hides the menu's root.
    if (LobbyMenu* menu = MenuOf(m_eLobbyStatus))
        menu->Leave();
    SetLobbyStatus(LOBBY_STATUS::e_TOPMENU);
    PlayClip(&LobbySounds::m_acUI_TopMenu);
}

bool LobbyScene::IsPopupOpen() const
{
    return std::any_of(m_Menus.begin(), m_Menus.end(), [](const LobbyMenu* menu) { return menu->IsPopupOpen(); });
}

std::string LobbyScene::GetThousandCommaText(int64_t nNumber) { return DataManager::GetThousandCommaText(nNumber); }

// The first menu in list order with this status wins. Null is a normal result, and callers test
// for it.
LobbyMenu* LobbyScene::MenuOf(LOBBY_STATUS eStatus) const
{
    for (LobbyMenu* menu : m_Menus)
        if (menu->Status() == eStatus)
            return menu;
    return nullptr;
}

// ------------------------------------------------------------------------------------ Between menus

void LobbyScene::OnPressSelectTankGarage()
{
    // The action goes to whichever menu is open, not just the garage: with supplies open it buys
    // or equips the shown item.
    if (LobbyMenu* menu = MenuOf(m_eLobbyStatus))
        menu->OnAction();
}

void LobbyScene::AnswerMessage(MESSAGE_TYPE eMessageType)
{
    // The first menu to return true ends the walk, so a menu must return false for message types
    // that are not its own.
    for (LobbyMenu* menu : m_Menus)
        if (menu->OnAnswer(eMessageType))
            return;
}

void LobbyScene::OnLanguageChanged()
{
    // Closed menus are told as well. A menu that writes to shared parts has to check the status
    // itself, as supplies does.
    for (LobbyMenu* menu : m_Menus)
        menu->OnLanguage();
}

void LobbyScene::GrantReward(ADS_REWARD eKind)
{
    for (LobbyMenu* menu : m_Menus)
        menu->OnReward(eKind);
}

void LobbyScene::HiredMercenaries()
{
    for (LobbyMenu* menu : m_Menus)
        menu->OnHired();
}

// ------------------------------------------------------------------------------------- Shared parts

void LobbyScene::LoadTank(int32_t nID)
{
    DataManager& data = GetData();
    m_TankModel.LoadTank(nID, data.GetAccount(), data.GetTankData(), GetScene());
}

LobbyTankView* LobbyScene::GetTankView() const
{
    // Null until InitVariable has stored the pivot, and also when the pivot carries no viewer.
    return m_objUpgragdeCam ? m_objUpgragdeCam->GetComponent<LobbyTankView>() : nullptr;
}

// Needs m_Time to have been found in Awake; there is no null check here.
float LobbyScene::DeltaTime() const { return m_Time->DeltaTime(); }
