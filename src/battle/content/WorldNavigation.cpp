/*
 * Obtains the scene's navigation mesh once and passes it to the NavSystem. Configure stores the
 * path, Awake fetches the services, and Start calls EnsureLoaded, which other code may call
 * earlier but not before Awake. The result stays in m_Mesh.
 */
#include "battle/content/WorldNavigation.h"

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Templates.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavSystem.h"
#include "battle/content/NavGeometryGather.h"

namespace mg::content {

void WorldNavigation::Configure(const Properties& props) { m_Path = props.String("navMesh", m_Path); }

void WorldNavigation::Awake()
{
    m_Resources = Require<Resources>();
    m_Nav = Require<NavSystem>();
}

void WorldNavigation::Start() { EnsureLoaded(); }

bool WorldNavigation::EnsureLoaded()
{
    if (m_Tried)
        return m_Mesh != nullptr;
    // Set before the work starts, so a failed attempt is not repeated: later calls return false
    // without gathering again.
    m_Tried = true;
    const NavGeometry geometry = GatherNavGeometry(GetScene());
    const NavBuildSettings settings = WorldNavSettings();
    // Covers the settings as well as the triangles. An empty path skips the cache and goes
    // straight to building.
    const uint64_t hash = NavMesh::HashInput(geometry, settings);
    std::unique_ptr<NavMesh> mesh;
    if (m_Resources && !m_Path.empty())
        if (auto file = m_Resources->Locate(m_Path, {".nav"}))
            mesh = NavMesh::Load(*file, hash);
    m_FromCache = mesh != nullptr;
    if (!mesh) {
        // A world edited since the content build: slower, but the tanks still find their way.
        LogWarn("navigation ", m_Path, ": no cached mesh for this world; building one");
        mesh = NavMesh::Build(geometry, settings);
    }
    if (!mesh) {
        LogError("navigation ", m_Path, ": the world has no walkable ground");
        return false;
    }
    m_Mesh = std::move(mesh);
    if (m_Nav)
        m_Nav->SetNavMesh(m_Mesh);
    return true;
}

}  // namespace mg::content
