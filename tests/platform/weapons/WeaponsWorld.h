#pragma once
// A small battlefield for the weapons kit: the physics fixture's registry and world plus a silent audio output,
// time, a seeded random source and the templates under fixtures/ (a shell, its effects and two shot
// sounds), and frames of one fixed step each, run in the engine's phase order.
#include "tests/platform/physics/PhysicsFixture.h"

#include "platform/audio/AudioComponents.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/RenderStack.h"
#include "platform/weapons/DamagePart.h"
#include "platform/weapons/Launcher.h"
#include "platform/weapons/WeaponsComponents.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

namespace mgtest {

inline constexpr const char* kShell = "Weapons/Shell";

// Writes down every hit its object is sent.
class HitRecorder : public mg::Component {
public:
    struct Entry {
        mg::HitKind kind;
        int damage;
        glm::vec3 point;
        std::string owner;
    };
    HitRecorder()
    {
        OnMessage("OnHit", [this](const std::any& arg) {
            const auto& hit = std::any_cast<const mg::Hit&>(arg);
            hits.push_back({hit.kind, hit.damage, hit.point, hit.owner ? hit.owner->Name() : ""});
        });
    }
    int Count(mg::HitKind kind) const
    {
        int n = 0;
        for (const Entry& e : hits)
            n += e.kind == kind;
        return n;
    }
    std::vector<Entry> hits;
};

struct WeaponsWorld : PhysicsFixture {
    mg::Resources resources{{MG_TEST_DIR "/fixtures"}};
    mg::Templates templates{resources};
    mg::ComponentTypes types;
    mg::Time time;
    mg::Random random{42};
    mg::AudioSystem audio{std::make_shared<mg::NullAudioBackend>()};

    WeaponsWorld()
    {
        mg::RegisterPhysicsComponents(types);
        mg::RegisterRenderComponents(types);
        mg::RegisterAudioComponents(types);
        mg::RegisterWeaponsComponents(types);
        registry.Set(&resources);
        registry.Set(&templates);
        registry.Set(&types);
        registry.Set(&time);
        registry.Set(&random);
        registry.Set(&audio);
    }

    // Frames of exactly one fixed step, in the engine's phase order.
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            time.BeginFrame(mg::Time::kFixedStep);
            scene->RunStart();
            scene->RunFixedUpdate();
            world.Step(static_cast<float>(mg::Time::kFixedStep));
            scene->RunUpdate();
            scene->RunLateUpdate();
            audio.Update(static_cast<float>(mg::Time::kFixedStep));
            scene->RunEndOfFrame();
        }
    }

    // A static box that writes down its hits.
    mg::GameObject& Target(const std::string& name, const glm::vec3& center, const glm::vec3& size,
                           const std::string& tag = "Untagged")
    {
        mg::GameObject& o = StaticBox(name, center, size);
        o.SetTag(tag);
        o.AddComponent<HitRecorder>();
        return o;
    }

    // A launcher at `position` looking along +Z on a root of its own, firing the fixture shell.
    mg::Launcher& Gun(const glm::vec3& position, const std::string& rootName = "Shooter")
    {
        mg::GameObject& root = Object(rootName, position);
        mg::GameObject& muzzle = Object("Muzzle", glm::vec3(0), &root);
        mg::Launcher& launcher = muzzle.AddComponent<mg::Launcher>();
        launcher.EditSettings().projectile = kShell;
        launcher.Damage().damage = 50;
        return launcher;
    }

    int LiveShells()
    {
        const mg::ObjectTemplate* shell = templates.Load(kShell);
        return shell ? scene->Pool().TakenCount(*shell) : 0;
    }
};

inline HitRecorder& Hits(mg::GameObject& o) { return *o.GetComponent<HitRecorder>(); }

}  // namespace mgtest
