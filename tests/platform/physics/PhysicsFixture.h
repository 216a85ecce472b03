/*
 * Gives physics tests a world, a scene and short builders, plus a component that logs contacts.
 * The fixture puts its world into a registry of its own that is in scope for the test's lifetime,
 * then objects are created in the scene and given colliders and bodies. Steps moves both world and
 * scene forward, and ContactRecorder turns the messages sent meanwhile into entries a test can
 * count.
 */
#pragma once
// A physics world installed in its own registry, a scene, and builders for small test worlds.
#include "platform/engine/GameObject.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

namespace mgtest {

// Writes down every collision and trigger message its object gets.
class ContactRecorder : public mg::Component {
public:
    struct Entry {
        std::string message;
        std::string other;  // the other collider's object, "" when it is gone
        std::string otherBody;
        glm::vec3 normal{0.0f};
    };
    // The handlers capture this, so the recorder must stay at its address while it is subscribed.
    // m is captured by value and points to a string literal, which outlives the loop.
    ContactRecorder()
    {
        for (const char* m : {"OnCollisionEnter", "OnCollisionExit", "OnTriggerEnter", "OnTriggerExit"})
            OnMessage(m, [this, m](const std::any& arg) {
                const auto& info = std::any_cast<const mg::CollisionInfo&>(arg);
                // Names are copied instead of keeping pointers, so entries can still be read after
                // the other object is destroyed.
                entries.push_back({m, info.other ? info.other->Name() : "",
                                   info.otherBody ? info.otherBody->Name() : "", info.normal});
            });
    }
    int Count(const std::string& message, const std::string& other) const
    {
        int n = 0;
        // Both strings must match exactly. Pass "" as other to count messages whose other object
        // was already gone.
        for (const Entry& e : entries)
            n += e.message == message && e.other == other;
        return n;
    }
    std::vector<Entry> entries;
};

struct PhysicsFixture : ::testing::Test {
    // The order of these members matters: they are destroyed from the bottom up, so the scene goes
    // before the world, and the scope before the registry it refers to.
    mg::Registry registry;
    mg::ScopedRegistry scope{registry};
    mg::PhysicsWorld world;
    std::unique_ptr<mg::Scene> scene = std::make_unique<mg::Scene>("Physics");

    PhysicsFixture() { registry.Set<mg::PhysicsWorld>(&world); }
    ~PhysicsFixture() override { scene.reset(); }

    // One frame's worth of fixed steps plus the end of frame (deferred destroys).
    void Steps(int count)
    {
        for (int i = 0; i < count; ++i) {
            // A step lasts 1/60 s, so Steps(60) is one second. An object destroyed before the call
            // still exists during the first step and is removed right after it.
            world.Step(1.0f / 60.0f);
            scene->RunEndOfFrame();
        }
    }

    mg::GameObject& Object(const std::string& name, const glm::vec3& position, mg::GameObject* parent = nullptr)
    {
        mg::GameObject& o = scene->CreateObject(name, parent ? &parent->GetTransform() : nullptr);
        // With a parent the position is relative to it, otherwise it is in world space.
        if (parent)
            o.GetTransform().SetLocalPosition(position);
        else
            o.GetTransform().SetPosition(position);
        return o;
    }

    mg::GameObject& StaticBox(const std::string& name, const glm::vec3& position, const glm::vec3& size)
    {
        mg::GameObject& o = Object(name, position);
        // There is no Rigidbody, which is what makes the box static. The position is its centre
        // and size is the full extent.
        o.AddComponent<mg::BoxCollider>().SetSize(size);
        return o;
    }

    mg::GameObject& DynamicBox(const std::string& name, const glm::vec3& position, const glm::vec3& size,
                               float mass = 1.0f)
    {
        mg::GameObject& o = Object(name, position);
        o.AddComponent<mg::BoxCollider>().SetSize(size);
        o.AddComponent<mg::Rigidbody>().SetMass(mass);
        return o;
    }
};

}  // namespace mgtest
