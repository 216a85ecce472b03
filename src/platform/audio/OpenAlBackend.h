#pragma once
// Sound through OpenAL Soft. Its driver comes from ALSOFT_DRIVERS ("null" plays nothing and needs no
// device). Engine positions are left-handed (+Z forward); OpenAL's are right-handed, so Z is mirrored
// on the way in, as the renderer does for its view matrix.
#include "platform/audio/AudioBackend.h"

#include <memory>
#include <vector>

namespace mg {

class OpenAlBackend : public AudioBackend {
public:
    // Null with `error` set when no device or context can be opened.
    static std::unique_ptr<OpenAlBackend> Open(const std::string& deviceName, std::string& error);
    ~OpenAlBackend() override;

    std::string Name() const override { return "OpenAL Soft (" + m_DeviceName + ")"; }
    int SourceCapacity() const override { return m_Capacity; }
    uint32_t CreateBuffer(const PcmData& pcm) override;
    void DeleteBuffer(uint32_t buffer) override;
    std::optional<uint32_t> CreateSource() override;
    void SetSource(uint32_t source, const SourceParams& params) override;
    void Play(uint32_t source, float offsetSeconds) override;
    void Stop(uint32_t source) override;
    bool IsPlaying(uint32_t source) const override;
    float Offset(uint32_t source) const override;
    void SetListener(const glm::vec3& position, const glm::vec3& forward, const glm::vec3& up) override;
    void Advance(float deltaTime) override;

private:
    OpenAlBackend() = default;
    void MakeCurrent() const;
    // A buffer loops from its loop start, not its first frame, when the extension is there (logged once
    // when it is not: the whole buffer loops).
    void SetLoopPoints(uint32_t buffer, const PcmData& pcm);

    // ALCdevice and ALCcontext; their tag names differ between OpenAL releases, so none here.
    void* m_Device = nullptr;
    void* m_Context = nullptr;
    std::string m_DeviceName;
    int m_Capacity = 0;
    std::vector<uint32_t> m_Sources;
    bool m_CanDetectDisconnect = false;
    bool m_HasLoopPoints = false;  // AL_SOFT_loop_points
    bool m_ReportedNoLoopPoints = false;
    bool m_ReportedDisconnect = false;
};

}  // namespace mg
