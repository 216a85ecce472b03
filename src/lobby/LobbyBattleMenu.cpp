/*
 * Shows the battle menu and fills in its double-drop toggles. A press of the battle button goes to
 * SetLobbyStatus, which hides the menus, calls Open and then SetSelectWorld, so the tabs stand on
 * the campaign before the toggles are set from the account. The captions can also be set alone,
 * through SetSelectWorldLabels. Bind has to run before any of this.
 */
#include "lobby/LobbyBattleMenu.h"

#include "core/Account.h"
#include "core/DataManager.h"
#include "lobby/LobbyBinder.h"
#include "lobby/LobbyScene.h"
#include "lobby/LobbyText.h"
#include "lobby/LobbyWidgets.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Toggle.h"

namespace {
constexpr int32_t TEXT_ITEM_DROP = 1035;
}

void LobbyBattleMenu::Bind(LobbyBinder& binder)
{
    binder.Bind(m_menuBattle, "m_menuBattle");
    binder.Bind(m_objBattleCampaignTab, "m_objBattleCampaignTab");
    binder.Bind(m_objBattleStartTab, "m_objBattleStartTab");
    binder.Bind(m_objBattleRankTab, "m_objBattleRankTab");
    binder.Bind(m_ibBattleCampaignTab, "ib_BattleCampaign");
    binder.Bind(m_ibBattleStartTab, "ib_BattleStart");
    binder.Bind(m_ibBattleRankTab, "ib_BattleRank");
    binder.Bind(m_tgItemDrop, "m_tgItemDrop");
    binder.Bind(m_tgItemDropCamp, "m_tgItemDropCamp");
    binder.Bind(m_lbItemDrop, "m_lbItemDrop");
    binder.Bind(m_lbItemDropCamp, "m_lbItemDropCamp");
}

void LobbyBattleMenu::Hide() { lobby::SetShown(m_menuBattle, false); }

void LobbyBattleMenu::Open()
{
    lobby::SetShown(m_menuBattle, true);
    lobby::SetShown(m_objBattleCampaignTab, true);
    lobby::SetShown(m_objBattleStartTab, false);
    lobby::SetShown(m_objBattleRankTab, false);
    // The button of the tab on show is disabled and the other two are enabled, so panels and
    // buttons must change together.
    lobby::SetEnabled(m_ibBattleCampaignTab, false);
    lobby::SetEnabled(m_ibBattleStartTab, true);
    lobby::SetEnabled(m_ibBattleRankTab, true);
}

void LobbyBattleMenu::SetSelectWorld(const Account& account)
{
    // Both toggles show the same account flag, so the campaign and start tabs agree.
    for (const mg::Ref<mg::Toggle>& toggle : {m_tgItemDrop, m_tgItemDropCamp})
        if (toggle)
            toggle->SetIsOn(account.m_bADItemDrop2X, false);
    SetSelectWorldLabels();
}

void LobbyBattleMenu::SetSelectWorldLabels()
{
    const std::string caption = GetLobbyText(TEXT_ITEM_DROP);
    lobby::SetText(m_lbItemDrop, caption);
    lobby::SetText(m_lbItemDropCamp, caption);
}

// ------------------------------------------------------------------------------ LobbyScene

void LobbyScene::OnPressBattleButton()
{
    // Going through SetLobbyStatus again would throw the player back to the campaign tab and
    // repeat the sound.
    if (m_eLobbyStatus == LOBBY_STATUS::e_BATTLE)
        return;
    SetLobbyStatus(LOBBY_STATUS::e_BATTLE);
}

void LobbyScene::SetSelectWorld() { m_Battle.SetSelectWorld(GetAccount()); }

void LobbyScene::SetSelectWorldLabels() { m_Battle.SetSelectWorldLabels(); }

void LobbyScene::SetCampaignUI() {}

void LobbyScene::UpdateCampaignUI() {}
