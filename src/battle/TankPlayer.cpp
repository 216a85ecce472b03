/*
 * Reads the name and ownership flag from the settings and, once awake, finds the Tank on its own
 * object.
 */
#include "battle/TankPlayer.h"

#include "battle/Tank.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"

void TankPlayer::Configure(const mg::Properties& props)
{
    Name = props.String("name", Name);
    IsMine = props.Bool("isMine", IsMine);
}

void TankPlayer::Awake() { tank = Owner().GetComponent<Tank>(); }
