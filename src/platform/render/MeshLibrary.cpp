/*
 * Finds a mesh by resource path, reads it and keeps the outcome, so later requests for that path
 * skip the disk.
 */
#include "platform/render/MeshLibrary.h"

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/render/MeshFile.h"

namespace mg {

MeshPtr LoadMeshUncached(const Resources& resources, std::string_view path)
{
    const std::optional<std::filesystem::path> file = resources.Locate(path, {".mesh"});
    if (!file) {
        LogError("mesh \"", path, "\": no such resource");
        return nullptr;
    }
    std::optional<MeshData> data = LoadMeshFile(*file);
    if (!data)
        return nullptr;
    return std::make_shared<const Mesh>(std::move(*data));
}

MeshPtr MeshLibrary::Load(std::string_view path)
{
    // Held through the file read, so two threads asking for one path cannot both load it; requests
    // for other paths wait too.
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (auto it = m_Meshes.find(path); it != m_Meshes.end())
        return it->second;
    MeshPtr mesh = LoadMeshUncached(m_Resources, path);
    m_Meshes.emplace(std::string(path), mesh);
    return mesh;
}

// Failed paths count too, because Load stores their null.
size_t MeshLibrary::CachedCount() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Meshes.size();
}

}  // namespace mg
