/*
 * Answers target queries by walking the scene's tagged objects through one shared filter. ForEach
 * drops the excluded, destroyed and inactive objects and those the caller's filter refuses.
 * Targets collects what is left, and Nearest keeps a running best.
 */
#include "platform/weapons/TargetFinder.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

#include <glm/geometric.hpp>

namespace mg {

template <class Fn>
void TargetFinder::ForEach(const std::vector<std::string>& tags, const GameObject* exclude, const Filter& accept,
                           Fn&& fn) const
{
    // An object is visited once for each listed tag it is found under, so repeated tags repeat it
    // in Targets.
    for (const std::string& tag : tags)
        for (GameObject* o : m_Scene.Tagged(tag))
            if (o != exclude && !o->IsDestroyed() && o->ActiveInHierarchy() && (!accept || accept(*o)))
                fn(*o);
}

std::vector<GameObject*> TargetFinder::Targets(const std::vector<std::string>& tags, const Filter& accept) const
{
    std::vector<GameObject*> out;
    ForEach(tags, nullptr, accept, [&](GameObject& o) { out.push_back(&o); });
    return out;
}

GameObject* TargetFinder::Nearest(const glm::vec3& from, const std::vector<std::string>& tags, float maxDistance,
                                  const GameObject* exclude, const Filter& accept) const
{
    GameObject* best = nullptr;
    float bestDistance = maxDistance;
    uint64_t bestOrder = 0;
    ForEach(tags, exclude, accept, [&](GameObject& o) {
        const float d = glm::distance(from, o.GetTransform().Position());
        // The limit starts at maxDistance and shrinks with each find; a target at exactly
        // maxDistance still counts.
        if (d > bestDistance)
            return;
        // Tags are walked one after another, so a later tag can bring an older object: at equal
        // distance, order 3 replaces order 7.
        if (best && d == bestDistance && bestOrder < o.CreationOrder())
            return;
        best = &o;
        bestDistance = d;
        bestOrder = o.CreationOrder();
    });
    return best;
}

}  // namespace mg
