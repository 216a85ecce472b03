#include "battle/TankHUD.h"

#include "core/DataManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"

namespace {
constexpr const char* GAME_MENU = "GameMenu";
}

void TankHUD::Awake() { m_Input = Require<mg::Input>(); }

void TankHUD::Start() { DataManager::Instance().m_nGameState = GameState::PLAY; }

void TankHUD::ShowMenu(bool active)
{
    if (mg::Transform* menu = GetTransform().Find(GAME_MENU))
        menu->Owner().SetActive(false);
    if (m_Input)
        m_Input->SetMouseLook(!active);
}
