/*
 * Listens for the tank's "OnDead" message and raises the game's player score if the kill belongs
 * to the player.
 */
#include "battle/TankIsDead.h"

#include "battle/Tank.h"
#include "battle/TankGame.h"
#include "core/ContentNames.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"

void TankIsDead::Configure(const mg::Properties& props) { ScorePlus = props.Int("scorePlus", ScorePlus); }

void TankIsDead::Awake()
{
    m_Game = Require<TankGame>();
    OnMessage("OnDead", [this](const std::any&) { OnDead(); });
}

void TankIsDead::OnDead()
{
    const Tank* tank = Owner().GetComponent<Tank>();
    if (!tank || !m_Game || !m_Game->TankGameManager)
        return;
    const Tank* player = m_Game->TankGameManager->TargetTank();
    // The last hitter is compared by address with the player's object, so the pointer is not
    // followed here.
    if (!player || tank->LatestHit != &player->Owner() || !Owner().CompareTag(ContentNames::TAG_ENEMY))
        return;
    m_Game->PlayerScore += ScorePlus;
}
