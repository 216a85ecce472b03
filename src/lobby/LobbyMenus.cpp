// The lobby's menus, in the order the frame updates them, the start sets them up and they are bound.
// A new menu is its own files and one line here.
#include "lobby/LobbyAttendance.h"
#include "lobby/LobbyBattleMenu.h"
#include "lobby/LobbyCaptions.h"
#include "lobby/LobbyGarageMenu.h"
#include "lobby/LobbyMercenaryMenu.h"
#include "lobby/LobbyOptionMenu.h"
#include "lobby/LobbyRanking.h"
#include "lobby/LobbyRecovery.h"
#include "lobby/LobbyScene.h"
#include "lobby/LobbyStoreMenu.h"
#include "lobby/LobbySupplyMenu.h"
#include "lobby/LobbyTopMenu.h"
#include "lobby/LobbyUpgradeMenu.h"

void LobbyScene::AddMenus()
{
    Add(m_BackButton);
    Add<LobbyOptionMenu>();
    Add(m_MessageBox);
    Add(m_TopBar);
    Add<LobbyTopMenu>();
    Add<LobbyGarageMenu>();
    Add<LobbyMercenaryMenu>();
    Add<LobbyUpgradeMenu>();
    Add<LobbySupplyMenu>();
    Add<LobbyStoreMenu>();
    Add<LobbyBattleMenu>();
    Add<LobbyRecovery>();
    // After the clocks: a box video restarts its clock before the box opens.
    Add(m_RandomBox);
    Add<LobbyAttendance>();
    Add<LobbyRanking>();
    Add(m_Workshop);
    Add<LobbyCaptions>();
    // Last, in the start and in the frame: the videos set up once everything is in place, and a
    // granted reward applied after every other step of its frame.
    Add(m_Ads);
}
