/*
 * Turns a written battle request into a running battle. Parsing fills a BattleSpec, which
 * BattleLaunch carries through its phases: it waits for the title and pending loads, writes the
 * choice into the shared DataManager and loads the world, sets the game state to PLAY once that
 * world is active, and on a later call looks for the player's tank. BattleLaunchSystem drives one
 * launch from the frame loop and drops it when it finishes or fails. The choice reaches the new
 * scene through DataManager, so it has to be written before the load is asked for.
 */
#include "battle/BattleStart.h"

#include "battle/BattleLog.h"
#include "battle/Tank.h"
#include "battle/TankController.h"
#include "core/ContentNames.h"
#include "core/DataManager.h"
#include "core/TankData.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Transform.h"
#include "startup/Loading.h"
#include "startup/TitleScene.h"

#include <algorithm>
#include <charconv>

namespace {

// The number must fill the whole text: "12x" fails at ptr == end although 12 was read, and leading
// spaces or a plus sign are not taken. `out` may already have changed when the range test fails,
// so it means nothing unless the result is true.
bool Whole(std::string_view text, int min, int max, int& out)
{
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && ptr == end && out >= min && out <= max;
}

// "campaign:S" or "wave:M:W".
bool ParseMode(std::string_view word, BattleSpec& spec, std::string& error)
{
    if (word.starts_with("campaign:")) {
        spec.m_nBattleMode = BattleMode::CAMPAIGN;
        // 9 is the length of "campaign:"; with nothing after the colon the text is empty, which
        // Whole refuses.
        if (Whole(word.substr(9), 0, 80, spec.m_nStage))
            return true;
        error = mg::Str("'", word, "': the mission is a whole number from 0 to 80");
        return false;
    }
    if (word.starts_with("wave:")) {
        spec.m_nBattleMode = BattleMode::ULTIMATE;
        const std::string_view rest = word.substr(5);
        // For "wave:2:15" the rest is "2:15" and the colon sits at 1, giving map 2 and wave 15. A
        // further colon stays in the wave's text and makes that number fail.
        const size_t colon = rest.find(':');
        if (colon != std::string_view::npos && Whole(rest.substr(0, colon), 0, 3, spec.m_nBattle) &&
            Whole(rest.substr(colon + 1), 1, 1000000, spec.m_nWave))
            return true;
        error = mg::Str("'", word, "': expects wave:MAP:WAVE, a map from 0 to 3 and a wave from 1");
        return false;
    }
    error = mg::Str("'", word, "' is neither campaign:S nor wave:M:W");
    return false;
}

bool ParseItems(std::string_view list, BattleSpec& spec, std::string& error)
{
    while (true) {
        // Without a comma, npos makes substr take all that is left, which is the last item. "3,7"
        // gives 3 and then 7; an empty entry, as in "3,", is refused.
        const size_t comma = list.find(',');
        int item = 0;
        if (!Whole(list.substr(0, comma), 0, PlayerTank::MAX_INVENTORY_ITEMS - 1, item)) {
            error = mg::Str("items: '", list.substr(0, comma), "' is not an item from 0 to ",
                            PlayerTank::MAX_INVENTORY_ITEMS - 1);
            return false;
        }
        // Repeats are kept here and collapse in Open, which sets one flag per item.
        spec.m_Items.push_back(item);
        if (comma == std::string_view::npos)
            return true;
        list = list.substr(comma + 1);
    }
}

}  // namespace

bool ParseBattleSpec(const std::vector<std::string>& words, BattleSpec& spec, std::string& error)
{
    // Starting from the defaults keeps an earlier parse from showing through. After a failure the
    // spec may be partly filled.
    spec = BattleSpec{};
    if (words.empty()) {
        error = "expects campaign:S or wave:M:W";
        return false;
    }
    if (!ParseMode(words[0], spec, error))
        return false;
    // Options come in any order: a later "spawners=" replaces an earlier one, while a second
    // "items=" adds to the list.
    for (size_t i = 1; i < words.size(); ++i) {
        const std::string_view word = words[i];
        if (word.starts_with("items=")) {
            if (!ParseItems(word.substr(6), spec, error))
                return false;
        } else if (word == "spawners=off" || word == "spawners=on") {
            spec.m_bSpawnersIdle = word == "spawners=off";
        } else {
            error = mg::Str("'", word, "' is neither items=I,J,.. nor spawners=off");
            return false;
        }
    }
    return true;
}

bool ParseBattleSpec(std::string_view text, BattleSpec& spec, std::string& error)
{
    std::vector<std::string> words;
    // Runs of spaces count as one separator. The min turns "no more spaces" into the end of the
    // text, so the last word is cut correctly and the next search finds nothing and ends the loop.
    for (size_t i = text.find_first_not_of(' '); i != std::string_view::npos; i = text.find_first_not_of(' ', i)) {
        const size_t end = std::min(text.find(' ', i), text.size());
        words.emplace_back(text.substr(i, end - i));
        i = end;
    }
    return ParseBattleSpec(words, spec, error);
}

Tank* MakeBattleTank(mg::Scene& scene, const std::string& path, const glm::vec3& at, const glm::quat& facing,
                     std::string& error)
{
    const mg::ObjectTemplate* tmpl = mg::Registry::Current().Get<mg::Templates>().Load(path);
    mg::GameObject* obj = tmpl ? scene.Instantiate(*tmpl) : nullptr;
    if (!obj) {
        error = mg::Str("no tank template \"", path, "\"");
        return nullptr;
    }
    obj->GetTransform().SetPosition(at);
    obj->GetTransform().SetRotation(facing);
    Tank* tank = obj->GetComponent<Tank>();
    // The object is already in the scene at this point, so it is destroyed again before the null
    // pointer goes back.
    if (!tank) {
        scene.Destroy(*obj);
        error = mg::Str("\"", path, "\" makes no tank");
    }
    return tank;
}

// Call it again for as long as it returns Wait. A phase that succeeds moves on and yields, so two
// phases never run in one call. A failure leaves the phase as it was, so another call would try
// the same step again; after Done it keeps answering Done.
mg::Step BattleLaunch::Advance(std::string& error)
{
    mg::SceneManager& scenes = mg::Registry::Current().Get<mg::SceneManager>();
    switch (m_ePhase) {
    case Phase::Waiting:
        if (scenes.HasPendingLoad())
            return mg::Step::Wait;
        // Only an active scene with a TitleScene whose account is not ready holds the launch back;
        // with no title, or no active scene, it goes on.
        if (const mg::Scene* active = scenes.ActiveScene())
            if (const TitleScene* title = active->FindObjectOfType<TitleScene>(); title && !title->AccountReady())
                return mg::Step::Wait;
        if (!Open(error))
            return mg::Step::Fail;
        m_ePhase = Phase::Opening;
        return mg::Step::Wait;
    case Phase::Opening:
        // Open only asks for the load, so both tests must pass before the active scene is taken to
        // be the new world; otherwise Play could be handed the scene being left.
        if (scenes.HasPendingLoad() || scenes.ActiveSceneName() != m_strWorld)
            return mg::Step::Wait;
        if (!Play(*scenes.ActiveScene(), error))
            return mg::Step::Fail;
        m_ePhase = Phase::Placing;
        return mg::Step::Wait;
    case Phase::Placing:
        // The player's controller makes the tank as the scene starts; it has started by now.
        if (!TookPlayer(*scenes.ActiveScene(), error))
            return mg::Step::Fail;
        m_ePhase = Phase::Done;
        return mg::Step::Done;
    case Phase::Done: break;
    }
    return mg::Step::Done;
}

bool BattleLaunch::Open(std::string& error)
{
    DataManager& dm = DataManager::Instance();
    PlayData& play = dm.GetPlayData();
    dm.m_nBattleMode = m_Spec.m_nBattleMode;
    // A new battle's statistics, as the lobby's start button leaves them.
    play.m_nScore = play.m_nKills = play.m_nHit = play.m_nShoot = play.m_nGolds = play.m_nGems = 0;
    // Campaign battles stay at wave 1; the wave mode overwrites this below.
    play.m_nWave = 1;
    // Only the selection fields of the chosen mode are written; those of the other mode keep what
    // they held.
    if (m_Spec.m_nBattleMode == BattleMode::CAMPAIGN) {
        play.m_nStage = m_Spec.m_nStage;
    } else {
        play.m_nBattle = m_Spec.m_nBattle;
        play.m_nWave = m_Spec.m_nWave;
    }
    // Cleared first, so that only the requested items count as taken in. The indexes were held to
    // 0..MAX_INVENTORY_ITEMS - 1 by ParseItems, and a spec filled by hand must keep to that range
    // too.
    play.m_bUsedInvenItem.fill(false);
    for (int item : m_Spec.m_Items)
        play.m_bUsedInvenItem[static_cast<size_t>(item)] = true;
    // Comes after the writes above, because the world is chosen from the mode and PlayData.
    m_strWorld = Loading::BattleSceneOf(dm.m_nBattleMode, play);
    mg::SceneManager& scenes = mg::Registry::Current().Get<mg::SceneManager>();
    if (!scenes.Has(m_strWorld) || !scenes.LoadScene(m_strWorld)) {
        error = mg::Str("no battle world \"", m_strWorld, "\" in this program");
        return false;
    }
    return true;
}

bool BattleLaunch::Play(mg::Scene& scene, std::string& error)
{
    // The spawn point and the tank's catalogue entry are both checked before the state turns to
    // PLAY, so a failure here leaves the game state alone.
    if (!scene.Find(ContentNames::PLAYER_SPAWN)) {
        error = mg::Str(m_strWorld, " has no \"", ContentNames::PLAYER_SPAWN, "\"");
        return false;
    }
    DataManager& dm = DataManager::Instance();
    const Account& account = dm.GetAccount();
    const int id = account.GetPlayer(account.m_nSelectTankSlot).GetID();
    if (!dm.GetTankData().GetModel(id)) {
        error = mg::Str("the driven tank slot ", account.m_nSelectTankSlot, " holds tank ", id,
                        ", which the catalogue does not know");
        return false;
    }
    BattleLog::Of(scene).m_bSpawnersIdle = m_Spec.m_bSpawnersIdle;
    dm.m_nGameState = GameState::PLAY;
    return true;
}

bool BattleLaunch::TookPlayer(mg::Scene& scene, std::string& error)
{
    const TankController* controller = scene.FindObjectOfType<TankController>();
    // No controller, a controller without an object and an object without a Tank all end as null
    // and fail alike.
    Tank* tank = controller && controller->m_objTank ? controller->m_objTank->GetComponent<Tank>() : nullptr;
    if (!tank) {
        error = mg::Str(m_strWorld, "'s player controller made no tank");
        return false;
    }
    BattleLog::Of(scene).Add(*tank);
    return true;
}

void BattleLaunchSystem::Run(mg::FramePhase)
{
    if (!m_Launch)
        return;
    std::string error;
    const mg::Step step = m_Launch->Advance(error);
    if (step == mg::Step::Wait)
        return;
    if (step == mg::Step::Fail)
        mg::ReportDataError(mg::Str("--battle: ", error));
    // Done and Fail both end here; the empty optional makes later frames return at once, so a
    // failed launch is reported once and not retried.
    m_Launch.reset();
}
