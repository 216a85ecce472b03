#include "lobby/LobbyBattleMenu.h"

#include "core/Account.h"
#include "core/DataManager.h"
#include "lobby/LobbyBinder.h"
#include "lobby/LobbyContext.h"
#include "lobby/LobbyTabs.h"
#include "lobby/LobbyText.h"
#include "platform/ui/Label.h"
#include "platform/ui/Toggle.h"

namespace {

constexpr int32_t TEXT_ITEM_DROP = 1035;

const LobbyField<LobbyBattleMenu> kFields[] = {
    {&LobbyBattleMenu::m_objBattleCampaignTab, "m_objBattleCampaignTab"},
    {&LobbyBattleMenu::m_objBattleStartTab, "m_objBattleStartTab"},
    {&LobbyBattleMenu::m_objBattleRankTab, "m_objBattleRankTab"},
    {&LobbyBattleMenu::m_ibBattleCampaignTab, "ib_BattleCampaign"},
    {&LobbyBattleMenu::m_ibBattleStartTab, "ib_BattleStart"},
    {&LobbyBattleMenu::m_ibBattleRankTab, "ib_BattleRank"},
    {&LobbyBattleMenu::m_tgItemDrop, "m_tgItemDrop"},
    {&LobbyBattleMenu::m_tgItemDropCamp, "m_tgItemDropCamp"},
    {&LobbyBattleMenu::m_lbItemDrop, "m_lbItemDrop"},
    {&LobbyBattleMenu::m_lbItemDropCamp, "m_lbItemDropCamp"},
};

const LobbyTab<LobbyBattleMenu> kTabs[] = {
    {&LobbyBattleMenu::m_objBattleCampaignTab, &LobbyBattleMenu::m_ibBattleCampaignTab},
    {&LobbyBattleMenu::m_objBattleStartTab, &LobbyBattleMenu::m_ibBattleStartTab},
    {&LobbyBattleMenu::m_objBattleRankTab, &LobbyBattleMenu::m_ibBattleRankTab},
};

constexpr LobbyRoute kRoutes[] = {
    LobbyPress<&LobbyBattleMenu::OnPressBattleButton>("btn_BattleButton", "m_menuTop"),
};

}  // namespace

void LobbyBattleMenu::Bind(LobbyBinder& binder) { binder.Bind(*this, kFields); }

std::span<const LobbyRoute> LobbyBattleMenu::Routes() const { return kRoutes; }

void LobbyBattleMenu::Open()
{
    OpenLobbyTab(*this, kTabs, 0);
    Context().GetData().m_nBattleMode = BattleMode::CAMPAIGN;
    SetSelectWorld();
}

void LobbyBattleMenu::OnPressBattleButton() { EnterMenu(); }

void LobbyBattleMenu::SetSelectWorld()
{
    for (const mg::Ref<mg::Toggle>& toggle : {m_tgItemDrop, m_tgItemDropCamp})
        if (toggle)
            toggle->SetIsOn(Context().GetAccount().m_bADItemDrop2X, false);
    SetSelectWorldLabels();
}

void LobbyBattleMenu::SetSelectWorldLabels()
{
    const std::string caption = GetLobbyText(TEXT_ITEM_DROP);
    lobby::SetText(m_lbItemDrop, caption);
    lobby::SetText(m_lbItemDropCamp, caption);
}
