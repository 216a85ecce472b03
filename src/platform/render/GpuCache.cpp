/*
 * Uploads CPU-side meshes and textures to GL and hands out the resulting names. Each Get finds its
 * entry by resource id, uploads the whole resource again if the stored version differs, and stamps
 * the entry with the current frame. EndFrame compares those stamps with the frame counter, frees
 * what has idled too long and then advances the counter. Everything here, the destructor included,
 * needs a current GL context, and a texture Get may change the binding on the active unit.
 */
#include "platform/render/GpuCache.h"

#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"

#include <epoxy/gl.h>

#include <vector>

namespace mg {

namespace {

// One interleaved vertex of 12 floats, 48 bytes. The fields match attributes 0 to 3 set up in
// Upload, so a change here needs the same change there and in the shaders.
struct PackedVertex {
    float position[3];
    float normal[3];
    float uv[2];
    float color[4];
};

void Upload(GpuMesh& gpu, const MeshData& d)
{
    std::vector<PackedVertex> vertices(d.positions.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        PackedVertex& v = vertices[i];
        // Positions decide the vertex count, and shorter arrays are filled up with defaults: with
        // 4 positions and 3 normals the last vertex gets (0, 1, 0).
        const glm::vec3 n = i < d.normals.size() ? d.normals[i] : glm::vec3(0, 1, 0);
        const glm::vec2 uv = i < d.uvs.size() ? d.uvs[i] : glm::vec2(0.0f);
        const glm::vec4 c = i < d.colors.size() ? d.colors[i] : glm::vec4(1.0f);
        v = {{d.positions[i].x, d.positions[i].y, d.positions[i].z},
             {n.x, n.y, n.z},
             {uv.x, uv.y},
             {c.r, c.g, c.b, c.a}};
    }
    // Names are made once; later versions refill the same buffers, and glBufferData lets their
    // size change.
    if (!gpu.vao) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vbo);
        glGenBuffers(1, &gpu.ibo);
    }
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(PackedVertex)), vertices.data(), GL_STATIC_DRAW);
    // The index buffer binding is stored in the vertex array, so it is made while that is bound.
    // Drawing then needs only the vertex array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(d.indices.size() * sizeof(uint32_t)), d.indices.data(),
                 GL_STATIC_DRAW);
    const GLsizei stride = sizeof(PackedVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, color)));
    // Keeps later index buffer bindings from altering this mesh. Callers must therefore bind the
    // vertex array after Get, not before.
    glBindVertexArray(0);
    gpu.indexCount = static_cast<int>(d.indices.size());
}

// Frees the names but leaves the fields as they were, so the entry must be dropped afterwards.
void Release(GpuMesh& m)
{
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
}

// A filtered, mipmapped texture blends two mip levels (trilinear) or reads the nearest one.
void SetMinFilter(GpuTexture& gpu, bool trilinear)
{
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    trilinear ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST);
    gpu.trilinear = trilinear;
}

void Upload(GpuTexture& gpu, const Texture& t, bool trilinear)
{
    const bool fresh = gpu.texture == 0;
    if (fresh)
        glGenTextures(1, &gpu.texture);
    glBindTexture(GL_TEXTURE_2D, gpu.texture);
    const Image& image = t.GetImage();
    const TextureSettings& s = t.Settings();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // An empty image becomes a single magenta pixel, so it stands out on screen and the texture is
    // still complete.
    if (image.Empty()) {
        const uint8_t magenta[4] = {255, 0, 255, 255};
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, magenta);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     image.pixels.data());
    }
    // A mipmap filter on a texture without its mip levels makes it incomplete, so the filters
    // below depend on this flag.
    const bool mip = s.mipmaps && !image.Empty();
    if (mip)
        glGenerateMipmap(GL_TEXTURE_2D);
    const bool linear = s.filter == TextureFilter::Linear;
    // Marks the textures that SetTrilinear affects, so Get can change their filter later without
    // uploading the pixels again.
    gpu.mipmappedLinear = mip && linear;
    if (gpu.mipmappedLinear)
        SetMinFilter(gpu, trilinear);
    else
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                        mip      ? GL_NEAREST_MIPMAP_NEAREST
                        : linear ? GL_LINEAR
                                 : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    const GLint wrap = s.wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

}  // namespace

GpuCache::GpuCache()
{
    glGenTextures(1, &m_White);
    glBindTexture(GL_TEXTURE_2D, m_White);
    const uint8_t white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter expects mipmaps, which this single-level texture lacks.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GpuCache::~GpuCache()
{
    for (auto& [id, m] : m_Meshes)
        Release(m);
    for (auto& [id, t] : m_Textures)
        glDeleteTextures(1, &t.texture);
    glDeleteTextures(1, &m_White);
}

const GpuMesh& GpuCache::Get(const Mesh& mesh)
{
    // A new entry starts with version 0 and no vertex array, so the first use always uploads.
    // References into an unordered_map survive rehashing, so the result stays valid until EndFrame
    // erases the entry.
    GpuMesh& gpu = m_Meshes[mesh.ResourceId()];
    if (gpu.version != mesh.Version() || !gpu.vao) {
        Upload(gpu, mesh.Data());
        gpu.version = mesh.Version();
    }
    gpu.lastUsed = m_Frame;
    return gpu;
}

unsigned int GpuCache::Get(const Texture* texture)
{
    if (!texture)
        return m_White;
    GpuTexture& gpu = m_Textures[texture->ResourceId()];
    if (gpu.version != texture->Version() || !gpu.texture) {
        Upload(gpu, *texture, m_Trilinear);
        gpu.version = texture->Version();
    } else if (gpu.mipmappedLinear && gpu.trilinear != m_Trilinear) {
        // The pixels are current and only the filter differs, but glTexParameteri acts on the
        // bound texture, so it is bound first.
        glBindTexture(GL_TEXTURE_2D, gpu.texture);
        SetMinFilter(gpu, m_Trilinear);
    }
    gpu.lastUsed = m_Frame;
    return gpu.texture;
}

void GpuCache::EndFrame(uint64_t idleFrames)
{
    for (auto it = m_Meshes.begin(); it != m_Meshes.end();) {
        // Stamps never exceed m_Frame, so the unsigned subtraction cannot wrap. With 300 idle
        // frames, a mesh last used in frame 10 is kept through frame 310 and freed at the end of
        // 311.
        if (m_Frame - it->second.lastUsed > idleFrames) {
            Release(it->second);
            it = m_Meshes.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = m_Textures.begin(); it != m_Textures.end();) {
        if (m_Frame - it->second.lastUsed > idleFrames) {
            glDeleteTextures(1, &it->second.texture);
            it = m_Textures.erase(it);
        } else {
            ++it;
        }
    }
    // Advanced after the sweep, so whatever was used this frame has an age of 0 and stays even
    // with idleFrames 0.
    ++m_Frame;
}

}  // namespace mg
