#pragma once
// A base of the battle field. The enemy base ("EnemyBase") holds the current mission's or wave's
// enemies and brings them in one at a time, every 5 seconds at most, while fewer than `MaxSpawn` of
// its own are alive and the total is still ahead; a new wave's composition comes when the HUD raises
// PlayData's wave request. The player base ("PlayerBase") brings the account's mercenaries in at its
// start, slot i at pod i. Its side comes from its tag, else the "enemy" setting.
// Settings: "spawnOnStart" (true), "objects" (template paths, enemy types 0..7), "maxSpawn" (3),
// "offset" ([0, 0.1, 0]), "enemy" (false), "spawnPods" (names of its spawn points below it).
// A base that lacks templates or pods the battle addresses is a data error naming scene and base.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <glm/vec3.hpp>

#include <string>
#include <vector>

namespace mg {
class GameObject;
class Random;
class Templates;
class Time;
}  // namespace mg
class BattleLog;
class DataManager;

class Spawner : public mg::Component {
public:
    static constexpr float SPAWN_INTERVAL = 5;
    static constexpr int ENEMY_TYPES = 8;  // the composition tables' types

    void Configure(const mg::Properties& props) override;
    void Awake() override;
    void Start() override;
    void Update() override;

    void SpawnEnemyTanks();
    void Spawn();
    void ObjectExistCheck();
    void UpdateWave();

    bool SpawnOnStart = true;
    std::vector<std::string> Object;  // template paths by enemy type
    int m_nTankList = 0;
    std::vector<int> m_nTankListCount;
    int MaxSpawn = 3;
    glm::vec3 Offset{0, 0.1f, 0};
    std::vector<mg::Ref<mg::GameObject>> spwnedList;  // the live ones; the dead are dropped as counted
    int ObjectsNumber = 0;
    int m_nTotalSpawnCount = 0;
    bool m_bEnemy = false;
    float m_fEnemySpawnTime = SPAWN_INTERVAL;
    std::vector<mg::Ref<mg::GameObject>> m_objSpawnPod;

private:
    bool CheckLayout(size_t nPods) const;
    void SpawnEnemy();
    void SpawnMercenaries();
    bool Idle() const;

    std::vector<std::string> m_PodNames;
    mg::Time* m_Time = nullptr;
    mg::Random* m_Random = nullptr;
    mg::Templates* m_Templates = nullptr;
    DataManager* m_Data = nullptr;
    BattleLog* m_Log = nullptr;
};

// An empty marker component.
class ObjectSpawner : public mg::Component {};
