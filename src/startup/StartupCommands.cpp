/*
 * Turns one automation command into battle settings and a scene change. The handler is called
 * again for as long as it answers Wait. Its first call checks the arguments, writes mode, number
 * and progress into the shared DataManager and asks for the scene; later calls only watch whether
 * that load is still pending.
 */
#include "startup/StartupCommands.h"

#include "core/DataManager.h"
#include "platform/automation/CommandTable.h"
#include "platform/engine/Log.h"
#include "platform/engine/Registry.h"
#include "platform/engine/SceneManager.h"

#include <cmath>

namespace {

mg::Step StartLoading(mg::CommandCall& c)
{
    mg::SceneManager& scenes = mg::Registry::Current().Get<mg::SceneManager>();
    if (c.frames > 1)  // asked for in the first frame; it opens at that frame's end
        return scenes.HasPendingLoad() ? mg::Step::Wait : mg::Step::Done;
    double number = 0, progress = 0;
    // PROGRESS is read only when a third argument exists, so it stays 0 otherwise.
    if (!c.ArgCount(2, 3) || !c.Number(1, number) || (c.args.size() == 3 && !c.Number(2, progress)))
        return mg::Step::Fail;
    const std::string& mode = c.args[0];
    if (mode != "campaign" && mode != "wave") {
        c.error = mg::Str("'", mode, "' is neither campaign nor wave");
        return mg::Step::Fail;
    }
    // The range test is negated so that a NaN progress fails too, and the 1e6 bound keeps the cast
    // to int32_t below within range.
    if (number != std::trunc(number) || std::abs(number) > 1e6 || !(progress >= 0 && progress <= 1)) {
        c.error = "N must be a whole number and PROGRESS a value from 0 to 1";
        return mg::Step::Fail;
    }
    DataManager& dm = DataManager::Instance();
    PlayData& play = dm.GetPlayData();
    dm.m_nBattleMode = mode == "campaign" ? BattleMode::CAMPAIGN : BattleMode::ULTIMATE;
    (mode == "campaign" ? play.m_nStage : play.m_nBattle) = static_cast<int32_t>(number);
    play.m_fLoading = static_cast<float>(progress);
    if (!scenes.LoadScene("Loading")) {
        c.error = "this program has no \"Loading\" scene";
        return mg::Step::Fail;
    }
    return mg::Step::Wait;
}

}  // namespace

void RegisterStartupCommands(mg::CommandTable& table)
{
    table.Register("start-loading", "start-loading campaign|wave N [PROGRESS]", StartLoading);
}
