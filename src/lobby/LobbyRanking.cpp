/*
 * Binds the ranking's spinner and registration panel and hides both together, which InitVariable
 * does at every lobby start, whatever the layout had showing.
 */
#include "lobby/LobbyRanking.h"

#include "lobby/LobbyBinder.h"
#include "lobby/LobbyScene.h"
#include "lobby/LobbyWidgets.h"

void LobbyRanking::Bind(LobbyBinder& binder)
{
    binder.Bind(m_objWaiting, "m_objWaiting");
    binder.Bind(m_objRagistration, "m_objRagistration");
}

void LobbyRanking::Hide()
{
    lobby::SetShown(m_objWaiting, false);
    lobby::SetShown(m_objRagistration, false);
}

void LobbyScene::InitTodayTopRank() {}

void LobbyScene::UpdateNetwork() {}
