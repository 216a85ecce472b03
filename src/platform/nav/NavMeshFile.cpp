// The navigation cache file: a header with the input's hash, the build settings, the mesh layout and
// each tile's Detour data, with a hash of everything after the header so a damaged file is refused
// instead of read.
#include "platform/nav/NavMesh.h"

#include "platform/engine/Log.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/FileLayer.h"
#include "platform/nav/NavHash.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>

#include <cstring>
#include <type_traits>

namespace mg {

namespace {

constexpr char kMagic[4] = {'M', 'G', 'N', 'V'};
// The settings and Detour's parameters are stored as raw bytes, so a change to their layout needs
// a new number, or old files would be misread.
constexpr uint32_t kVersion = 1;
// 512 MiB, the largest file Load agrees to read.
constexpr size_t kMaxFileBytes = size_t{512} << 20;

// Written as it lies in memory, 32 bytes in all. The payload hash covers only what follows, not
// these fields.
struct Header {
    char magic[4];
    uint32_t version;
    uint64_t inputHash;
    uint64_t payloadHash;
    uint64_t payloadSize;
};

class Writer {
public:
    template <class T>
    void Put(const T& value)
    {
        // The value is stored as its bytes, which is valid only for types that can be copied that
        // way.
        static_assert(std::is_trivially_copyable_v<T>);
        Put(&value, sizeof(T));
    }
    void Put(const void* data, size_t size)
    {
        const auto* p = static_cast<const uint8_t*>(data);
        m_Bytes.insert(m_Bytes.end(), p, p + size);
    }
    std::vector<uint8_t>& Bytes() { return m_Bytes; }

private:
    std::vector<uint8_t> m_Bytes;
};

class Reader {
public:
    Reader(const uint8_t* data, size_t size) : m_Data(data), m_Size(size) {}
    template <class T>
    bool Get(T& value)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        return Get(&value, sizeof(T));
    }
    bool Get(void* out, size_t size)
    {
        // Compares with what is left instead of adding to the position, so a huge size from the
        // file cannot wrap around. The position never passes the end, so the subtraction cannot
        // either.
        if (size > m_Size - m_At)
            return false;
        std::memcpy(out, m_Data + m_At, size);
        m_At += size;
        return true;
    }
    const uint8_t* Here() const { return m_Data + m_At; }
    bool Skip(size_t size)
    {
        if (size > m_Size - m_At)
            return false;
        m_At += size;
        return true;
    }
    bool AtEnd() const { return m_At == m_Size; }

private:
    const uint8_t* m_Data;
    size_t m_Size;
    size_t m_At = 0;
};

}  // namespace

bool NavMesh::Save(const std::filesystem::path& file) const
{
    Writer payload;
    // Load reads in this same order: settings, mesh parameters, tile count, then a size and data
    // for each tile.
    payload.Put(m_Settings);
    payload.Put(*m_Mesh->getParams());
    const dtNavMesh& mesh = *m_Mesh;
    uint32_t tiles = 0;
    // The mesh has slots that hold no tile. This test must agree with the one in the writing loop
    // below, or the count would not match the tiles that follow.
    for (int i = 0; i < mesh.getMaxTiles(); ++i)
        if (const dtMeshTile* tile = mesh.getTile(i); tile && tile->header && tile->dataSize > 0)
            ++tiles;
    payload.Put(tiles);
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        if (!tile || !tile->header || tile->dataSize <= 0)
            continue;
        payload.Put(uint32_t(tile->dataSize));
        payload.Put(tile->data, size_t(tile->dataSize));
    }

    NavHash hash;
    hash.Add(payload.Bytes().data(), payload.Bytes().size());
    Header header{};
    std::memcpy(header.magic, kMagic, sizeof(kMagic));
    header.version = kVersion;
    header.inputHash = m_InputHash;
    header.payloadHash = hash.Value();
    header.payloadSize = payload.Bytes().size();
    Writer out;
    out.Put(header);
    out.Put(payload.Bytes().data(), payload.Bytes().size());

    std::error_code ec;
    // The error code is not looked at: if the folder could not be made, the write below fails and
    // is logged.
    if (file.has_parent_path())
        std::filesystem::create_directories(file.parent_path(), ec);
    std::string error;
    FileLayer files;
    if (!ReplaceFileAtomically(files, file, out.Bytes(), {}, error)) {
        LogError("navigation cache: cannot write ", file.string(), ": ", error);
        return false;
    }
    return true;
}

std::unique_ptr<NavMesh> NavMesh::Load(const std::filesystem::path& file, uint64_t expectedHash)
{
    std::vector<uint8_t> bytes;
    std::string error;
    FileLayer files;
    switch (ReadFileBytes(files, file, bytes, error, kMaxFileBytes)) {
    // Having no cache yet is ordinary, so nothing is logged.
    case FileReadStatus::Missing: return nullptr;
    case FileReadStatus::Failed:
    case FileReadStatus::IoError: LogWarn("navigation cache: cannot read ", file.string(), ": ", error); return nullptr;
    case FileReadStatus::Ok: break;
    }
    // Logs the reason and gives null; a partly loaded mesh is released as the function returns.
    auto refuse = [&](const char* why) -> std::unique_ptr<NavMesh> {
        LogWarn("navigation cache: ", file.string(), " ", why);
        return nullptr;
    };
    Reader in(bytes.data(), bytes.size());
    Header header{};
    if (!in.Get(header) || std::memcmp(header.magic, kMagic, sizeof(kMagic)) != 0 || header.version != kVersion)
        return refuse("is not a navigation cache of this version");
    // Tested before the payload is hashed, so an outdated cache is turned down cheaply.
    if (expectedHash != 0 && header.inputHash != expectedHash)
        return nullptr;  // built from another world: the caller rebuilds, nothing to report
    // The header was read in full by now, so the subtraction cannot wrap.
    if (header.payloadSize != bytes.size() - sizeof(Header))
        return refuse("is cut short");
    NavHash hash;
    hash.Add(in.Here(), size_t(header.payloadSize));
    // Nothing in the payload is interpreted until its hash has matched.
    if (hash.Value() != header.payloadHash)
        return refuse("is damaged");

    auto mesh = std::unique_ptr<NavMesh>(new NavMesh());
    dtNavMeshParams params;
    uint32_t tiles = 0;
    if (!in.Get(mesh->m_Settings) || !in.Get(params) || !in.Get(tiles))
        return refuse("is cut short");
    // The tile limit is the 14 bits Build allows, and there cannot be more stored tiles than
    // slots.
    if (params.maxTiles <= 0 || params.maxTiles > (1 << 14) || params.maxPolys <= 0 ||
        tiles > uint32_t(params.maxTiles))
        return refuse("has a bad layout");
    mesh->m_InputHash = header.inputHash;
    mesh->m_Mesh = dtAllocNavMesh();
    if (!mesh->m_Mesh || dtStatusFailed(mesh->m_Mesh->init(&params)))
        return refuse("has a bad layout");
    for (uint32_t t = 0; t < tiles; ++t) {
        uint32_t size = 0;
        // A tile's data begins with Detour's header, so anything smaller cannot be a tile.
        if (!in.Get(size) || size < sizeof(dtMeshHeader))
            return refuse("is cut short");
        auto* data = static_cast<unsigned char*>(dtAlloc(int(size), DT_ALLOC_PERM));
        if (!data)
            return refuse("is too large");
        // Until addTile succeeds the block belongs to this function, so both failures below free
        // it; afterwards the mesh does.
        if (!in.Get(data, size)) {
            dtFree(data);
            return refuse("is cut short");
        }
        if (dtStatusFailed(mesh->m_Mesh->addTile(data, int(size), DT_TILE_FREE_DATA, 0, nullptr))) {
            dtFree(data);
            return refuse("has a tile Detour refuses");
        }
    }
    // The tiles must use up the payload exactly; leftover bytes mean the count and the contents
    // disagree.
    if (!in.AtEnd())
        return refuse("has trailing data");
    if (!mesh->InitQuery())
        return nullptr;
    return mesh;
}

std::unique_ptr<NavMesh> NavMesh::LoadOrBuild(const std::filesystem::path& cacheFile, const NavGeometry& geometry,
                                              const NavBuildSettings& settings, bool* fromCache)
{
    // The same hash Build stores in the mesh, so a file saved below will match on the next run
    // with equal input.
    const uint64_t hash = HashInput(geometry, settings);
    // Set before any work, so the caller also has an answer when the build fails.
    if (fromCache)
        *fromCache = false;
    // Whatever the reason for a null, missing, outdated or damaged, the answer is the same: build
    // again.
    if (auto cached = Load(cacheFile, hash)) {
        if (fromCache)
            *fromCache = true;
        return cached;
    }
    auto built = Build(geometry, settings);
    if (built)
        built->Save(cacheFile);  // a failed write is logged; the mesh is still good for this run
    return built;
}

}  // namespace mg
