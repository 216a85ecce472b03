/*
 * Turns mesh data into a compact byte string and back, and keeps such strings on disk. EncodeMesh
 * and DecodeMesh must walk the blocks in the same order with the same flag bits, since only the
 * header's counts and flags tell where a block begins. Decoding checks lengths and indices before
 * it returns a mesh, and passes the reason for a refusal back as text, which LoadMeshFile logs.
 */
#include "platform/render/MeshFile.h"

#include "platform/engine/Log.h"

#include <cstring>
#include <fstream>
#include <system_error>

namespace mg {
namespace {

constexpr char kMagic[8] = {'M', 'G', 'M', 'E', 'S', 'H', 0, 1};
constexpr uint32_t kNormals = 1, kUvs = 2, kColors = 4;
// Far above any content mesh; guards the size arithmetic against a forged header.
constexpr uint32_t kMaxCount = 1u << 26;

// Copies the value's bytes as they lie in memory, so T must be trivially copyable and the byte
// order is the machine's.
template <class T>
void Put(std::string& out, const T& value)
{
    out.append(reinterpret_cast<const char*>(&value), sizeof(T));
}

template <class T>
void PutArray(std::string& out, const std::vector<T>& values)
{
    if (!values.empty())
        out.append(reinterpret_cast<const char*>(values.data()), values.size() * sizeof(T));
}

class Cursor {
public:
    explicit Cursor(std::string_view bytes) : m_Bytes(bytes) {}
    bool Read(void* to, size_t size)
    {
        // m_At never exceeds the size, so the subtraction cannot wrap, whereas m_At + size could.
        if (m_Bytes.size() - m_At < size)
            return false;
        std::memcpy(to, m_Bytes.data() + m_At, size);
        m_At += size;
        return true;
    }
    template <class T>
    bool ReadArray(std::vector<T>& values, size_t count)
    {
        // Zero elements succeed without a read, as an empty vector may have no storage to copy
        // into.
        values.resize(count);
        return count == 0 || Read(values.data(), count * sizeof(T));
    }
    bool AtEnd() const { return m_At == m_Bytes.size(); }

private:
    std::string_view m_Bytes;
    size_t m_At = 0;
};

}  // namespace

std::string EncodeMesh(const MeshData& mesh)
{
    std::string out;
    const auto n = static_cast<uint32_t>(mesh.positions.size());
    uint32_t flags = 0;
    // An attribute whose length differs from the positions is left out, because the reader takes
    // exactly n entries for each flagged block.
    if (mesh.normals.size() == n && n > 0)
        flags |= kNormals;
    if (mesh.uvs.size() == n && n > 0)
        flags |= kUvs;
    if (mesh.colors.size() == n && n > 0)
        flags |= kColors;
    // The header takes 8 + 3 * 4 = 20 bytes, and a vertex with every attribute 12 + 12 + 8 + 4 =
    // 36.
    out.reserve(20 + n * 36 + mesh.indices.size() * 4);
    out.append(kMagic, sizeof(kMagic));
    Put(out, n);
    Put(out, static_cast<uint32_t>(mesh.indices.size()));
    Put(out, flags);
    PutArray(out, mesh.positions);
    if (flags & kNormals)
        PutArray(out, mesh.normals);
    if (flags & kUvs)
        PutArray(out, mesh.uvs);
    if (flags & kColors)
        for (const glm::vec4& c : mesh.colors)
            for (int i = 0; i < 4; ++i) {
                // Clamped first, as converting an out-of-range float to uint8_t is undefined.
                // Adding 0.5 rounds: 0.5 becomes 128 and decodes to about 0.502, while 1.7 is
                // stored as 255 and comes back as 1.
                const float v = c[i] < 0 ? 0.0f : (c[i] > 1 ? 1.0f : c[i]);
                out.push_back(static_cast<char>(static_cast<uint8_t>(v * 255.0f + 0.5f)));
            }
    PutArray(out, mesh.indices);
    return out;
}

std::optional<MeshData> DecodeMesh(std::string_view bytes, std::string& error)
{
    Cursor in(bytes);
    char magic[8];
    uint32_t n = 0, indexCount = 0, flags = 0;
    if (!in.Read(magic, sizeof(magic)) || std::memcmp(magic, kMagic, sizeof(magic)) != 0) {
        error = "not a mesh file";
        return std::nullopt;
    }
    if (!in.Read(&n, 4) || !in.Read(&indexCount, 4) || !in.Read(&flags, 4)) {
        error = "header cut short";
        return std::nullopt;
    }
    // Unknown flag bits are refused because the reader has no block to match them.
    if (n > kMaxCount || indexCount > kMaxCount || indexCount % 3 != 0 || (flags & ~7u) != 0) {
        error = "bad header";
        return std::nullopt;
    }
    MeshData mesh;
    std::vector<glm::u8vec4> colors;
    // Stops at the first short block. An unset flag counts as success, so flags of 5 read normals
    // and colours and pass over uvs.
    const bool ok = in.ReadArray(mesh.positions, n) && (!(flags & kNormals) || in.ReadArray(mesh.normals, n)) &&
                    (!(flags & kUvs) || in.ReadArray(mesh.uvs, n)) && (!(flags & kColors) || in.ReadArray(colors, n)) &&
                    in.ReadArray(mesh.indices, indexCount);
    if (!ok || !in.AtEnd()) {
        error = ok ? "trailing bytes" : "data cut short";
        return std::nullopt;
    }
    for (uint32_t i : mesh.indices)
        if (i >= n) {
            error = Str("index ", i, " out of range (", n, " vertices)");
            return std::nullopt;
        }
    mesh.colors.reserve(colors.size());
    for (const glm::u8vec4& c : colors)
        mesh.colors.emplace_back(glm::vec4(c) / 255.0f);
    return mesh;
}

bool SaveMeshFile(const std::filesystem::path& file, const MeshData& mesh)
{
    std::error_code ec;
    // A failure here is not reported by itself; if the directory is missing, the stream cannot
    // open and the check after the flush catches it.
    if (file.has_parent_path())
        std::filesystem::create_directories(file.parent_path(), ec);
    const std::filesystem::path temp = file.string() + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        const std::string bytes = EncodeMesh(mesh);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            LogError("mesh ", file.string(), ": cannot write");
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    // The stream is closed by now, so the file is complete before it takes the real name.
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        LogError("mesh ", file.string(), ": cannot replace (", ec.message(), ")");
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

std::optional<MeshData> LoadMeshFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        LogError("mesh ", file.string(), ": cannot open");
        return std::nullopt;
    }
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    std::optional<MeshData> mesh = DecodeMesh(bytes, error);
    if (!mesh)
        LogError("mesh ", file.string(), ": ", error);
    return mesh;
}

}  // namespace mg
