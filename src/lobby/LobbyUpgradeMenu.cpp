#include "lobby/LobbyUpgradeMenu.h"

#include "lobby/LobbyContext.h"
#include "lobby/LobbyTankView.h"
#include "lobby/LobbyWorkshop.h"

namespace {

constexpr LobbyRoute kRoutes[] = {
    LobbyPress<&LobbyUpgradeMenu::OnPressUpgradeButton>("btn_UpgradeButton", "m_menuTop"),
};

}  // namespace

std::span<const LobbyRoute> LobbyUpgradeMenu::Routes() const { return kRoutes; }

void LobbyUpgradeMenu::Open() { Context().Workshop().Show(true, true, LobbyWorkshop::INFO_PANEL::e_Upgrade); }

void LobbyUpgradeMenu::Leave()
{
    if (LobbyTankView* view = Context().GetTankView())
        view->InitUpgradeCam();
}

void LobbyUpgradeMenu::OnPressUpgradeButton()
{
    if (!EnterMenu())
        return;
    // The viewer frames the cannon first.
    if (LobbyTankView* view = Context().GetTankView()) {
        view->InitUpgradeCam();
        view->m_nSelectPartsIndex = 0;
    }
}
