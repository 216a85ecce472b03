#pragma once
// Starting a battle straight from a script or the command line, as the lobby's start button and the
// loading scene would: "campaign:S" (mission 0..80) or "wave:M:W" (map 0..3, wave W from 1), then
// optionally "items=I,J,.." (the consumables taken in, 0..99) and "spawners=off". The battle mode,
// PlayData reset for a new battle with only those consumables, the game state PLAY, the loading
// scene's world for the selection; the player's controller there makes the driven slot's tank.
#include "platform/automation/CommandTable.h"
#include "platform/engine/Application.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mg {
class GameObject;
class Scene;
}  // namespace mg
class Tank;

struct BattleSpec {
    int m_nBattleMode = 0;
    int m_nStage = 0;   // campaign mission
    int m_nBattle = 0;  // wave-mode map
    int m_nWave = 1;
    std::vector<int> m_Items;
    bool m_bSpawnersIdle = false;
};

// The words of a battle spec; false with `error` naming the word it cannot take.
bool ParseBattleSpec(const std::vector<std::string>& words, BattleSpec& spec, std::string& error);
bool ParseBattleSpec(std::string_view text, BattleSpec& spec, std::string& error);

// A tank from its battle template at a pose, its actor started in the next frame; null with `error`
// when the template is missing or makes no tank.
Tank* MakeBattleTank(mg::Scene& scene, const std::string& path, const glm::vec3& at, const glm::quat& facing,
                     std::string& error);

// One start, run a frame at a time: waits for the title's account load (or a pending scene load),
// opens the world, and is done one frame later, once the controller's tank has started.
class BattleLaunch {
public:
    explicit BattleLaunch(BattleSpec spec) : m_Spec(std::move(spec)) {}
    // Wait while under way; Fail with `error` when the world or the player's tank cannot be made.
    mg::Step Advance(std::string& error);

private:
    bool Open(std::string& error);
    // The world is open: the battle is on, and the player's controller makes the tank.
    bool Play(mg::Scene& scene, std::string& error);
    bool TookPlayer(mg::Scene& scene, std::string& error);

    enum class Phase { Waiting, Opening, Placing, Done };
    BattleSpec m_Spec;
    Phase m_ePhase = Phase::Waiting;
    std::string m_strWorld;
};

// The command line's battle (--battle): started once, after the title's account load, in the early
// update beside the script. A world or tank that cannot be made is a data error (exit status 2).
class BattleLaunchSystem : public mg::FrameSystem {
public:
    explicit BattleLaunchSystem(BattleSpec spec) : m_Launch(std::move(spec)) {}
    void Run(mg::FramePhase phase) override;

private:
    std::optional<BattleLaunch> m_Launch;
};
