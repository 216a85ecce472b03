#include "lobby/LobbyRanking.h"

#include "lobby/LobbyBinder.h"
#include "lobby/LobbyWidgets.h"

namespace {

const LobbyField<LobbyRanking> kFields[] = {
    {&LobbyRanking::m_objWaiting, "m_objWaiting"},
    {&LobbyRanking::m_objRagistration, "m_objRagistration"},
};

}  // namespace

void LobbyRanking::Bind(LobbyBinder& binder) { binder.Bind(*this, kFields); }

void LobbyRanking::Init()
{
    lobby::SetShown(m_objWaiting, false);
    lobby::SetShown(m_objRagistration, false);
}
