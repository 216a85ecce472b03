#pragma once
// Content meshes by resource path, loaded once and shared: thirty tanks of one model in a battle hold
// one copy of each part. A program installs one in the Registry; without it LoadMeshResource reads the
// file every time (tests, tools).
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

// Through the Registry's MeshLibrary when there is one, else straight from the Registry's Resources.
MeshPtr LoadMeshResource(std::string_view path);
// Without any cache: the file behind `path` in `resources`.
MeshPtr LoadMeshUncached(const Resources& resources, std::string_view path);

}  // namespace mg
