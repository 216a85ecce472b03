#include "lobby/LobbyScene.h"

#include "core/DataManager.h"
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

namespace {

// The lobby's buttons by object name and the operation each calls.
struct ButtonRoute {
    const char* strName;
    void (*handler)(LobbyScene&, mg::GameObject&);
};

template <void (LobbyScene::*Handler)()>
void Call(LobbyScene& lobby, mg::GameObject&)
{
    (lobby.*Handler)();
}

template <void (LobbyScene::*Handler)(mg::GameObject&)>
void CallWith(LobbyScene& lobby, mg::GameObject& button)
{
    (lobby.*Handler)(button);
}

constexpr ButtonRoute kButtonRoutes[] = {
    {"btn_GarageButton", Call<&LobbyScene::OnPressGarageButton>},
    {"btn_MercenaryButton", Call<&LobbyScene::OnPressMercenaryButton>},
    {"btn_UpgradeButton", Call<&LobbyScene::OnPressUpgradeButton>},
    {"btn_SupplyButton", Call<&LobbyScene::OnPressSupplyButton>},
    {"btn_StoreButton", Call<&LobbyScene::OnPressStoreButton>},
    {"btn_BattleButton", Call<&LobbyScene::OnPressBattleButton>},
    {"m_btnMenuBack", Call<&LobbyScene::OnPressTopMenuButton>},
    {"btn_OptionMenuButton", Call<&LobbyScene::OnPressOptionMenuButton>},
    {"btn_OptionClose", Call<&LobbyScene::OnPressOptionClose>},
    {"btn_SoundControl", Call<&LobbyScene::OnPressSoundControl>},
    {"btn_MusicControl", Call<&LobbyScene::OnPressMusicControl>},
    {"btn_ChangeLanguage", Call<&LobbyScene::OnPressChangeLanguage>},
    {"btn_opt_GraphicLF", CallWith<&LobbyScene::OnPressChangeGraphics>},
    {"btn_opt_GraphicRT", CallWith<&LobbyScene::OnPressChangeGraphics>},
    {"btn_Yes", CallWith<&LobbyScene::OnPressMessageBoxButton>},
    {"btn_No", CallWith<&LobbyScene::OnPressMessageBoxButton>},
    {"m_ibMessageOK", CallWith<&LobbyScene::OnPressMessageBoxButton>},
};

}  // namespace

// ---------------------------------------------------------------------------------------- Lifecycle

bool BuildLobbyScene(mg::Scene& scene)
{
    if (!mg::LoadLayout(scene, LobbyScene::LAYOUT))
        return false;
    mg::GameObject* root = scene.FindIncludingInactive(LobbyScene::OBJECT_NAME);
    mg::GameObject* pivot = scene.FindIncludingInactive(LobbyTankView::OBJECT_NAME);
    if (!root || !pivot) {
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

void LobbyScene::Bind()
{
    LobbyBinder binder(GetScene());
    binder.Bind(m_menuTop, "m_menuTop");
    m_BackButton.Bind(binder);
    m_TopBar.Bind(binder);
    m_MessageBox.Bind(binder);
    m_Options.Bind(binder);
    m_Workshop.Bind(binder);
    m_Garage.Bind(binder);
    m_Mercenary.Bind(binder);
    m_Upgrade.Bind(binder);
    m_Supply.Bind(binder);
    m_Store.Bind(binder);
    m_Battle.Bind(binder);
    m_Recovery.Bind(binder);
    m_Ranking.Bind(binder);
}

void LobbyScene::ConnectButtons()
{
    LobbyBinder binder(GetScene());
    for (const ButtonRoute& route : kButtonRoutes) {
        mg::Ref<mg::Button> button;
        binder.Bind(button, route.strName);
        if (button)
            button->AddOnClick([this, handler = route.handler](mg::GameObject& pressed) { handler(*this, pressed); });
    }
}

void LobbyScene::Start()
{
    Bind();
    ConnectButtons();

    DataManager& data = DataManager::Instance();
    const mg::Device* device = mg::Registry::Current().Find<mg::Device>();
    const LobbyAccountLoad load = LobbyAccountLoad::Run(data, device ? device->Identifier() : std::string());
    m_nStartNoticeText = load.m_nNoticeText;

    InitGraphicsOption();
    m_tStaminaUsedTime = GetAccount().m_tStaminaUsedTime;
    m_Sounds.LoadMusic();
    SoundManager::Instance().PlayAudioClipBGM(m_Sounds.m_acBGM, LobbySounds::MUSIC_VOLUME);
    LoadSound();
    data.m_nGameState = GameState::LOBBY;
    SetLobbyStatus(LOBBY_STATUS::e_TOPMENU);
    InitVariable();
    InitGoogleAddModADS();

    if (m_nStartNoticeText != 0) {
        m_MessageBox.m_strMessage = GetLobbyText(m_nStartNoticeText);
        SetMessageBox(true, MessageBoxType::e_OK, m_MessageBox.m_strMessage, MESSAGE_TYPE::e_None);
    }
}

void LobbyScene::Update()
{
    UpdateTopBackButton();
    UpdateNotify();
    UpdateOption();
    UpdateMessageBox();
    UpdateAccountInfo();
    UpdateCampaignUI();
    UpdateRecover();
    UpdateRandomItemBoxEffect();
    UpdateNetwork();
    UpdateAdMobReward();
    UpdateAdMobInter();
    UpdateADSMessage();
}

void LobbyScene::SaveFileAddMode()
{
    if (LobbyAccountLoad::SaveFileAddMode(GetAccount()))
        DataManager::Instance().SaveAccount();
}

void LobbyScene::LoadSound() { m_Sounds.LoadSound(); }

void LobbyScene::InitVariable()
{
    m_Recovery.HideLabels();
    m_Ranking.Hide();
    m_objUpgragdeCam = GetScene().FindIncludingInactive(LobbyTankView::OBJECT_NAME);
    LoadTank(0);
    InitAttendance();
    InitMessageBox();
    InitOptionMenu();
    InitNotify();
    InitRandomBoxItem();
    InitTodayTopRank();
    InitMercenary();
}

float LobbyScene::DeltaTime() const
{
    const mg::Time* time = mg::Registry::Current().Find<mg::Time>();
    return time ? time->DeltaTime() : 0.0f;
}

void LobbyScene::PlayClip(const AudioClipPtr& clip) { SoundManager::Instance().PlayAudioClip(clip, false); }

LobbyTankView* LobbyScene::GetTankView() const
{
    return m_objUpgragdeCam ? m_objUpgragdeCam->GetComponent<LobbyTankView>() : nullptr;
}

// -------------------------------------------------------------------------------------------- Shell

void LobbyScene::SetLobbyStatus(LOBBY_STATUS eStatus)
{
    m_eLobbyStatus = eStatus;
    lobby::SetShown(m_menuTop, false);
    m_Garage.Hide();
    m_Mercenary.Hide();
    m_Upgrade.Hide();
    m_Supply.Hide();
    m_Store.Hide();
    m_Battle.Hide();
    m_Workshop.Hide();
    m_BackButton.Reset(true);

    switch (eStatus) {
    case LOBBY_STATUS::e_TOPMENU:
        lobby::SetShown(m_menuTop, true);
        m_BackButton.Reset(false);
        break;
    case LOBBY_STATUS::e_GARAGE:
        m_Garage.Open(m_Workshop);
        break;
    case LOBBY_STATUS::e_MERCENARY:
        m_Mercenary.Open(m_Workshop);
        break;
    case LOBBY_STATUS::e_UPGRADE:
        m_Upgrade.Open(m_Workshop);
        break;
    case LOBBY_STATUS::e_SUPPLY:
        m_Supply.Open(m_Workshop);
        break;
    case LOBBY_STATUS::e_STORE:
        m_Store.Open();
        break;
    case LOBBY_STATUS::e_BATTLE:
        m_Battle.Open();
        SetCampaignUI();
        DataManager::Instance().m_nBattleMode = BattleMode::CAMPAIGN;
        SetSelectWorld();
        break;
    }
    if (eStatus != LOBBY_STATUS::e_TOPMENU)
        PlayClip(m_Sounds.m_acUI_TopBtn);
}

std::string LobbyScene::GetThousandCommaText(int64_t nNumber) { return DataManager::GetThousandCommaText(nNumber); }

void LobbyScene::UpdateTopBackButton()
{
    if (m_eLobbyStatus != LOBBY_STATUS::e_TOPMENU)
        m_BackButton.UpdateTopBackButton(DeltaTime());
}

void LobbyScene::UpdateAccountInfo() { m_TopBar.UpdateAccountInfo(GetAccount()); }

void LobbyScene::OnPressTopMenuButton()
{
    if (m_eLobbyStatus == LOBBY_STATUS::e_TOPMENU)
        return;
    if (m_eLobbyStatus == LOBBY_STATUS::e_GARAGE || m_eLobbyStatus == LOBBY_STATUS::e_MERCENARY)
        LoadTank(0);
    if (m_eLobbyStatus == LOBBY_STATUS::e_UPGRADE)
        if (LobbyTankView* view = GetTankView())
            view->InitUpgradeCam();
    SetLobbyStatus(LOBBY_STATUS::e_TOPMENU);
    PlayClip(m_Sounds.m_acUI_TopMenu);
}
