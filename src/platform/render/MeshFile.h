#pragma once
// Meshes made by the content tools, stored as small binary files ("Meshes/Tanks/Sproutling/Hull" ->
// Meshes/Tanks/Sproutling/Hull.mesh). Layout, little-endian:
//   "MGMESH" 0 1 | u32 vertices | u32 indices | u32 flags (1 normals, 2 uvs, 4 colours)
//   | positions f32 x3 | normals f32 x3 | uvs f32 x2 | colours u8 x4 | indices u32
// Colours are stored as bytes: content meshes carry paint, not HDR values.
#include "platform/render/Mesh.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace mg {

std::string EncodeMesh(const MeshData& mesh);
// Null, with the reason in `error`, for a truncated or damaged file or indices out of range.
std::optional<MeshData> DecodeMesh(std::string_view bytes, std::string& error);

// Written whole (temporary file, then renamed) or not at all; false (logged) on failure.
bool SaveMeshFile(const std::filesystem::path& file, const MeshData& mesh);
// Null and one log line when the file is missing or damaged.
std::optional<MeshData> LoadMeshFile(const std::filesystem::path& file);

}  // namespace mg
