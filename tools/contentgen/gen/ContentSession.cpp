/*
 * Wires up the services that content code looks up through a registry. Component types are
 * registered first, each service is then published by pointer, and the scoped registry is set up
 * before the DataManager is built, since that one reads through it. The registry is given plain
 * pointers into this object, so anything replaced later has to be published again.
 */
#include "tools/contentgen/gen/ContentSession.h"

#include "platform/audio/AudioComponents.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/nav/NavComponents.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/RenderStack.h"
#include "platform/weapons/WeaponsComponents.h"
#include "battle/BattleComponents.h"
#include "battle/content/ContentComponents.h"
#include "core/DataManager.h"
#include "platform/engine/Log.h"

namespace mg::content {

ContentSession::ContentSession(const std::filesystem::path& sourceResources, const std::filesystem::path& generated)
    : m_Resources({sourceResources, generated}),
      m_Templates(std::make_unique<Templates>(m_Resources)),
      m_Screen(256, 160),
      m_Audio(std::make_shared<NullAudioBackend>("content tool"))
{
    RegisterRenderComponents(m_Types);
    RegisterPhysicsComponents(m_Types);
    RegisterAudioComponents(m_Types);
    RegisterNavComponents(m_Types);
    RegisterWeaponsComponents(m_Types);
    RegisterContentComponents(m_Types);
    RegisterBattleComponents(m_Types);
    m_Meshes = std::make_unique<MeshLibrary>(m_Resources);
    m_Assets = std::make_unique<RenderAssets>(m_Resources);
    m_Registry.Set(&m_Resources);
    m_Registry.Set(m_Templates.get());
    m_Registry.Set(&m_Types);
    m_Registry.Set(&m_Screen);
    m_Registry.Set(m_Meshes.get());
    m_Registry.Set(m_Assets.get());
    m_Registry.Set(&m_Time);
    m_Registry.Set(&m_Physics);
    m_Registry.Set(&m_Nav);
    m_Registry.Set(&m_Audio);
    m_Registry.Set(&m_Device);
    m_Registry.Set(&m_Random);
    m_Registry.Set(&m_TankGame);
    m_Scope = std::make_unique<ScopedRegistry>(m_Registry);
    // The tank actor reads the catalogue through the data manager, which needs the registry above.
    m_Data = std::make_unique<DataManager>();
    m_Registry.Set(m_Data.get());
    std::string error;
    // A failed load is only logged; construction still completes.
    if (!m_Data->LoadTables(error))
        LogError("content session: ", error);
}

// Defaulted here because the header only forward-declares some of the types held by unique_ptr,
// and deleting them needs their full definitions.
ContentSession::~ContentSession() = default;

void ContentSession::ForgetCaches()
{
    // Each assignment frees the old object, so the registry has to be given the new pointer before
    // anything looks it up. References from an earlier GetTemplates() are dead after this. The
    // DataManager and its tables are not reloaded.
    m_Templates = std::make_unique<Templates>(m_Resources);
    m_Registry.Set(m_Templates.get());
    m_Meshes = std::make_unique<MeshLibrary>(m_Resources);
    m_Assets = std::make_unique<RenderAssets>(m_Resources);
    m_Registry.Set(m_Meshes.get());
    m_Registry.Set(m_Assets.get());
}

}  // namespace mg::content
