/*
 * Checks the layout of each world listed in WORLD_NAMES: where its spawn points sit, whether paths
 * join them on the navigation mesh, and whether the cached mesh is dropped once the layout
 * changes. Each test builds its own World, which instantiates the layout into a private scene and
 * looks up the objects the checks need, so a wall added by one test can't reach another. A failed
 * lookup leaves a null pointer or an empty list, so the tests assert on the pointers before they
 * use them.
 */
#include "tests/tools/contentgen/ContentFixture.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/TerrainCollider.h"
#include "core/ContentNames.h"
#include "battle/content/WorldNavigation.h"

#include <glm/geometric.hpp>

using namespace mg;
using namespace mg::content;

namespace {

// The pointers refer to objects found in scene and don't own them, so they must not be used after
// this World is gone.
struct World {
    Scene scene;
    GameObject* spawn = nullptr;
    GameObject* enemyBase = nullptr;
    GameObject* playerBase = nullptr;
    std::vector<GameObject*> pods, mercs;

    explicit World(std::string_view name) : scene(std::string(name))
    {
        // A constructor has no result to return, so a layout that fails to load leaves spawn null
        // and the ASSERT_NE on it in each test reports the failure.
        if (!scene.Instantiate(ContentNames::WorldLayoutPath(name)))
            return;
        spawn = scene.Find(ContentNames::PLAYER_SPAWN);
        enemyBase = scene.FindWithTag(ContentNames::TAG_ENEMY_BASE);
        playerBase = scene.FindWithTag(ContentNames::TAG_PLAYER_BASE);
        // rfind with position 0 can match only at the start, so this is a prefix test:
        // "SpawnPod_1" counts, "OldSpawnPod_1" doesn't.
        if (enemyBase)
            for (Transform* c : enemyBase->GetTransform().Children())
                if (c->Owner().Name().rfind("SpawnPod_", 0) == 0)
                    pods.push_back(&c->Owner());
        // Kept in the order of Children(), not sorted, because the slot order check depends on it.
        if (playerBase)
            for (Transform* c : playerBase->GetTransform().Children())
                if (c->Owner().Name().rfind("MercenarySpawn_", 0) == 0)
                    mercs.push_back(&c->Owner());
    }
    // Gives -1000 when there is no terrain or no height at the point, so the 0.3 tolerance in the
    // ground check fails there.
    float Ground(const glm::vec3& p) const
    {
        const TerrainCollider* t = scene.FindObjectOfType<TerrainCollider>();
        return t ? t->HeightAt(p.x, p.z).value_or(-1000.0f) : -1000.0f;
    }
};

// ContentTest is already a fixture, so the parameter comes from WithParamInterface; TestWithParam
// would bring in a second Test base.
class WorldsTest : public ContentTest, public ::testing::WithParamInterface<std::string_view> {};

}  // namespace

TEST_P(WorldsTest, HasItsSpawnPointsOnTheGroundInsideTheBounds)
{
    World w(GetParam());
    ASSERT_NE(w.spawn, nullptr);
    ASSERT_NE(w.enemyBase, nullptr);
    ASSERT_NE(w.playerBase, nullptr);
    EXPECT_EQ(w.enemyBase->Name(), ContentNames::ENEMY_BASE);
    EXPECT_EQ(w.playerBase->Name(), ContentNames::PLAYER_BASE);
    EXPECT_GE(w.pods.size(), 1u);
    // An assertion, since the loop below indexes slots 0 to 3.
    ASSERT_EQ(w.mercs.size(), 4u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(w.mercs[size_t(i)]->Name(), ContentNames::MercenarySpawnName(i)) << "slot order";
    std::vector<GameObject*> points = {w.spawn};
    points.insert(points.end(), w.pods.begin(), w.pods.end());
    points.insert(points.end(), w.mercs.begin(), w.mercs.end());
    for (GameObject* p : points) {
        const glm::vec3 at = p->GetTransform().Position();
        EXPECT_NEAR(at.y, w.Ground(at), 0.3f) << p->Path();
        // The larger of the two distances makes the limit a square: x 90 with z -94 passes, x 96
        // with z 0 fails.
        EXPECT_LT(std::max(std::abs(at.x), std::abs(at.z)), 95.0f) << p->Path();
    }
    // Bounds close the field on all four sides.
    GameObject* bounds = w.scene.Find(ContentNames::BOUNDS);
    ASSERT_NE(bounds, nullptr);
    EXPECT_EQ(bounds->GetComponentsInChildren<BoxCollider>().size(), 4u);
    EXPECT_TRUE(m_Errors.empty()) << Errors();
}

TEST_P(WorldsTest, EveryEnemyPodCanBeReachedFromThePlayerSpawn)
{
    World w(GetParam());
    ASSERT_NE(w.spawn, nullptr);
    WorldNavigation* nav = w.scene.FindObjectOfType<WorldNavigation>();
    ASSERT_NE(nav, nullptr);
    ASSERT_TRUE(nav->EnsureLoaded());
    EXPECT_TRUE(nav->LoadedFromCache()) << "the cached mesh should match the world it was built from";
    const glm::vec3 from = w.spawn->GetTransform().Position();
    for (GameObject* pod : w.pods) {
        const glm::vec3 to = pod->GetTransform().Position();
        const auto path = nav->Mesh()->FindPath(from, to);
        ASSERT_TRUE(path.has_value()) << pod->Name();
        // Only the horizontal gap counts: an end 2 off in x and 2 off in z is about 2.83 away and
        // passes.
        EXPECT_LT(glm::length(glm::vec2(path->back().x - to.x, path->back().z - to.z)), 3.0f) << pod->Name();
    }
    for (GameObject* merc : w.mercs)
        EXPECT_TRUE(nav->Mesh()->FindPath(merc->GetTransform().Position(), from).has_value()) << merc->Name();
}

TEST_P(WorldsTest, AnEditedWorldBuildsAFreshNavigationMesh)
{
    World w(GetParam());
    ASSERT_NE(w.spawn, nullptr);
    // A new wall across the field: the cache no longer describes this world.
    GameObject& wall = w.scene.CreateObject("NewWall");
    // The wall must be in the scene before EnsureLoaded, which settles whether the cache is used.
    wall.GetTransform().SetPosition({0.0f, w.Ground({0, 0, 0}), 0.0f});
    wall.AddComponent<BoxCollider>().SetSize({60.0f, 4.0f, 2.0f});
    WorldNavigation* nav = w.scene.FindObjectOfType<WorldNavigation>();
    ASSERT_NE(nav, nullptr);
    ASSERT_TRUE(nav->EnsureLoaded());
    EXPECT_FALSE(nav->LoadedFromCache());
    // The new wall is on the mesh: the middle of it is no longer walkable ground.
    const auto onWall = nav->Mesh()->NearestPoint({0.0f, wall.GetTransform().Position().y, 0.0f}, {0.5f, 2.0f, 0.5f});
    // The search extent of 0.5 is less than half the wall's depth of 2, so ground beside the wall
    // can't answer the query.
    EXPECT_FALSE(onWall.has_value());
}

// The world's name becomes the test's suffix, where GoogleTest takes only letters, digits and
// underscores and wants no duplicates.
INSTANTIATE_TEST_SUITE_P(AllWorlds, WorldsTest, ::testing::ValuesIn(ContentNames::WORLD_NAMES),
                         [](const auto& info) { return std::string(info.param); });
