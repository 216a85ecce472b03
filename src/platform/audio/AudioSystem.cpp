/*
 * Chooses an output, shares loaded clips by path and lends a limited pool of output sources to the
 * registered players. Update works in a fixed order: listener and player positions first, then the
 * output's clock, then a poll of the players, so a sound that finishes in this step can be noticed
 * in the same frame. Sources come back through ReleaseSource and are reused before new ones are
 * made. Started sounds go into a bounded, numbered record that callers read with a cursor.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/OpenAlBackend.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/engine/Log.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Resources.h"

#include <algorithm>

namespace mg {

namespace {

std::shared_ptr<AudioBackend> OpenOutput(const AudioSettings& settings)
{
    if (settings.headless) {
        LogInfo("audio: no output (headless run); sounds are tracked but silent");
        return std::make_shared<NullAudioBackend>("headless");
    }
    std::string error;
    if (auto backend = OpenAlBackend::Open(settings.device, error)) {
        LogInfo("audio: output ", backend->Name(), ", ", backend->SourceCapacity(), " sources");
        return backend;
    }
    LogWarn("audio: ", error, "; falling back to no output, the game runs silent");
    return std::make_shared<NullAudioBackend>(error);
}

}  // namespace

AudioSystem::AudioSystem(const AudioSettings& settings) : AudioSystem(OpenOutput(settings), settings.maxSources) {}

// A null backend is replaced here, so the other methods use m_Backend without checking it.
AudioSystem::AudioSystem(std::shared_ptr<AudioBackend> backend, int maxSources)
    : m_Backend(backend ? std::move(backend) : std::make_shared<NullAudioBackend>()), m_MaxSources(maxSources)
{
}

AudioSystem::~AudioSystem()
{
    for (SoundPlayer* player : m_Players)
        player->Detach();
    for (uint32_t source : m_FreeSources)
        m_Backend->Stop(source);
}

// --- Clips -----------------------------------------------------------------------------------------

std::shared_ptr<const AudioClip> AudioSystem::LoadClip(std::string_view path)
{
    // The cache holds weak pointers, so it does not keep a clip alive. An expired entry falls
    // through, the file is decoded again and the new clip overwrites the entry.
    if (auto it = m_Clips.find(path); it != m_Clips.end())
        if (auto clip = it->second.lock())
            return clip;
    // A path that failed once is not tried again by this system, so a sound requested every frame
    // costs one file lookup and one warning.
    if (m_BadClips.count(path))
        return nullptr;
    auto fail = [&](auto&&... why) -> std::shared_ptr<const AudioClip> {
        LogWarn("audio: no sound clip ", path, ": ", why...);
        m_BadClips.emplace(path);
        return nullptr;
    };

    const Resources* resources = &Registry::Current().Get<Resources>();
    const auto file = resources->Locate(path, {".ogg", ".wav"});
    if (!file)
        return fail("not found");
    const auto bytes = ReadTextFile(*file);
    if (!bytes)
        return fail("cannot read ", file->string());
    std::string error;
    const auto pcm = DecodeSound({reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()}, error);
    if (!pcm)
        return fail(file->string(), ": ", error);
    if (pcm->Frames() == 0)
        return fail(file->string(), " holds no sound");
    auto clip = AudioClip::Create(std::string(path), *pcm, m_Backend);
    if (!clip)
        return fail("the output refused it");
    m_Clips[std::string(path)] = clip;
    return clip;
}

std::shared_ptr<const AudioClip> AudioSystem::CreateClip(std::string name, const PcmData& pcm)
{
    // Bypasses the cache: two clips may share a name, and LoadClip does not find them.
    return AudioClip::Create(std::move(name), pcm, m_Backend);
}

// --- Frame -----------------------------------------------------------------------------------------

void AudioSystem::SetListener(const ListenerPose& pose)
{
    m_Listener = pose;
    m_Backend->SetListener(pose.position, pose.forward, pose.up);
}

int AudioSystem::AddListener(std::function<ListenerPose()> pose)
{
    const int handle = m_NextListener++;
    m_Listeners.emplace_back(handle, std::move(pose));
    return handle;
}

void AudioSystem::RemoveListener(int handle)
{
    std::erase_if(m_Listeners, [&](const auto& l) { return l.first == handle; });
}

void AudioSystem::Update(float unscaledDeltaTime)
{
    // Removal keeps the order of the rest, so back() is the newest listener still registered.
    if (!m_Listeners.empty())
        SetListener(m_Listeners.back().second());
    // These loops walk m_Players directly, so the player calls inside them must not register or
    // unregister a player.
    for (SoundPlayer* player : m_Players)
        player->RefreshPosition();
    m_Backend->Advance(unscaledDeltaTime);
    for (SoundPlayer* player : m_Players)
        player->Poll();
}

void AudioSystem::StopScope(const void* scope)
{
    for (SoundPlayer* player : m_Players)
        if (player->Scope() == scope)
            player->Stop();
}

// --- Players and sources ---------------------------------------------------------------------------

void AudioSystem::Register(SoundPlayer* player) { m_Players.push_back(player); }

void AudioSystem::Unregister(SoundPlayer* player)
{
    // Newest players go first, usually.
    auto it = std::find(m_Players.rbegin(), m_Players.rend(), player);
    // The base of a reverse iterator lies one past its element, so it is stepped once first to
    // erase the right one.
    if (it != m_Players.rend())
        m_Players.erase(std::next(it).base());
}

// The output is asked each time because its capacity can shrink while running. With 256 sources
// there, a cap of 32 gives 32 and a cap of 0 gives 256.
int AudioSystem::SourceCapacity() const
{
    const int device = m_Backend->SourceCapacity();
    return m_MaxSources > 0 ? std::min(device, m_MaxSources) : device;
}

// Empty when the budget is spent or the output cannot make another source. Each id handed out must
// come back once through ReleaseSource, or m_SourcesInUse no longer matches reality.
std::optional<uint32_t> AudioSystem::AcquireSource()
{
    if (m_SourcesInUse >= SourceCapacity())
        return std::nullopt;
    uint32_t source = 0;
    if (!m_FreeSources.empty()) {
        source = m_FreeSources.back();
        m_FreeSources.pop_back();
    } else if (auto made = m_Backend->CreateSource()) {
        source = *made;
        ++m_SourcesCreated;
    } else {
        return std::nullopt;
    }
    ++m_SourcesInUse;
    return source;
}

void AudioSystem::ReleaseSource(uint32_t source)
{
    m_Backend->Stop(source);
    m_Backend->SetSource(source, SourceParams{.buffer = 0});  // lets the clip's buffer go
    m_FreeSources.push_back(source);
    --m_SourcesInUse;
    // The busy warning is armed again only after a margin has come free, so use that hovers at the
    // limit does not log over and over. A capacity of 256 needs use to fall to 224; a capacity of
    // 4 needs 3.
    const int capacity = SourceCapacity();
    if (m_SourcesInUse <= capacity - std::max(1, capacity / 8))
        m_ReportedLimit = false;
}

void AudioSystem::NoteSkipped(const AudioClip& clip)
{
    if (m_ReportedLimit)
        return;
    m_ReportedLimit = true;
    LogWarn("audio: all ", SourceCapacity(), " sound sources are busy; skipped ", clip.Path(),
            " (further skips stay quiet until sources free up)");
}

void AudioSystem::NoteStarted(const AudioClip& clip)
{
    // Numbers keep rising while old entries drop off the front, so a cursor stays meaningful after
    // the record has been trimmed.
    m_Started.emplace_back(m_NextStarted++, clip.Path());
    while (m_Started.size() > kRecordLimit)
        m_Started.pop_front();
}

// A cursor is the number the next sound will get, hence the inclusive test: with entries 3 to 7,
// cursor 5 returns 5, 6 and 7. Sounds already trimmed are left out.
std::vector<std::string> AudioSystem::StartedSince(uint64_t cursor) const
{
    std::vector<std::string> out;
    for (const auto& [seq, path] : m_Started)
        if (seq >= cursor)
            out.push_back(path);
    return out;
}

}  // namespace mg
