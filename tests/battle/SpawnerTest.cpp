// The two bases of every world: their layouts, the timer's pace, the mercenaries by slot and the
// layouts the battle refuses.
#include "battle/Spawner.h"
#include "core/ContentNames.h"
#include "core/DataManager.h"
#include "core/TankData.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "tests/battle/BattleTestEnv.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace battletest {
namespace {

// Gives null both when the object is missing and when it has no Spawner, so callers have a single
// pointer to check.
Spawner* BaseOf(mg::Scene& scene, std::string_view name)
{
    mg::GameObject* base = scene.Find(name);
    return base ? base->GetComponent<Spawner>() : nullptr;
}

// Leaves out tagged objects that are destroyed or inactive in the hierarchy, so a tank on its way
// out is not taken for an arrival. Each comparison adds 0 or 1 to the count.
size_t LiveWithTag(mg::Scene& scene, std::string_view tag)
{
    size_t n = 0;
    for (const mg::GameObject* o : scene.Tagged(tag))
        n += !o->IsDestroyed() && o->ActiveInHierarchy();
    return n;
}

TEST(Spawner, EveryWorldHasAnEnemyBaseAndAPlayerBase)
{
    BattleTestEnv env;
    ASSERT_TRUE(env.m_bBuilt);
    for (std::string_view world : ContentNames::WORLD_NAMES) {
        SCOPED_TRACE(std::string(world));
        env.Enter(std::string(world));
        const Spawner* enemy = BaseOf(env.Scene(), ContentNames::ENEMY_BASE);
        const Spawner* player = BaseOf(env.Scene(), ContentNames::PLAYER_BASE);
        ASSERT_TRUE(enemy && player);
        EXPECT_TRUE(enemy->m_bEnemy);
        EXPECT_EQ(enemy->m_nTankList, ContentNames::ENEMY_TYPE_COUNT);
        // Ties the order of the list to the type numbers: a list shifted by one entry would pass
        // the length check above and fail here.
        EXPECT_EQ(enemy->Object[7], ContentNames::EnemyTemplatePath(7));
        EXPECT_EQ(enemy->m_objSpawnPod.size(), 5u);
        EXPECT_FALSE(player->m_bEnemy);
        ASSERT_EQ(player->m_objSpawnPod.size(), size_t(ContentNames::MERCENARY_SLOTS));
        EXPECT_EQ(player->m_objSpawnPod[3]->Name(), ContentNames::MercenarySpawnName(3));
    }
    // A refused base sets the exit code to 2, as the cut layouts below show, so 0 here means that
    // no world's own layout was refused.
    EXPECT_EQ(env.m_Game.GetApp().ExitCode(), 0);
    EXPECT_TRUE(env.m_Problems.empty()) << env.m_Problems.front();
}

// World_01's layout with one base's list cut to `keep` entries.
std::string CutLayout(const std::string& base, const char* list, size_t keep)
{
    // If the layout cannot be read, the empty object stands in for it: the loop finds no objects,
    // nothing is cut, and the caller's check for a refusal fails instead of the parser.
    const auto text = mg::Registry::Current().Get<mg::Resources>().LoadText(ContentNames::WorldLayoutPath("World_01"));
    nlohmann::ordered_json layout = nlohmann::ordered_json::parse(text.value_or("{}"));
    // Entries from index keep onwards are erased, so a keep of 7 leaves 0 to 6. The list must hold
    // at least keep entries, or the erased range would start past its end.
    for (auto& object : layout["objects"])
        if (object["name"] == base)
            for (auto& component : object["components"])
                if (component["type"] == "Spawner")
                    component[list].erase(component[list].begin() + long(keep), component[list].end());
    return layout.dump();
}

TEST(Spawner, ABaseShortOfTemplatesOrPodsIsRefusedAtLoad)
{
    const struct {
        const char* base;
        const char* list;
        size_t keep;
        const char* says;
    } cases[] = {{"EnemyBase", "objects", 7, "has 7 enemy templates"},
                 {"PlayerBase", "spawnPods", 3, "has 3 mercenary pods"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.base);
        // Each case gets its own game, because the exit code and failure message belong to the
        // application and the first refusal could otherwise pass for the second.
        BattleTestEnv env;
        ASSERT_TRUE(env.m_bBuilt);
        // The cut layout comes from World_01 but is built into World_02. The expected message
        // names World_02, so it must report the scene the base stands in, not the layout's origin.
        env.Enter("World_02");
        std::string error;
        const auto layout = mg::ObjectTemplate::Parse(CutLayout(k.base, k.list, k.keep), "cut", error);
        ASSERT_TRUE(layout) << error;
        // No frame runs between this call and the checks, so the refusal has to happen while the
        // objects are being built.
        layout->Build(env.Scene(), nullptr);
        const mg::Application& app = env.m_Game.GetApp();
        EXPECT_EQ(app.ExitCode(), 2);
        EXPECT_NE(app.FailureMessage().find(mg::Str("World_02: base \"", k.base, "\" ", k.says)), std::string::npos)
            << app.FailureMessage();
    }
}

TEST(Spawner, NobodyArrivesWhileTimeStands)
{
    BattleTestEnv env;
    ASSERT_TRUE(env.m_bBuilt);
    ASSERT_TRUE(env.Do("battle campaign:0")) << env.Error();
    mg::Time& time = mg::Registry::Current().Get<mg::Time>();
    time.SetTimeScale(0);
    // Frames go on running at a time scale of 0, so this shows that the spawn timer follows scaled
    // time and not the number of frames.
    env.Frames(60 * 12);
    EXPECT_EQ(LiveWithTag(env.Scene(), ContentNames::TAG_ENEMY), 0u);
    EXPECT_EQ(env.Data().GetPlayData().GetEnemySpawnCount(), 0);
    // The same battle then brings its first enemy within 60 frames, which proves that the zeros
    // above came from the stopped clock and not from a base that makes nobody.
    time.SetTimeScale(1);
    env.Frames(60);
    EXPECT_EQ(LiveWithTag(env.Scene(), ContentNames::TAG_ENEMY), 1u);
}

// A fresh process's wave request is set; the battle's own composition must stand. Every type of a
// drawn wave has enemies, so the first frame brings one.
TEST(Spawner, TheFirstFramesEnemyCountsInAProcesssFirstBattle)
{
    BattleTestEnv env;
    ASSERT_TRUE(env.m_bBuilt);
    // The test means something only if the request is still set before the battle starts, so that
    // starting state is checked first.
    ASSERT_TRUE(env.Data().GetPlayData().m_bWaveStart);
    ASSERT_TRUE(env.Do("battle wave:1:40")) << env.Error();
    env.Frames(2);
    // The tank in the scene and the counter are compared separately: if the composition were reset
    // after the spawn, one enemy could be standing while the count read 0.
    EXPECT_EQ(LiveWithTag(env.Scene(), ContentNames::TAG_ENEMY), 1u);
    EXPECT_EQ(env.Data().GetPlayData().GetEnemySpawnCount(), 1);
    EXPECT_FALSE(env.Data().GetPlayData().m_bWaveStart);
}

// An endless battle makes enemies without end; the base keeps only the live ones.
TEST(Spawner, TheLiveListStaysAsLongAsTheMostAlive)
{
    BattleTestEnv env;
    ASSERT_TRUE(env.m_bBuilt);
    ASSERT_TRUE(env.Do("battle wave:0:99")) << env.Error();
    Spawner* base = BaseOf(env.Scene(), ContentNames::ENEMY_BASE);
    ASSERT_NE(base, nullptr);
    for (int i = 0; i < 40; ++i) {
        // Filling the timer by hand spares the wait for a whole interval in each of the 40 rounds.
        base->m_fEnemySpawnTime = Spawner::SPAWN_INTERVAL;  // the next frame brings one
        env.Frames(2);
        ASSERT_TRUE(env.Do("kill Enemy")) << env.Error();
    }
    env.Frames(1);
    // The last kill gets a frame to take effect, and the check is then called directly, so the
    // list is measured just after a sweep, whenever the base last made its own.
    base->ObjectExistCheck();
    const PlayData& play = env.Data().GetPlayData();
    EXPECT_EQ(play.m_nEnemyDestructCount, 40);
    // Each enemy made is either destroyed or still alive: with 40 destroyed and one alive, the
    // spawn count has to be 41.
    EXPECT_EQ(play.m_nEnemySpawnCount, 40 + base->ObjectsNumber);
    EXPECT_EQ(base->spwnedList.size(), size_t(base->ObjectsNumber));
    EXPECT_LE(base->ObjectsNumber, 2);
}

TEST(Spawner, MercenariesTakeThePodsOfTheirSlots)
{
    BattleTestEnv env;
    ASSERT_TRUE(env.m_bBuilt);
    // The slots are written only after these frames, since an account loaded later could replace
    // them.
    ASSERT_TRUE(env.Do("frames 2")) << env.Error();  // the title's account load
    // Slot 1 empty, slot 3 a tank the catalogue lacks, slot 4 negative: no tanks for them.
    env.Data().GetAccount().m_nMercenarySlot = {1002, 0, 99999, -3};
    ASSERT_TRUE(env.Do("battle wave:2:1 spawners=on")) << env.Error();
    mg::Scene& scene = env.Scene();
    const auto friends = scene.FindGameObjectsWithTag(ContentNames::TAG_FRIEND);
    // Four slots must give exactly one friend, the one from index 0; the check also guards the
    // friends[0] reads that follow.
    ASSERT_EQ(friends.size(), 1u);
    EXPECT_EQ(friends[0]->Name(), ContentNames::FriendRootName("Thistle"));
    const mg::Transform& pod = scene.Find(ContentNames::MercenarySpawnName(0))->GetTransform();
    EXPECT_NEAR(glm::distance(friends[0]->GetTransform().Position(), pod.Position()), 0.0f, 0.5f);
    // Only the unknown tank may be reported; the empty and negative slots are passed over without
    // a warning. The message counts slots from 0, so 99999, the third entry, is in slot 2.
    ASSERT_EQ(env.m_Problems.size(), 1u);
    EXPECT_NE(env.m_Problems[0].find("slot 2 holds tank 99999"), std::string::npos) << env.m_Problems[0];
}

}  // namespace
}  // namespace battletest
