#pragma once
// The guns of one vehicle: the Launchers found among its object's parts, in hierarchy order, with one
// current launcher. Its object is every launcher's owner unless a launcher was given another, and its
// target tags are theirs.
//
// Template settings: "targetTags" (list), "current" (index, 0).
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <string>
#include <vector>

namespace mg {

class GameObject;
class Launcher;

class Weapons : public Component {
public:
    void Configure(const Properties& props) override;
    void Awake() override;

    // Looks for the launchers again (after parts were added or removed).
    void FindLaunchers();
    int Count() const { return static_cast<int>(m_Launchers.size()); }
    // Null when `index` is outside the list or its launcher is gone.
    Launcher* At(int index) const;

    int CurrentIndex() const { return m_Current; }
    // Any index; outside the list there is no current launcher.
    void SetCurrentIndex(int index) { m_Current = index; }
    Launcher* Current() const { return At(m_Current); }

    // A shot of the current launcher, or of launcher `index` after making it current.
    bool Fire();
    bool Fire(int index);
    // The next launcher in order becomes current; after the last (or from outside the list) the first.
    void Switch();

    const std::vector<std::string>& TargetTags() const { return m_TargetTags; }
    void SetTargetTags(std::vector<std::string> tags);
    // The nearest active object carrying one of the target tags, other than this object; null when none.
    GameObject* NearestTarget(float maxDistance) const;

private:
    std::vector<Ref<Launcher>> m_Launchers;
    std::vector<std::string> m_TargetTags;
    int m_Current = 0;
};

}  // namespace mg
