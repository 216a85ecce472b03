#pragma once
// The GL copies of meshes and textures, made on first use and refreshed when their version moves.
// Copies not used for a while are freed, so destroyed meshes and textures never leak GL memory.
#include <cstddef>
#include <cstdint>
#include <unordered_map>

namespace mg {

class Mesh;
class Texture;

struct GpuMesh {
    unsigned int vao = 0, vbo = 0, ibo = 0;
    int indexCount = 0;
    uint32_t version = 0;
    uint64_t lastUsed = 0;
};

struct GpuTexture {
    unsigned int texture = 0;
    uint32_t version = 0;
    uint64_t lastUsed = 0;
    bool mipmappedLinear = false, trilinear = false;
};

class GpuCache {
public:
    GpuCache();
    ~GpuCache();
    GpuCache(const GpuCache&) = delete;
    GpuCache& operator=(const GpuCache&) = delete;

    const GpuMesh& Get(const Mesh& mesh);
    // Null: the 1x1 white texture.
    unsigned int Get(const Texture* texture);
    unsigned int White() const { return m_White; }
    // Whether filtered mipmapped textures blend two mip levels; applied as each texture is next used.
    void SetTrilinear(bool trilinear) { m_Trilinear = trilinear; }

    // Once a frame: frees copies unused for `idleFrames` frames.
    void EndFrame(uint64_t idleFrames = 300);
    size_t MeshCount() const { return m_Meshes.size(); }
    size_t TextureCount() const { return m_Textures.size(); }

private:
    std::unordered_map<uint64_t, GpuMesh> m_Meshes;
    std::unordered_map<uint64_t, GpuTexture> m_Textures;
    unsigned int m_White = 0;
    bool m_Trilinear = true;
    uint64_t m_Frame = 1;
};

}  // namespace mg
