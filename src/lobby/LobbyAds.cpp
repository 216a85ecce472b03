// The lobby's rewarded-video and interstitial flows.
#include "lobby/LobbyScene.h"

void LobbyScene::InitGoogleAddModADS() {}

void LobbyScene::UpdateAdMobReward() {}

void LobbyScene::UpdateAdMobInter() {}

void LobbyScene::UpdateADSMessage() {}
