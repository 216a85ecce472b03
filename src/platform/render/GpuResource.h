#pragma once
// CPU-side render data (meshes, textures) carries an identity and a version; the renderer keeps the
// GL copy in its own cache and refreshes it when the version moves. So meshes and textures can be
// made, changed and destroyed with no GL context (headless runs, tests) and never hold GL names.
#include <atomic>
#include <cstdint>

namespace mg {

class GpuResource {
public:
    GpuResource() : m_Id(NextId()) {}
    GpuResource(const GpuResource&) : m_Id(NextId()) {}
    GpuResource& operator=(const GpuResource&)
    {
        Touch();
        return *this;
    }

    uint64_t ResourceId() const { return m_Id; }
    uint32_t Version() const { return m_Version; }

protected:
    void Touch() { ++m_Version; }

private:
    static uint64_t NextId()
    {
        static std::atomic<uint64_t> next{1};
        return next++;
    }
    uint64_t m_Id;
    uint32_t m_Version = 1;
};

}  // namespace mg
