// The ground of --record/--replay: the game's services run a small scene of everything that moves (a
// navigation agent carrying a kinematic body, a falling box, something moved by frame time, all
// steered by the seeded random) twice with the same seed, input and frame times, and every frame
// comes out the same.
#include "app/GameServices.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// Sends its agent somewhere new, chosen by the seeded random, every second of fixed steps.
struct Wanderer : mg::Component {
    int steps = 0;
    void FixedUpdate() override
    {
        if (steps++ % 60 != 0)
            return;
        mg::Random& random = mg::Registry::Current().Get<mg::Random>();
        Owner().GetComponent<mg::NavMeshAgent>()->SetDestination(
            {random.Range(-8.0f, 8.0f), 0, random.Range(-8.0f, 8.0f)});
    }
};

// Turns at a rate of frame time.
struct Spinner : mg::Component {
    void Update() override
    {
        const float dt = mg::Registry::Current().Get<mg::Time>().DeltaTime();
        GetTransform().SetPosition(GetTransform().Position() + glm::vec3(dt, 0, 0));
    }
};

std::shared_ptr<mg::NavMesh> Floor()
{
    mg::NavGeometry g;
    std::vector<glm::vec3> p;
    std::vector<uint32_t> idx;
    for (int r = 0; r <= 20; ++r)
        for (int c = 0; c <= 20; ++c)
            p.emplace_back(-10.0f + c, 0.0f, -10.0f + r);
    for (uint32_t r = 0; r < 20; ++r)
        for (uint32_t c = 0; c < 20; ++c) {
            const uint32_t i00 = r * 21 + c, i10 = i00 + 1, i01 = i00 + 21, i11 = i01 + 1;
            idx.insert(idx.end(), {i00, i01, i11, i00, i11, i10});
        }
    g.Append(p, idx);
    mg::NavBuildSettings s;
    s.cellSize = 0.2f;
    s.cellHeight = 0.1f;
    s.agentRadius = 0.5f;
    return std::shared_ptr<mg::NavMesh>(mg::NavMesh::Build(g, s));
}

bool BuildScene(mg::Scene& scene, GameServices& game)
{
    game.GetNav().SetNavMesh(Floor());
    mg::GameObject& ground = scene.CreateObject("Ground");
    ground.GetTransform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<mg::BoxCollider>().SetSize({20, 1, 20});

    mg::GameObject& tank = scene.CreateObject("Tank");
    tank.AddComponent<mg::NavMeshAgent>();
    tank.AddComponent<mg::Rigidbody>().SetKinematic(true);
    tank.AddComponent<mg::BoxCollider>().SetSize({2, 1, 3});
    tank.AddComponent<Wanderer>();

    mg::GameObject& crate = scene.CreateObject("Crate");
    crate.GetTransform().SetPosition({0.5f, 6, 0.3f});
    crate.GetTransform().SetEulerAngles({10, 20, 30});
    crate.AddComponent<mg::Rigidbody>();
    crate.AddComponent<mg::BoxCollider>();

    scene.CreateObject("Marker").AddComponent<Spinner>();
    return true;
}

// Each frame's poses, printed exactly (hexadecimal floats).
std::vector<std::string> PlayOnce()
{
    mgtest::TempDir data;
    GameServices game;
    GameSetup setup;
    setup.m_ResourceRoots = {std::filesystem::path(MG_SOURCE_DIR) / "resources"};
    setup.m_Video.headless = true;
    setup.m_DataFolder = data.Path();
    setup.m_nSeed = 42;
    std::string error;
    EXPECT_TRUE(game.Build(setup, error)) << error;
    game.GetScenes().Register("Replay", [&](mg::Scene& scene) { return BuildScene(scene, game); });
    game.GetScenes().LoadScene("Replay");
    game.GetApp().ApplyPendingLoad();
    // Uneven frame times, as a window gives them: several fixed steps in one frame, none in another.
    const double deltas[] = {1.0 / 60, 1.0 / 30, 1.0 / 144, 0.05, 1.0 / 90, 0.004};
    std::vector<std::string> frames;
    for (int frame = 0; frame < 240; ++frame) {
        game.GetApp().RunFrame(deltas[frame % std::size(deltas)]);
        std::string line;
        for (const char* name : {"Tank", "Crate", "Marker"}) {
            const mg::Transform& t = game.GetScenes().ActiveScene()->Find(name)->GetTransform();
            const glm::vec3 p = t.Position();
            const glm::quat q = t.Rotation();
            char buffer[256];
            std::snprintf(buffer, sizeof buffer, "%s %a %a %a %a %a %a %a; ", name, p.x, p.y, p.z, q.w, q.x, q.y, q.z);
            line += buffer;
        }
        frames.push_back(line);
    }
    return frames;
}

}  // namespace

TEST(Replay, TheSameSeedAndFrameTimesGiveTheSameFrames)
{
    const std::vector<std::string> first = PlayOnce();
    const std::vector<std::string> second = PlayOnce();
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i)
        ASSERT_EQ(first[i], second[i]) << "frame " << i;
    EXPECT_NE(first.front(), first.back()) << "things moved";
    EXPECT_NE(first[0].substr(0, first[0].find(';')), first[120].substr(0, first[120].find(';'))) << "the tank drove";
}
