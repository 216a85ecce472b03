#pragma once
// Drives a tank without a player: every enemy, every mercenary, and the player's own tank while its
// auto-control is on. Without a target it patrols between random ground points; with one it moves to
// random points around the target, aims at it with a random offset and fires in random bursts while
// it has a clear line of fire and is aimed. It moves through a navigation agent of its own (made from
// `Navigator` at start): the agent finds the way, the tank follows its heading.
//
// Settings: "patrolDurationMax" (20), "patrolDistance" (100), "stopDistance" (2), "firingDurationMax"
// (5), "firingDelay" (10), "fireDistance" (20), "firingSpread" (500), "switchWeaponChance" (49),
// "navigator" (the agent's template path), "targetTag" (list, ["Enemy"]).
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace mg {
class GameObject;
class NavMeshAgent;
class PhysicsWorld;
class Random;
class Time;
}  // namespace mg
class Tank;

class TankAI : public mg::Component {
public:
    // Tank starts first, so the agent gets the tank's initialised speed.
    int UpdateOrder() const override { return 1; }

    void Configure(const mg::Properties& props) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    // Off, the tank stops at once (its agent too) and keeps its plan and timers for when it is back on.
    void OnEnable() override;
    void OnDisable() override;

    // Whether the tank has a clear shot at its current target from here: the first thing a ray from
    // just before the target back along the line meets is this tank, within firing range.
    bool HasLineOfFire() const;

    mg::Ref<Tank> tank;
    mg::Ref<mg::GameObject> currentTarget;
    mg::Ref<mg::NavMeshAgent> navigator;
    float aiTime = 0;     // seconds left of the current plan
    int aiMoveState = 0;  // 0: a new plan is chosen this frame; 1: the plan is followed
    float aiFireDelay = 0;
    float aiFireTime = 0;
    int PatrolDurationMax = 20;
    int PatrolDistance = 100;
    float StopDistance = 2;
    float FiringDurationMax = 5;
    float FiringDelay = 10;
    float FireDistance = 20;
    int FiringSpread = 500;  // thousandths of a unit
    float SwitchWeaponChance = 49;
    std::string Navigator;
    std::vector<std::string> TargetTag{"Enemy"};
    glm::vec3 positionAround{0};
    glm::vec3 aimAround{0};

private:
    void FindNewTarget();
    // The ground straight below `position`, or `position` itself over nothing.
    glm::vec3 DetectGround(const glm::vec3& position) const;
    void UpdatePatrol(float d3);
    void UpdateAttack(float d3);
    bool HasLineOfFire(const glm::vec3& target, const glm::vec3& dir, float d2) const;
    void UpdateFiring();
    // The agent heads for `positionAround` (snapped onto the mesh) and the tank follows it; false when
    // nothing walkable is near, which ends the plan.
    bool Steer();
    // The agent back under the tank when it has run more than a unit ahead.
    void KeepAgentClose();

    mg::Time* m_Time = nullptr;
    mg::Random* m_Random = nullptr;
    mg::PhysicsWorld* m_Physics = nullptr;
};
