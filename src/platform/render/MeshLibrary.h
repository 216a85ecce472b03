#pragma once
// Content meshes by resource path, loaded once and shared: thirty tanks of one model in a battle hold
// one copy of each part. Every program (and tool) installs one in the Registry, where mesh renderers
// find it.
#include "platform/render/Mesh.h"

#include <map>
#include <mutex>
#include <string>
#include <string_view>

namespace mg {

class Resources;

class MeshLibrary {
public:
    explicit MeshLibrary(const Resources& resources) : m_Resources(resources) {}

    // "Meshes/Tanks/Sproutling/Hull" -> <root>/Meshes/Tanks/Sproutling/Hull.mesh. Null (logged once per
    // path) when missing or damaged; a failed path is not retried.
    MeshPtr Load(std::string_view path);
    size_t CachedCount() const;

private:
    const Resources& m_Resources;
    mutable std::mutex m_Mutex;
    std::map<std::string, MeshPtr, std::less<>> m_Meshes;
};

// Without any cache: the file behind `path` in `resources`.
MeshPtr LoadMeshUncached(const Resources& resources, std::string_view path);

}  // namespace mg
