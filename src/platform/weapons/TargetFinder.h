#pragma once
// Targets by tag, read from the scene's tag index, which the scene keeps as objects are made,
// retagged and freed: a query walks only the objects with the tags asked for, never the scene.
#include <functional>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace mg {

class GameObject;
class Scene;

class TargetFinder {
public:
    // Lets a caller pass over targets it cannot use (the dead, the hidden).
    using Filter = std::function<bool(const GameObject&)>;

    explicit TargetFinder(const Scene& scene) : m_Scene(scene) {}

    // Active objects with one of the tags, tag by tag, each in creation order.
    std::vector<GameObject*> Targets(const std::vector<std::string>& tags, const Filter& accept = {}) const;
    // The nearest of them to `from` within `maxDistance` (by position), other than `exclude`; the
    // earliest made wins a tie. Null when none.
    GameObject* Nearest(const glm::vec3& from, const std::vector<std::string>& tags, float maxDistance,
                        const GameObject* exclude = nullptr, const Filter& accept = {}) const;

private:
    template <class Fn>
    void ForEach(const std::vector<std::string>& tags, const GameObject* exclude, const Filter& accept, Fn&& fn) const;

    const Scene& m_Scene;
};

}  // namespace mg
