#pragma once
// The sound effects: lobby interface, battle cues and jingles, and the tanks.
#include "tools/soundgen/synth/Signal.h"

namespace soundgen {

// Interface
Clip UiTopButton();
Clip UiSubButton();
Clip UiTab();
Clip UiOption();
Clip UiMessageError();
Clip UiTopMenu();
Clip UiGarage();
Clip UiUpgrade();
Clip UiConsume();
Clip UiBoxOpen();
Clip UiCampaign();

// Battle cues
Clip IngameZoom();
Clip IngameWarning();
Clip IngameDanger();
Clip ResultWin();
Clip ResultDefeat();

// Tanks. The engine and track loops are 2 s and repeat seamlessly.
Clip TankCannon();
Clip TankCannonHeavy();
Clip TankMgShot();
Clip TankMgBurst();
Clip TankShellImpact();
Clip TankExplosion();
Clip TankRicochet();
Clip TankReload();
Clip TankEngineIdle();
Clip TankEngineMove();
Clip TankTracks();

}  // namespace soundgen
