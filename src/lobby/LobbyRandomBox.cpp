// Random boxes: items, pieces and mercenaries with their opening effects.
#include "lobby/LobbyScene.h"

void LobbyScene::InitRandomBoxItem() {}

void LobbyScene::UpdateRandomItemBoxEffect() {}
