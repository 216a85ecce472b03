#pragma once
// Gives a battle world its navigation mesh. At start it gathers the world's static colliders, loads
// the cached mesh ("navMesh": "Navigation/World_01") when it was built from exactly that geometry,
// builds a fresh one otherwise, and hands it to the NavSystem. Settings: "navMesh".
#include "platform/engine/Component.h"

#include <memory>
#include <string>

namespace mg {
class NavMesh;
class NavSystem;
class Resources;
}  // namespace mg

namespace mg::content {

class WorldNavigation : public Component {
public:
    void Configure(const Properties& props) override;
    void Awake() override;
    void Start() override;

    // Loads (or builds) the mesh now if Start has not yet (after Awake); the scene's objects must all exist.
    bool EnsureLoaded();
    const std::shared_ptr<NavMesh>& Mesh() const { return m_Mesh; }
    bool LoadedFromCache() const { return m_FromCache; }
    const std::string& NavMeshPath() const { return m_Path; }

private:
    const Resources* m_Resources = nullptr;
    NavSystem* m_Nav = nullptr;
    std::string m_Path;
    std::shared_ptr<NavMesh> m_Mesh;
    bool m_Tried = false;
    bool m_FromCache = false;
};

}  // namespace mg::content
