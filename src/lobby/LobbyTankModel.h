#pragma once
// The tank model shown behind the lobby's menus: one at a time, made from its lobby template
// (ContentNames::LobbyTemplatePath) with the placement the template carries.
#include "platform/engine/Ref.h"

#include <cstdint>
#include <set>

class Account;
class TankData;

namespace mg {
class GameObject;
class Scene;
}  // namespace mg

struct LobbyTankModel {
    // Replaces the model with tank nID's; 0 means the driven tank (slot 0 when the selected slot is
    // out of range). A tank without a model leaves none.
    void LoadTank(int32_t nID, const Account& account, const TankData& tanks, mg::Scene& scene);

    mg::Ref<mg::GameObject> m_objTank;

private:
    std::set<int32_t> m_Reported;  // tanks whose missing model was already logged
    bool m_bReportedSlot = false;
};
