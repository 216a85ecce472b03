#include "battle/GameManager.h"

#include "battle/TankController.h"
#include "battle/TankHUD.h"
#include "core/DataManager.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"

#include <utility>

void GameManager::Awake()
{
    m_Time = Require<mg::Time>();
    m_Input = Require<mg::Input>();
    m_Game = Require<TankGame>();
    m_Data = &DataManager::Instance();
}

void GameManager::Start()
{
    if (!m_Time || !m_Game)
        return;
    m_Time->SetTimeScale(1);
    m_Time->SetTargetFrameRate(BATTLE_FRAME_RATE);
    m_Game->TankGameManager = this;
    TankControl = GetScene().FindObjectOfType<TankController>();
    HUD = GetScene().FindObjectOfType<TankHUD>();
    m_Game->PlayerScore = 0;
}

Tank* GameManager::TargetTank() const { return TankControl ? TankControl->TargetTank.Get() : nullptr; }

void GameManager::Update()
{
    if (!TankControl || !HUD)
        return;
    if (!TargetTank()) {
        m_bMenuFreedMouse |= m_Input && m_Input->MouseLook();
        m_bPausedForMouse |= m_bMenuFreedMouse && HUD->m_bPause;
        HUD->ShowMenu(true);
    } else if (m_bMenuFreedMouse) {
        // The controller finds its tank a few frames after the start. A pause meanwhile was the
        // player letting go of the cursor (Escape, focus): taking it now would hide it from the
        // next click, so it stays free until a click on no widget takes it back.
        m_bMenuFreedMouse = false;
        if (std::exchange(m_bPausedForMouse, false))
            m_Input->SetMouseLook(true, false);
        else
            HUD->ShowMenu(false);
    }
}

void GameManager::NewGame()
{
    if (m_Game)
        m_Game->PlayerScore = 0;
}

void GameManager::GameOver() { m_Data->m_nGameState = GameState::GAMEOVER; }

void GameManager::Pause()
{
    if (m_Input)
        m_Input->SetMouseLook(false);
    if (m_Time)
        m_Time->SetTimeScale(0);
    if (HUD)
        HUD->ShowMenu(true);
}
