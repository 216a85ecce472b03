/*
 * Builds navigation meshes from small made-up worlds and checks paths, the cache file and the
 * agents that walk on them. AddGround and AddBox append triangles to a NavGeometry, and Arena
 * combines them into a floor with a wall and a separate island. The NavMesh tests query a mesh
 * directly, while the NavAgents fixture gives one to a NavSystem and steps it at 60 frames a
 * second. InsideWall and the expected path lengths repeat Arena's measurements, so they have to
 * change together with it.
 */
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Scene.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavSystem.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <glm/geometric.hpp>

using namespace mg;

namespace {

// Up-facing quads of `cell` metres over [x0, x1] x [z0, z1] at height y.
void AddGround(NavGeometry& g, float x0, float z0, float x1, float z1, float y, float cell = 1.0f)
{
    // Rounded, not cut off, so that a quotient just under a whole number doesn't lose a row of
    // quads.
    const int nx = int(std::round((x1 - x0) / cell)), nz = int(std::round((z1 - z0) / cell));
    std::vector<glm::vec3> p;
    std::vector<uint32_t> idx;
    for (int r = 0; r <= nz; ++r)
        for (int c = 0; c <= nx; ++c)
            p.emplace_back(x0 + c * cell, y, z0 + r * cell);
    for (int r = 0; r < nz; ++r)
        for (int c = 0; c < nx; ++c) {
            // A row has nx + 1 points, one more than its quads. For a 20 m floor with 1 m cells
            // that is 21, so the point one row further in z is i00 + 21.
            const uint32_t i00 = r * (nx + 1) + c, i10 = i00 + 1, i01 = i00 + nx + 1, i11 = i01 + 1;
            // The order matters: i00, i01, i11 steps along +z and then +x, and the cross product
            // of those edges points to +y. Swapping two of them would turn the floor face down.
            idx.insert(idx.end(), {i00, i01, i11, i00, i11, i10});
        }
    g.Append(p, idx);
}

// A closed box with its faces outward.
void AddBox(NavGeometry& g, const glm::vec3& lo, const glm::vec3& hi)
{
    std::vector<glm::vec3> p;
    // The bits of i choose the corner: 1 for x, 2 for y, 4 for z. Corner 6 is therefore low x,
    // high y, high z, and the index list below relies on this numbering.
    for (int i = 0; i < 8; ++i)
        p.emplace_back(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z);
    // Each face as two triangles, wound so cross(b - a, c - a) points out.
    const std::vector<uint32_t> idx = {2, 6, 7, 2, 7, 3,   // top
                                       0, 1, 5, 0, 5, 4,   // bottom
                                       0, 2, 3, 0, 3, 1,   // -z
                                       4, 5, 7, 4, 7, 6,   // +z
                                       0, 4, 6, 0, 6, 2,   // -x
                                       1, 3, 7, 1, 7, 5};  // +x
    g.Append(p, idx);
}

// A 20 x 20 m floor with a wall across the middle (x -1..1, z -6..6) and, apart, an island.
NavGeometry Arena(float wallX = 0)
{
    // wallX moves just the wall. The island starts at x = 30, 20 m beyond the floor's edge, so no
    // path can bridge the gap.
    NavGeometry g;
    AddGround(g, -10, -10, 10, 10, 0);
    AddBox(g, {wallX - 1, 0, -6}, {wallX + 1, 3, 6});
    AddGround(g, 30, -5, 40, 5, 0);
    return g;
}

NavBuildSettings Small()
{
    NavBuildSettings s;
    s.cellSize = 0.2f;
    s.cellHeight = 0.1f;
    // Paths keep this far from the wall, so they pass its ends at about z = 6.5 or -6.5 instead of
    // 6.
    s.agentRadius = 0.5f;
    s.tileSize = 32;  // several tiles, so paths cross tile edges
    return s;
}

float Length(const std::vector<glm::vec3>& path)
{
    float total = 0;
    // Starts at the second point, so an empty path or a single point has length 0.
    for (size_t i = 1; i < path.size(); ++i)
        total += glm::length(path[i] - path[i - 1]);
    return total;
}

// Height is ignored, and a point exactly on a face counts as outside. wallX must be the value that
// was given to Arena.
bool InsideWall(const glm::vec3& p, float wallX = 0) { return std::abs(p.x - wallX) < 1.0f && std::abs(p.z) < 6.0f; }

TEST(NavMesh, PathsGoAroundObstaclesAndNotToIslands)
{
    auto mesh = NavMesh::Build(Arena(), Small());
    ASSERT_TRUE(mesh);
    EXPECT_GT(mesh->TileCount(), 4);

    auto path = mesh->FindPath({-5, 0, 0}, {5, 0, 0});
    ASSERT_TRUE(path);
    // A path of two points would be a straight line through the wall; going round takes at least
    // one corner.
    ASSERT_GE(path->size(), 3u);
    EXPECT_LT(glm::length(path->front() - glm::vec3(-5, 0, 0)), 0.3f);
    EXPECT_LT(glm::length(path->back() - glm::vec3(5, 0, 0)), 0.3f);
    // Around an end of the wall, keeping the agent's radius from it.
    EXPECT_GT(Length(*path), 2 * std::sqrt(4.0f * 4.0f + 6.5f * 6.5f));
    // The lower bound above is twice the slanted way to the wall's end, 4 m across and 6.5 m
    // along, about 15.3 m. The 2 m past the wall's thickness bring the shortest way to about 17.3
    // m, so 20 leaves some slack but no real detour.
    EXPECT_LT(Length(*path), 20.0f);
    // Checks points along each segment, because two corners can both be clear of the wall while
    // the line between them cuts through it.
    for (size_t i = 1; i < path->size(); ++i)
        for (float f = 0; f <= 1; f += 0.05f)
            EXPECT_FALSE(InsideWall(glm::mix((*path)[i - 1], (*path)[i], f)));

    EXPECT_TRUE(mesh->NearestPoint({35, 0.5f, 0}));        // the island has a mesh of its own...
    EXPECT_FALSE(mesh->FindPath({-5, 0, 0}, {35, 0, 0}));  // ...that cannot be reached
    EXPECT_FALSE(mesh->FindPath({-5, 0, 0}, {0, 3, 0}));   // nor can the top of the wall
    EXPECT_FALSE(mesh->FindPath({-5, 0, 0}, {20, 0, 0}));  // off the mesh altogether

    Random random(7);
    for (int i = 0; i < 50; ++i) {
        const auto p = mesh->RandomPoint(random);
        ASSERT_TRUE(p);
        // The small search box means that a random point has to lie on the mesh itself, not merely
        // near it.
        const auto snapped = mesh->NearestPoint(*p, {0.1f, 0.5f, 0.1f});
        ASSERT_TRUE(snapped);
        EXPECT_LT(glm::length(*snapped - *p), 0.05f);
    }
}

TEST(NavMesh, BadInputIsRefused)
{
    NavGeometry g = Arena();
    // An index equal to the number of points is one past the last. The two indices after it
    // complete the triangle, so the bad index is what gets refused and not an odd count.
    g.indices.push_back(uint32_t(g.positions.size()));
    g.indices.push_back(0);
    g.indices.push_back(1);
    EXPECT_FALSE(NavMesh::Build(g, Small()));
    NavBuildSettings bad = Small();
    bad.agentMaxSlope = -1;
    EXPECT_FALSE(NavMesh::Build(Arena(), bad));
    NavGeometry wallsOnly;
    // The top is 0.5 m wide. Keeping an agent radius of 0.5 m from its edges leaves nowhere to
    // stand, so there is no mesh to return.
    AddBox(wallsOnly, {0, 0, 0}, {0.5f, 3, 0.5f});
    EXPECT_FALSE(NavMesh::Build(wallsOnly, Small()));
}

TEST(NavMesh, TheCacheIsReusedUntilTheWorldOrSettingsChange)
{
    mgtest::TempDir dir;
    const auto file = dir / "cache" / "arena.nav";
    // Starts as true, so the false expected below must have been written by LoadOrBuild.
    bool fromCache = true;
    auto built = NavMesh::LoadOrBuild(file, Arena(), Small(), &fromCache);
    ASSERT_TRUE(built);
    EXPECT_FALSE(fromCache);
    ASSERT_TRUE(std::filesystem::exists(file));

    auto cached = NavMesh::LoadOrBuild(file, Arena(), Small(), &fromCache);
    ASSERT_TRUE(cached);
    EXPECT_TRUE(fromCache);
    EXPECT_EQ(cached->PolygonCount(), built->PolygonCount());
    EXPECT_EQ(cached->InputHash(), built->InputHash());
    const auto a = built->FindPath({-5, 0, 0}, {5, 0, 0}), b = cached->FindPath({-5, 0, 0}, {5, 0, 0});
    ASSERT_TRUE(a && b);
    EXPECT_EQ(*a, *b);

    // The wall moved: a new mesh, and the file follows.
    auto moved = NavMesh::LoadOrBuild(file, Arena(4), Small(), &fromCache);
    ASSERT_TRUE(moved);
    EXPECT_FALSE(fromCache);
    // The goal moves from x = 5 to 8, since the wall now covers x 3..5 and the old goal would
    // touch it.
    const auto around = moved->FindPath({-5, 0, 0}, {8, 0, 0});
    ASSERT_TRUE(around);
    for (size_t i = 1; i < around->size(); ++i)
        EXPECT_FALSE(InsideWall(glm::mix((*around)[i - 1], (*around)[i], 0.5f), 4));
    EXPECT_TRUE(NavMesh::LoadOrBuild(file, Arena(4), Small(), &fromCache));
    EXPECT_TRUE(fromCache);

    NavBuildSettings wider = Small();
    // The geometry is unchanged here; a different setting alone has to make the cached file stale.
    wider.agentRadius = 0.8f;
    EXPECT_TRUE(NavMesh::LoadOrBuild(file, Arena(4), wider, &fromCache));
    EXPECT_FALSE(fromCache);

    // A damaged file is refused, then rebuilt over.
    {
        // Opening for both reading and writing changes one byte in place, while writing alone
        // would empty the file. The inner block closes the stream, so the change is on disk before
        // Load reads it.
        std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(200);
        f.put('\x5a');
    }
    EXPECT_FALSE(NavMesh::Load(file));
    EXPECT_TRUE(NavMesh::LoadOrBuild(file, Arena(4), wider, &fromCache));
    EXPECT_FALSE(fromCache);
    // The rebuilt file loads again, and the hash of the same world and settings matches the one
    // stored in it.
    EXPECT_TRUE(NavMesh::Load(file, NavMesh::HashInput(Arena(4), wider)));
    std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
    EXPECT_FALSE(NavMesh::Load(file));
}

struct NavAgents : ::testing::Test {
    Registry registry;
    ScopedRegistry scope{registry};
    NavSystem nav;
    std::unique_ptr<Scene> scene = std::make_unique<Scene>("Nav");

    NavAgents()
    {
        registry.Set<NavSystem>(&nav);
        nav.SetNavMesh(std::shared_ptr<NavMesh>(NavMesh::Build(Arena(), Small())));
    }
    // The scene goes first, so its agents end while the NavSystem and the registry still exist.
    ~NavAgents() override { scene.reset(); }

    NavMeshAgent& Agent(const glm::vec3& at)
    {
        GameObject& o = scene->CreateObject("Walker");
        // Placed before the component is added, so that the agent starts at this point. Tests set
        // a destination before the first Update.
        o.GetTransform().SetPosition(at);
        auto& agent = o.AddComponent<NavMeshAgent>();
        agent.SetSpeed(4);
        agent.SetRadius(0.5f);
        return agent;
    }

    // Runs frames until the agent arrives; false when it never does.
    bool Walk(NavMeshAgent& agent, int maxFrames = 900)
    {
        // 900 frames are 15 seconds, enough for up to 60 m at the agent's 4 m/s. The wall check
        // uses EXPECT because ASSERT can't be used in a function that returns a value.
        for (int i = 0; i < maxFrames; ++i) {
            nav.Update(1.0f / 60);
            EXPECT_FALSE(InsideWall(agent.GetTransform().Position()));
            if (agent.HasArrived())
                return true;
        }
        return false;
    }
};

TEST_F(NavAgents, AnAgentWalksAroundTheWallAndStopsWithinItsStoppingDistance)
{
    ASSERT_TRUE(nav.Mesh());
    NavMeshAgent& agent = Agent({-5, 0, 0});
    ASSERT_TRUE(agent.IsOnNavMesh());
    agent.SetStoppingDistance(1.5f);
    ASSERT_TRUE(agent.SetDestination({5, 0, 0}));
    // The path may be found at once or left for the next Update, so both states are accepted until
    // then.
    EXPECT_TRUE(agent.HasPath() || agent.PathPending());
    nav.Update(1.0f / 60);
    EXPECT_TRUE(agent.HasPath());
    EXPECT_GT(agent.RemainingDistance(), 14.0f);  // the way round, not the straight 10

    ASSERT_TRUE(Walk(agent));
    const glm::vec3 end = agent.GetTransform().Position();
    const float left = glm::length(end - glm::vec3(5, 0, 0));
    EXPECT_LE(left, 1.5f + 0.05f);
    EXPECT_GT(left, 1.0f);  // it brakes to a stop, not to the very point
    EXPECT_LE(agent.RemainingDistance(), 1.55f);
    // Another second of updates shows that the agent stays where it stopped and doesn't creep on
    // towards the goal.
    for (int i = 0; i < 60; ++i)
        nav.Update(1.0f / 60);
    EXPECT_LT(glm::length(agent.GetTransform().Position() - end), 0.05f);
    EXPECT_LT(glm::length(agent.Velocity()), 0.01f);
}

TEST_F(NavAgents, MovingTheObjectWarpsTheAgentAndItCarriesOn)
{
    NavMeshAgent& agent = Agent({-5, 0, 0});
    ASSERT_TRUE(agent.SetDestination({-5, 0, 8}));
    for (int i = 0; i < 30; ++i)
        nav.Update(1.0f / 60);
    // The object is moved past the agent, to the far side of the wall. The agent has to adopt the
    // new place, not pull the object back, and find a new way to the goal it already had.
    agent.GetTransform().SetPosition({6, 0, -8});
    nav.Update(1.0f / 60);
    EXPECT_LT(glm::length(agent.NextPosition() - glm::vec3(6, 0, -8)), 0.2f);
    ASSERT_TRUE(Walk(agent));
    EXPECT_LT(glm::length(agent.GetTransform().Position() - glm::vec3(-5, 0, 8)), 0.2f);

    // An unreachable destination gets as close as it can and says so.
    ASSERT_TRUE(agent.SetDestination({0, 3, 0}));
    for (int i = 0; i < 10 && agent.PathPending(); ++i)
        nav.Update(1.0f / 60);
    EXPECT_TRUE(agent.PathPartial());

    EXPECT_FALSE(agent.SetDestination({200, 0, 0}));
    // An inactive object's agent leaves the system at once, without an Update.
    agent.Owner().SetActive(false);
    EXPECT_EQ(nav.AgentCount(), 0u);
    EXPECT_FALSE(agent.IsOnNavMesh());
}

TEST_F(NavAgents, AnAgentMadeForAnObjectGoesWithIt)
{
    GameObject& tank = scene->CreateObject("Tank");
    NavMeshAgent& agent = Agent({-5, 0, 0});
    agent.SetOwner(&tank);
    // SetOwner links the agent to the tank, but Owner still returns the object that carries the
    // agent. The two are different objects.
    GameObject& walker = agent.Owner();
    nav.Update(1.0f / 60);
    EXPECT_FALSE(walker.IsDestroyed());
    scene->Destroy(tank);
    scene->RunEndOfFrame();
    // Update notices that the tank is gone and marks the walker destroyed. The walker itself goes
    // at the next RunEndOfFrame, so its reference can still be read on the line below.
    nav.Update(1.0f / 60);
    EXPECT_TRUE(walker.IsDestroyed());
    scene->RunEndOfFrame();
    EXPECT_EQ(nav.AgentCount(), 0u);
}

}  // namespace
