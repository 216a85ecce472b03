/*
 * Replaces the tank on show: the old object is hidden and destroyed, then the new one is made from
 * its template and kept in m_objTank.
 */
#include "lobby/LobbyTankModel.h"

#include "core/Account.h"
#include "core/ContentNames.h"
#include "core/TankData.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"

void LobbyTankModel::LoadTank(int32_t nID, const Account& account, const TankData& tanks, mg::Scene& scene)
{
    if (mg::GameObject* old = m_objTank.Get()) {
        // Hidden at once: it is only freed at the end of the frame, and two tanks must never show.
        old->SetActive(false);
        scene.Destroy(*old);
    }
    // Cleared before the new model is tried, so the failure return below leaves no reference to
    // the destroyed tank.
    m_objTank.Reset();
    if (nID == 0) {
        int32_t nSlot = account.m_nSelectTankSlot;
        if (nSlot < 0 || nSlot >= PlayerTank::MAX_TANK) {
            if (!m_bReportedSlot)
                mg::LogWarn("lobby: driven slot ", nSlot, " is out of range; showing slot 0");
            m_bReportedSlot = true;
            nSlot = 0;
        }
        nID = account.m_Player[static_cast<size_t>(nSlot)].m_nID;
    }
    const auto strModel = tanks.GetModel(nID);
    mg::GameObject* tank =
        strModel && !strModel->empty() ? scene.Instantiate(ContentNames::LobbyTemplatePath(*strModel)) : nullptr;
    if (!tank) {
        // insert() reports true only when nID is new to the set, so reloading the same tank does
        // not log its missing model again.
        if (m_Reported.insert(nID).second)
            mg::LogError("lobby: no lobby model for tank ", nID, strModel ? " (\"" + *strModel + "\")" : std::string());
        return;
    }
    m_objTank = tank;
}
