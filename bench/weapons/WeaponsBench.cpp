// What a live shell costs a fixed step: the kit's Projectile components stepping N shells over a 200 x 200 m
// height field among 18 tank-sized bodies, beside a bare loop casting the same rays from a plain array
// (no components, no scene). "per_shell" is one shell's share of a step; the gap between the two is the
// kit's own cost. Shells fly level above the tanks so none ends, and wrap at the field's edge.
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/weapons/DamagePart.h"
#include "platform/weapons/Projectile.h"
#include "platform/weapons/WeaponsComponents.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <memory>
#include <string>
#include <vector>

using namespace mg;

namespace {

constexpr int kSamples = 129;
constexpr float kCell = 200.0f / (kSamples - 1);
constexpr float kStep = static_cast<float>(Time::kFixedStep);
constexpr float kShellSpeed = 300.0f;  // 5 m a step
constexpr const char* kShell = R"({ "name": "Shell", "tag": "Projectile",
  "components": [ { "type": "Projectile", "lifetime": 1e9 }, { "type": "DamagePart", "damage": 10 } ] })";

struct Field {
    Registry registry;
    ScopedRegistry scope{registry};
    ComponentTypes types;
    Time time;
    PhysicsWorld physics;
    Random random{7};
    std::unique_ptr<Scene> scene = std::make_unique<Scene>("Bench");

    Field()
    {
        RegisterWeaponsComponents(types);
        registry.Set(&types);
        registry.Set(&time);
        registry.Set(&physics);
        GameObject& ground = scene->CreateObject("Ground");
        ground.GetTransform().SetPosition({-100, 0, -100});
        std::vector<float> heights;
        for (int r = 0; r < kSamples; ++r)
            for (int c = 0; c < kSamples; ++c)
                heights.push_back(3.0f * std::sin(c * 0.11f) * std::cos(r * 0.07f) + 1.5f * std::sin((c + r) * 0.23f));
        // One peak in a corner no shell reaches lifts the ground's bounds above the flight, so every ray
        // walks the height field's cells under it, as a shell skimming a battlefield does.
        heights[0] = 20;
        ground.AddComponent<TerrainCollider>().SetHeights(kSamples, kSamples, kCell, heights);
        for (int i = 0; i < 18; ++i) {
            GameObject& tank = scene->CreateObject("Tank");
            tank.GetTransform().SetPosition({-80.0f + (i % 6) * 32.0f, 5, -60.0f + (i / 6) * 40.0f});
            tank.AddComponent<BoxCollider>().SetSize({3, 2, 6});
            GameObject& turret = scene->CreateObject("Turret", &tank.GetTransform());
            turret.GetTransform().SetLocalPosition({0, 1.6f, 0});
            turret.AddComponent<BoxCollider>().SetSize({2, 1, 2.5f});
            tank.AddComponent<Rigidbody>().SetKinematic(true);
        }
        physics.Step(kStep);
    }
    ~Field() { scene.reset(); }

    // Level flight above the tanks, in a random direction.
    void Shot(glm::vec3& position, glm::vec3& velocity)
    {
        position = {random.Range(-90.0f, 90.0f), random.Range(10.0f, 14.0f), random.Range(-90.0f, 90.0f)};
        const float a = random.Range(0.0f, 6.2831853f);
        velocity = glm::vec3(std::cos(a), 0, std::sin(a)) * kShellSpeed;
    }
};

bool Wrap(glm::vec3& p)
{
    if (std::abs(p.x) <= 95 && std::abs(p.z) <= 95)
        return false;
    p.x = std::abs(p.x) > 95 ? -std::copysign(94.0f, p.x) : p.x;
    p.z = std::abs(p.z) > 95 ? -std::copysign(94.0f, p.z) : p.z;
    return true;
}

void PerShell(benchmark::State& state, int shells)
{
    state.counters["per_shell"] =
        benchmark::Counter(double(shells), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_KitShells(benchmark::State& state)
{
    Field field;
    std::string error;
    const auto shell = ObjectTemplate::Parse(kShell, "Shell", error);
    const int count = static_cast<int>(state.range(0));
    std::vector<Transform*> shells;
    for (int i = 0; i < count; ++i) {
        glm::vec3 p, v;
        field.Shot(p, v);
        GameObject* o = field.scene->Pool().Take(*shell, p, LookRotation(v));
        o->GetComponent<Projectile>()->Launch(v);
        shells.push_back(&o->GetTransform());
    }
    field.scene->RunStart();
    for (auto _ : state) {
        field.scene->RunFixedUpdate();
        for (Transform* t : shells) {
            glm::vec3 p = t->Position();
            if (Wrap(p))
                t->SetPosition(p);
        }
    }
    if (field.scene->Pool().TakenCount(*shell) != count)
        state.SkipWithError("a shell ended: the field is not clear");
    PerShell(state, count);
}

void BM_BareRays(benchmark::State& state)
{
    Field field;
    const int count = static_cast<int>(state.range(0));
    std::vector<glm::vec3> positions(static_cast<size_t>(count)), velocities(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        field.Shot(positions[size_t(i)], velocities[size_t(i)]);
    int hits = 0;
    for (auto _ : state) {
        for (size_t i = 0; i < positions.size(); ++i) {
            const glm::vec3 step = velocities[i] * kStep;
            hits += field.physics.Raycast(positions[i], step, glm::length(step)).has_value();
            positions[i] += step;
            Wrap(positions[i]);
        }
    }
    if (hits)
        state.SkipWithError("a ray met something: the field is not clear");
    PerShell(state, count);
}

}  // namespace

BENCHMARK(BM_KitShells)->Arg(60)->Arg(250)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareRays)->Arg(60)->Arg(250)->Arg(1000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
