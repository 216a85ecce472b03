#pragma once
// The workshop scripts' fixture: whole plays through the game program (tests/lobby/GameScripts.h) on
// the workshop's own device.
#include "tests/lobby/GameScripts.h"

namespace workshoptest {

namespace fs = std::filesystem;
using nlohmann::json;
using Money = lobbytest::Report;

struct WorkshopScripts : lobbytest::GameScripts {
    WorkshopScripts() { strDevice = "workshop-device"; }
};

}  // namespace workshoptest
