/*
 * Plays sound through an OpenAL device and context of its own. Open creates both and records the
 * source limit and extensions that later calls depend on; sources are then made on demand, set up,
 * played and finally deleted with the context. OpenAL acts on whichever context is current, so
 * methods that touch its objects select this one first. Positions and directions are passed with z
 * negated, because forward is +z here and -z in OpenAL's default orientation.
 */
#include "platform/audio/OpenAlBackend.h"

#include "platform/engine/Log.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <algorithm>

namespace mg {

namespace {

ALCdevice* Dev(void* p) { return static_cast<ALCdevice*>(p); }
ALCcontext* Ctx(void* p) { return static_cast<ALCcontext*>(p); }

// OpenAL Soft's default when the device will not say.
constexpr int kFallbackSources = 256;
// Gain stops falling beyond this distance, so far battle sounds stay faintly audible.
constexpr float kMaxDistance = 500.0f;

}  // namespace

// On failure the result is null and error holds the reason. The object exists before the device is
// opened, so its destructor cleans up whatever was reached on an early return.
std::unique_ptr<OpenAlBackend> OpenAlBackend::Open(const std::string& deviceName, std::string& error)
{
    std::unique_ptr<OpenAlBackend> backend(new OpenAlBackend());
    backend->m_Device = alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
    if (!backend->m_Device) {
        error = deviceName.empty() ? "no audio device" : "no audio device \"" + deviceName + "\"";
        return nullptr;
    }
    backend->m_Context = alcCreateContext(Dev(backend->m_Device), nullptr);
    if (!backend->m_Context || !alcMakeContextCurrent(Ctx(backend->m_Context))) {
        error = "the audio device refused a context";
        return nullptr;  // the destructor closes the device
    }
    const ALCchar* name = alcGetString(Dev(backend->m_Device), ALC_DEVICE_SPECIFIER);
    backend->m_DeviceName = name ? name : "default";
    ALCint mono = 0, stereo = 0;
    alcGetIntegerv(Dev(backend->m_Device), ALC_MONO_SOURCES, 1, &mono);
    alcGetIntegerv(Dev(backend->m_Device), ALC_STEREO_SOURCES, 1, &stereo);
    // A device that reports nothing for both counts gets the fallback; CreateSource lowers the
    // number if the real limit proves smaller.
    backend->m_Capacity = mono + stereo > 0 ? mono + stereo : kFallbackSources;
    // Attenuation like the usual engine default (full gain within 1 unit, then 1/distance); no
    // Doppler, since objects that teleport would warble.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    alDopplerFactor(0.0f);
    // Errors stay set until read, so this drops one left by the setup before it can be blamed on a
    // later call.
    alGetError();
    backend->m_CanDetectDisconnect = alcIsExtensionPresent(Dev(backend->m_Device), "ALC_EXT_disconnect") == ALC_TRUE;
    backend->m_HasLoopPoints = alIsExtensionPresent("AL_SOFT_loop_points") == AL_TRUE;
    return backend;
}

OpenAlBackend::~OpenAlBackend()
{
    // The order matters: sources need their context, a context should not be current when
    // destroyed, and alcCloseDevice fails while the device still has contexts or buffers. Clips
    // share ownership of the backend so that their buffers go first.
    if (m_Context) {
        MakeCurrent();
        if (!m_Sources.empty())
            alDeleteSources(static_cast<ALsizei>(m_Sources.size()), m_Sources.data());
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(Ctx(m_Context));
    }
    if (m_Device)
        alcCloseDevice(Dev(m_Device));
}

void OpenAlBackend::MakeCurrent() const
{
    // Several systems can live in one process (tests); each works in its own context.
    if (alcGetCurrentContext() != m_Context)
        alcMakeContextCurrent(Ctx(m_Context));
}

// Returns 0 on failure, the id OpenAL itself uses for no buffer.
uint32_t OpenAlBackend::CreateBuffer(const PcmData& pcm)
{
    if (pcm.samples.empty() || (pcm.channels != 1 && pcm.channels != 2))
        return 0;
    MakeCurrent();
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR)
        return 0;
    // The size is in bytes and samples already counts both channels: 1000 stereo frames are 2000
    // samples, or 4000 bytes.
    alBufferData(buffer, pcm.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, pcm.samples.data(),
                 static_cast<ALsizei>(pcm.samples.size() * sizeof(int16_t)), pcm.sampleRate);
    if (const ALenum err = alGetError(); err != AL_NO_ERROR) {
        LogError("audio: OpenAL refused a buffer (", alGetString(err), ")");
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    if (pcm.HasLoopPoints())
        SetLoopPoints(buffer, pcm);
    return buffer;
}

void OpenAlBackend::SetLoopPoints(uint32_t buffer, const PcmData& pcm)
{
    // This has to happen before a source uses the buffer, since the extension refuses loop points
    // on a buffer in use. A refusal is not fatal: the buffer remains usable and loops as a whole.
    if (m_HasLoopPoints) {
        const ALint points[2] = {static_cast<ALint>(pcm.loopStart), static_cast<ALint>(pcm.LoopEndFrame())};
        alBufferiv(buffer, AL_LOOP_POINTS_SOFT, points);
        const ALenum err = alGetError();
        if (err == AL_NO_ERROR)
            return;
        LogWarn("audio: OpenAL refused loop points ", pcm.loopStart, "..", pcm.LoopEndFrame(), " (", alGetString(err),
                ")");
    } else if (!m_ReportedNoLoopPoints) {
        LogWarn("audio: this OpenAL cannot loop from a point; music repeats from its start");
    }
    m_ReportedNoLoopPoints = true;
}

// OpenAL will not delete a buffer that is attached to a source, so sources must let go of it
// first, as AudioSystem::ReleaseSource does by setting buffer 0.
void OpenAlBackend::DeleteBuffer(uint32_t buffer)
{
    MakeCurrent();
    alDeleteBuffers(1, &buffer);
    alGetError();
}

std::optional<uint32_t> OpenAlBackend::CreateSource()
{
    // Sources stay in m_Sources until the destructor, so its size is the number made. If the
    // device refuses the 65th, the capacity becomes 64 and later calls stop here without asking it
    // again.
    if (static_cast<int>(m_Sources.size()) >= m_Capacity)
        return std::nullopt;
    MakeCurrent();
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) {
        m_Capacity = static_cast<int>(m_Sources.size());  // the device's real limit
        return std::nullopt;
    }
    // With these distances a sound has full gain up to 1 unit, a tenth at 10 units, and 1/500 from
    // 500 units outward.
    alSourcef(source, AL_REFERENCE_DISTANCE, 1.0f);
    alSourcef(source, AL_MAX_DISTANCE, kMaxDistance);
    m_Sources.push_back(source);
    return source;
}

void OpenAlBackend::SetSource(uint32_t source, const SourceParams& p)
{
    MakeCurrent();
    ALint current = 0;
    alGetSourcei(source, AL_BUFFER, &current);
    // Comparing first lets gain, pitch or position be updated on a playing source without
    // interrupting it.
    if (static_cast<uint32_t>(current) != p.buffer) {
        alSourceStop(source);  // a buffer can only change on a stopped source
        alSourcei(source, AL_BUFFER, static_cast<ALint>(p.buffer));
    }
    alSourcef(source, AL_GAIN, p.gain);
    alSourcef(source, AL_PITCH, p.pitch);
    alSourcei(source, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
    alSourcei(source, AL_SOURCE_RELATIVE, p.relative ? AL_TRUE : AL_FALSE);
    // A relative position is measured from the listener, so zero puts the sound at the ears, with
    // no direction or distance loss.
    if (p.relative)
        alSource3f(source, AL_POSITION, 0, 0, 0);
    else
        alSource3f(source, AL_POSITION, p.position.x, p.position.y, -p.position.z);
    alGetError();
}

void OpenAlBackend::Play(uint32_t source, float offsetSeconds)
{
    MakeCurrent();
    // An offset set on a stopped source takes effect at the next play, so stopping first makes a
    // restart begin exactly there. Negative offsets are raised to 0 because OpenAL rejects them.
    alSourceStop(source);
    alSourcef(source, AL_SEC_OFFSET, std::max(0.0f, offsetSeconds));
    alSourcePlay(source);
    alGetError();
}

void OpenAlBackend::Stop(uint32_t source)
{
    MakeCurrent();
    alSourceStop(source);
    alGetError();
}

bool OpenAlBackend::IsPlaying(uint32_t source) const
{
    MakeCurrent();
    // The starting value makes a failed query read as not playing.
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

float OpenAlBackend::Offset(uint32_t source) const
{
    MakeCurrent();
    ALfloat seconds = 0;
    alGetSourcef(source, AL_SEC_OFFSET, &seconds);
    return seconds;
}

void OpenAlBackend::SetListener(const glm::vec3& position, const glm::vec3& forward, const glm::vec3& up)
{
    MakeCurrent();
    alListener3f(AL_POSITION, position.x, position.y, -position.z);
    // OpenAL expects the forward vector first, then up, in one array.
    const ALfloat orientation[6] = {forward.x, forward.y, -forward.z, up.x, up.y, -up.z};
    alListenerfv(AL_ORIENTATION, orientation);
    alGetError();
}

// OpenAL keeps its own clock, so the time step is unused and this only watches for a lost device.
// The flag starts as connected, so a failed query raises no false alarm, and after one report the
// polling ends.
void OpenAlBackend::Advance(float)
{
    if (m_ReportedDisconnect || !m_CanDetectDisconnect)
        return;
    ALCint connected = 1;
    alcGetIntegerv(Dev(m_Device), ALC_CONNECTED, 1, &connected);
    if (!connected) {
        LogWarn("audio: the output device ", m_DeviceName, " is gone; sounds are silent from now on");
        m_ReportedDisconnect = true;
    }
}

}  // namespace mg
