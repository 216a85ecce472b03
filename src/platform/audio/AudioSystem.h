#pragma once
// The sound service: picks an output (OpenAL Soft, or no output when headless or when no device
// opens, said once in the log), loads clips by resource path, lends output sources to players within
// the output's budget, moves the listener and keeps a record of every sound started.
#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace mg {

class SoundPlayer;

struct ListenerPose {
    glm::vec3 position{0.0f};
    glm::vec3 forward{0, 0, 1};
    glm::vec3 up{0, 1, 0};
};

struct AudioSettings {
    bool headless = false;  // never touch OpenAL
    std::string device;     // OpenAL device name; empty for the default
    int maxSources = 0;     // cap below the output's own limit; 0 for none
};

class AudioSystem {
public:
    // Started sounds remembered for StartedSince.
    static constexpr size_t kRecordLimit = 4096;

    explicit AudioSystem(const AudioSettings& settings = {});
    // Plays through the given output (tests hand in a NullAudioBackend they inspect).
    explicit AudioSystem(std::shared_ptr<AudioBackend> backend, int maxSources = 0);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    std::string OutputName() const { return m_Backend->Name(); }
    AudioBackend& Backend() const { return *m_Backend; }

    // "Sound/snd_ui_tab" -> .ogg or .wav under the Resources roots. Null (logged once per path) when
    // missing or unreadable. Clips are shared while anyone holds them.
    std::shared_ptr<const AudioClip> LoadClip(std::string_view path);
    // A clip from samples made in code; null when empty.
    std::shared_ptr<const AudioClip> CreateClip(std::string name, const PcmData& pcm);

    void SetListener(const ListenerPose& pose);
    // Listeners that follow something (the active camera). The one added last and not yet removed is
    // heard through, read at every Update; with none, the last pose set stays.
    int AddListener(std::function<ListenerPose()> pose);
    void RemoveListener(int handle);
    const ListenerPose& Listener() const { return m_Listener; }

    // Once a frame with the real frame time: moves the listener and the sounds that follow objects,
    // advances the output and gives back the sources of finished one-shots.
    void Update(float unscaledDeltaTime);
    // Stops every player of a scope (a scene that ends).
    void StopScope(const void* scope);

    int SourceCapacity() const;
    int SourcesInUse() const { return m_SourcesInUse; }
    size_t PlayerCount() const { return m_Players.size(); }

    // Every sound started, by clip path: take a cursor, later ask what started since.
    uint64_t StartedCursor() const { return m_NextStarted; }
    std::vector<std::string> StartedSince(uint64_t cursor) const;

private:
    friend class SoundPlayer;
    void Register(SoundPlayer* player);
    void Unregister(SoundPlayer* player);
    std::optional<uint32_t> AcquireSource();
    void ReleaseSource(uint32_t source);
    void NoteStarted(const AudioClip& clip);
    void NoteSkipped(const AudioClip& clip);

    std::shared_ptr<AudioBackend> m_Backend;
    int m_MaxSources = 0;
    std::vector<uint32_t> m_FreeSources;
    int m_SourcesCreated = 0, m_SourcesInUse = 0;
    bool m_ReportedLimit = false;

    std::vector<SoundPlayer*> m_Players;
    std::vector<std::pair<int, std::function<ListenerPose()>>> m_Listeners;
    int m_NextListener = 1;
    ListenerPose m_Listener;
    std::map<std::string, std::weak_ptr<AudioClip>, std::less<>> m_Clips;
    std::set<std::string, std::less<>> m_BadClips;

    std::deque<std::pair<uint64_t, std::string>> m_Started;
    uint64_t m_NextStarted = 0;
};

}  // namespace mg
