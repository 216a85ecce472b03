/*
 * Runs one base: an enemy base feeds a counted stock of tanks into the scene over time, the other
 * side places its allies at start. Awake resolves the services, the pods and the side, on which
 * Start and Update then branch. SpawnEnemyTanks fills the stock per type and resets the counters
 * in PlayData, SpawnEnemy draws from that stock, and UpdateWave refills it on request. The list of
 * spawned objects gives the number still alive, which holds back further spawns.
 */
#include "battle/Spawner.h"

#include "battle/BattleLog.h"
#include "battle/SpawnTables.h"
#include "core/ContentNames.h"
#include "core/DataManager.h"
#include "core/TankData.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

#include <algorithm>

void Spawner::Configure(const mg::Properties& props)
{
    SpawnOnStart = props.Bool("spawnOnStart", SpawnOnStart);
    Object = props.Strings("objects");
    MaxSpawn = props.Int("maxSpawn", MaxSpawn);
    Offset = props.Vec3("offset", Offset);
    m_bEnemy = props.Bool("enemy", m_bEnemy);
    m_PodNames = props.Strings("spawnPods");
}

void Spawner::Awake()
{
    m_Time = Require<mg::Time>();
    m_Random = Require<mg::Random>();
    m_Templates = Require<mg::Templates>();
    m_Data = &DataManager::Instance();
    m_Log = &BattleLog::Of(GetScene());
    // The whole layout exists before any Awake: the pods are found once.
    for (const std::string& name : m_PodNames)
        if (mg::Transform* pod = GetTransform().Find(name))
            m_objSpawnPod.emplace_back(&pod->Owner());
    if (Owner().CompareTag(ContentNames::TAG_ENEMY_BASE))
        m_bEnemy = true;
    else if (Owner().CompareTag(ContentNames::TAG_PLAYER_BASE))
        m_bEnemy = false;
    // Checked after the tag has settled the side, since each side has its own rules.
    CheckLayout(m_objSpawnPod.size());
}

bool Spawner::CheckLayout(size_t nPods) const
{
    // Builds the report and returns false, so a check can report and leave in one statement; the
    // first fault found ends the checks.
    const auto fault = [&](const auto&... what) {
        mg::ReportDataError(mg::Str(GetScene().Name(), ": base \"", Owner().Name(), "\" ", what...));
        return false;
    };
    if (nPods != m_PodNames.size())
        return fault("misses some of its spawn pods (", nPods, " of ", m_PodNames.size(), " found)");
    if (m_bEnemy && Object.size() < size_t(ENEMY_TYPES))
        return fault("has ", Object.size(), " enemy templates; the missions address ", ENEMY_TYPES);
    if (m_bEnemy && nPods == 0)
        return fault("has no spawn pods");
    if (!m_bEnemy && nPods < size_t(ContentNames::MERCENARY_SLOTS))
        return fault("has ", nPods, " mercenary pods; the team has ", ContentNames::MERCENARY_SLOTS, " slots");
    return true;
}

void Spawner::Start()
{
    m_nTankList = int(Object.size());
    // One count per template, so a type number indexes both lists. SpawnEnemyTanks copies into
    // this list without growing it, so it must have its size first.
    m_nTankListCount.assign(Object.size(), 0);
    if (m_bEnemy) {
        SpawnEnemyTanks();
        // The first composition is this one: a wave request left from before the battle would
        // otherwise recompose it after the first enemy and let one more in.
        if (m_Data)
            m_Data->GetPlayData().m_bWaveStart = false;
    }
    if (SpawnOnStart && !m_bEnemy)
        Spawn();
}

void Spawner::Update()
{
    if (m_bEnemy && m_Time) {
        m_fEnemySpawnTime += m_Time->DeltaTime();
        // The timer starts at the interval, so the first update with any time elapsed brings an
        // enemy; a frame time of 0 adds nothing and brings none.
        if (m_fEnemySpawnTime > SPAWN_INTERVAL) {
            // Reset before Spawn, because SpawnEnemy may set the timer back to the interval to try
            // again; a reset afterwards would turn that retry into a full wait.
            m_fEnemySpawnTime = 0;
            Spawn();
        }
    }
    UpdateWave();
}

// Replaces the stock and the counters but leaves spwnedList alone, so survivors of an earlier wave
// still take up room under MaxSpawn.
void Spawner::SpawnEnemyTanks()
{
    if (!m_Data || !m_Random)
        return;
    PlayData& play = m_Data->GetPlayData();
    play.SetTotalEnemySpawnCount(0);
    m_nTotalSpawnCount = 0;
    std::fill(m_nTankListCount.begin(), m_nTankListCount.end(), 0);
    const SpawnComposition c = ComposeBattle(m_Data->m_nBattleMode, play.m_nStage, play.m_nWave, *m_Random);
    // Types past the templates bring nobody; the layout check refuses such an enemy base.
    const size_t n = std::min(m_nTankListCount.size(), c.counts.size());
    std::copy_n(c.counts.begin(), n, m_nTankListCount.begin());
    if (c.maxSpawn)
        MaxSpawn = *c.maxSpawn;
    // Summed from the counts actually copied, so the total matches what can be drawn: 2, 0 and 3
    // give 5.
    for (int count : m_nTankListCount)
        m_nTotalSpawnCount += count;
    play.SetTotalEnemySpawnCount(m_nTotalSpawnCount);
    play.SetEnemySpawnCount(0);
    play.SetEnemyDestructCount(0);
}

// Refreshes ObjectsNumber, so Spawn calls it before the limit is tested; an object marked
// destroyed counts as gone even while its reference still resolves.
void Spawner::ObjectExistCheck()
{
    // Dropped, not kept: an endless battle must not grow the list with every enemy it ever made.
    std::erase_if(spwnedList, [](const mg::Ref<mg::GameObject>& o) { return !o || o->IsDestroyed(); });
    ObjectsNumber = int(spwnedList.size());
}

bool Spawner::Idle() const { return m_Log && m_Log->m_bSpawnersIdle; }

void Spawner::Spawn()
{
    ObjectExistCheck();
    if (Idle())
        return;
    if (m_bEnemy)
        SpawnEnemy();
    else
        SpawnMercenaries();
}

void Spawner::SpawnEnemy()
{
    PlayData& play = m_Data->GetPlayData();
    // Two limits apply, those alive now and those brought in since the last refill. With MaxSpawn
    // 3 and a total of 10, a fourth waits until one is gone and an eleventh does not come.
    if (ObjectsNumber >= MaxSpawn || play.GetEnemySpawnCount() >= m_nTotalSpawnCount || Object.empty() ||
        m_objSpawnPod.empty())
        return;
    // The draw is over types, not over the tanks left, so it can land on a type that has run out.
    const int type = m_Random->Range(0, m_nTankList);
    if (m_nTankListCount[size_t(type)] <= 0) {
        m_fEnemySpawnTime = SPAWN_INTERVAL;  // drawn again next frame
        return;
    }
    --m_nTankListCount[size_t(type)];
    const mg::GameObject* pod = m_objSpawnPod[size_t(m_Random->Range(0, int(m_objSpawnPod.size())))].Get();
    mg::GameObject* enemy = pod ? GetScene().Instantiate(Object[size_t(type)]) : nullptr;
    if (!enemy)
        return;
    enemy->GetTransform().SetPosition(pod->GetTransform().Position());
    spwnedList.emplace_back(enemy);
    play.AddEnemySpawnCount();
}

void Spawner::SpawnMercenaries()
{
    const auto& slots = m_Data->GetAccount().m_nMercenarySlot;
    const size_t n = std::min(slots.size(), m_objSpawnPod.size());
    for (size_t i = 0; i < n; ++i) {
        const int id = slots[i];
        // Slot and pod share an index, so an empty slot leaves its pod unused: slots 5, 0, 7 fill
        // pods 0 and 2.
        if (id <= 0)
            continue;
        const auto model = m_Data->GetTankData().GetModel(id);
        const mg::GameObject* pod = m_objSpawnPod[i].Get();
        if (!model || !pod) {
            mg::LogWarn(GetScene().Name(), ": mercenary slot ", i, " holds tank ", id,
                        ", which the catalogue does not know; no tank for it");
            continue;
        }
        const std::string path = ContentNames::FriendTemplatePath(*model);
        const mg::ObjectTemplate* tmpl = m_Templates->Load(path);  // a missing one logs once
        mg::GameObject* ally = tmpl ? GetScene().Instantiate(*tmpl) : nullptr;
        if (!ally)
            continue;
        ally->GetTransform().SetPosition(pod->GetTransform().Position());
        // Allies also take the pod's facing; enemies are given only its position.
        ally->GetTransform().SetRotation(pod->GetTransform().Rotation());
    }
}

void Spawner::UpdateWave()
{
    if (!m_bEnemy || !m_Data)
        return;
    PlayData& play = m_Data->GetPlayData();
    if (!play.m_bWaveStart)
        return;
    // Lowered so that one request refills the stock once; left raised, it would reset the counters
    // on every update.
    play.m_bWaveStart = false;
    SpawnEnemyTanks();
}
