#pragma once
// Objects made from a template once and used again: shells, muzzle flashes and blasts come and go
// many times a second, and building a template tree each time would cost more than the flight.
//
// Every scene has one (`Scene::Pool()`). Free objects wait switched off below the scene's inactive
// "ObjectPool" holder, so nothing finds, draws or runs them and a first build runs no Awake. Take
// moves one out to the pose asked for and switches it on (Awake the first time, OnEnable every time:
// components start a new use there); Return switches it off again and puts back the template's names,
// tags, layers, poses, active flags and component switches, whatever the use changed. The scene's end
// ends them all with the rest of its objects.
#include "platform/engine/Ref.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace mg {

class GameObject;
class ObjectTemplate;
class Scene;
class Transform;

class ObjectPool {
public:
    explicit ObjectPool(Scene& scene);
    ~ObjectPool();
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    // Builds objects until `count` are free; returns how many are free. A broken template builds none.
    int Prewarm(const ObjectTemplate& tmpl, int count);
    int Prewarm(std::string_view templatePath, int count);

    // A free object of the template (built when none is free), at `position`/`rotation` in the world,
    // under `parent` (a root when null), switched on. Null when the template is missing or broken.
    GameObject* Take(const ObjectTemplate& tmpl, const glm::vec3& position, const glm::quat& rotation,
                     Transform* parent = nullptr);
    GameObject* Take(std::string_view templatePath, const glm::vec3& position, const glm::quat& rotation,
                     Transform* parent = nullptr);

    // Switches a taken object off and resets it for its next use. False (nothing done) for an object
    // this pool did not hand out or that is free already. While the scene ends it is destroyed instead.
    bool Return(GameObject& object);
    bool Owns(const GameObject& object) const;

    // Destroys the free objects and forgets the taken ones (they stay in the scene as plain objects).
    void Clear();

    int FreeCount(const ObjectTemplate& tmpl) const;
    int TakenCount(const ObjectTemplate& tmpl) const;
    int BuiltCount(const ObjectTemplate& tmpl) const;  // free + taken, dead ones left out

private:
    // One object of the template's tree as it was built.
    struct NodeState {
        std::string name, tag;
        int layer = 0;
        bool active = true;
        glm::vec3 position{0.0f}, scale{1.0f};
        glm::quat rotation{1, 0, 0, 0};
        std::vector<bool> enabled;  // its components' switches, in order
    };
    struct Instance {
        const GameObject* key = nullptr;  // the root's address, its entry in m_ByObject
        Ref<GameObject> root;
        std::vector<Ref<GameObject>> nodes;  // the tree as built, depth first (root first)
        bool free = true;
    };
    struct Kind {
        std::vector<NodeState> nodes;  // the template's tree as built, same order as Instance::nodes
        std::vector<std::unique_ptr<Instance>> instances;
        std::vector<Instance*> free;
    };

    Kind& KindOf(const ObjectTemplate& tmpl);
    Instance* Build(const ObjectTemplate& tmpl, Kind& kind);
    Transform& Holder();
    void Reset(const Kind& kind, Instance& instance);
    void Forget(Kind& kind);  // drops instances whose objects died

    Scene& m_Scene;
    Ref<GameObject> m_Holder;
    std::map<const ObjectTemplate*, Kind> m_Kinds;
    std::unordered_map<const GameObject*, std::pair<Kind*, Instance*>> m_ByObject;
};

}  // namespace mg
