#pragma once
// The current scene's sound: music, interface and battle effects handed in as clips, and the crew's
// thirteen radio voices. It lives on the scene object "SoundManager", made by the first Instance()
// read in a scene, and ends with that scene together with every sound it started.
//
// The music and sound options are read when a sound starts, never later. Each voice has one player
// that restarts its line; every other sound gets a player of its own for as long as it plays. A
// finished one-shot hands its player (and its output sources) to the next sound, so a long lobby
// visit never runs the output out of sources; loops keep theirs until the scene ends.
#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/engine/Component.h"

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

namespace mg {
class AudioSystem;
}

using AudioClipPtr = std::shared_ptr<const mg::AudioClip>;

class SoundManager : public mg::Component {
public:
    inline static constexpr const char* OBJECT_NAME = "SoundManager";
    // Half flat, half positioned: with the manager at the listener both halves are heard in full.
    static constexpr float DEFAULT_PAN_LEVEL = 0.5f;
    static constexpr float DEFAULT_VOLUME = 1.0f;

    // The scene's manager, made (with its voices loaded) on first use in that scene. Components pass
    // their own scene; the active scene's is for callers outside any, and there must be one (nothing
    // plays between scenes: the sound would outlive every scene).
    static SoundManager& Instance(mg::Scene& scene);
    static SoundManager& Instance();

    ~SoundManager() override;

    // Loads the thirteen voice clips; a missing one stays null and its voice is silent.
    void LoadVoice();
    // The clip at a resource path ("Sound/snd_ui_tab"); null when there is none or it is no sound. For
    // callers that hold no manager; the manager loads its voices through its own audio system.
    static AudioClipPtr LoadAudioClip(std::string_view strAudio);

    // Voices ignore the sound option and restart when asked again while playing.
    void PlayVoiceAttack() { PlayVoice(m_acAttack, m_asAttack); }
    void PlayVoiceReload() { PlayVoice(m_acReload, m_asReload); }
    void PlayVoiceMove() { PlayVoice(m_acMove, m_asMove); }
    void PlayVoiceIncoming() { PlayVoice(m_acIncoming, m_asIncoming); }
    void PlayVoiceFallback() { PlayVoice(m_acFallback, m_asFallback); }
    void PlayVoiceRetreat() { PlayVoice(m_acRetreat, m_asRetreat); }
    void PlayVoiceDefend1() { PlayVoice(m_acDefend1, m_asDefend1); }
    void PlayVoiceDefend2() { PlayVoice(m_acDefend2, m_asDefend2); }
    void PlayVoiceTakecover() { PlayVoice(m_acTakecover, m_asTakecover); }
    void PlayVoiceDanger1() { PlayVoice(m_acDanger1, m_asDanger1); }
    void PlayVoiceDanger2() { PlayVoice(m_acDanger2, m_asDanger2); }
    void PlayVoiceRoger1() { PlayVoice(m_acRoger1, m_asRoger1); }
    void PlayVoiceRoger2() { PlayVoice(m_acRoger2, m_asRoger2); }

    // Music, looping, only while the music option is on.
    void PlayAudioClipBGM(const AudioClipPtr& acSound) { PlayAudioClipBGM(acSound, DEFAULT_VOLUME); }
    void PlayAudioClipBGM(const AudioClipPtr& acSound, float fVolume);
    // Effects, only while the sound option is on.
    void PlayAudioClip(const AudioClipPtr& acSound, bool bLoop)
    {
        PlayAudioClip(acSound, bLoop, false, DEFAULT_PAN_LEVEL, DEFAULT_VOLUME);
    }
    void PlayAudioClip(const AudioClipPtr& acSound, float fVolume, bool bLoop)
    {
        PlayAudioClip(acSound, bLoop, false, DEFAULT_PAN_LEVEL, fVolume);
    }
    void PlayAudioClip(const AudioClipPtr& acSound, bool bLoop, float fVolume)
    {
        PlayAudioClip(acSound, bLoop, false, DEFAULT_PAN_LEVEL, fVolume);
    }
    // bAwake: the sound starts again by itself when the manager's object is enabled again.
    void PlayAudioClip(const AudioClipPtr& acSound, bool bLoop, bool bAwake, float fPanLevel, float fVolume);
    void PlayDefaultSound(const AudioClipPtr& ac, bool bLoop) { PlayAudioClip(ac, bLoop); }

    // Players made so far (voices included) and how many of them are sounding.
    size_t PlayerCount() const;
    size_t PlayingCount() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnDestroy() override;

    AudioClipPtr m_acAttack, m_acReload, m_acMove, m_acIncoming, m_acFallback, m_acRetreat, m_acDefend1, m_acDefend2,
        m_acTakecover, m_acDanger1, m_acDanger2, m_acRoger1, m_acRoger2;
    std::unique_ptr<mg::SoundPlayer> m_asAttack, m_asReload, m_asMove, m_asIncoming, m_asFallback, m_asRetreat,
        m_asDefend1, m_asDefend2, m_asTakecover, m_asDanger1, m_asDanger2, m_asRoger1, m_asRoger2;

private:
    struct Sound {
        std::unique_ptr<mg::SoundPlayer> player;
        bool bAwake = false;
    };

    void PlayVoice(const AudioClipPtr& clip, std::unique_ptr<mg::SoundPlayer>& player);
    void StartSound(const AudioClipPtr& clip, bool bLoop, bool bAwake, float fPanLevel, float fVolume);
    std::unique_ptr<mg::SoundPlayer> NewPlayer() const;
    template <class Fn>
    void ForEachPlayer(Fn&& fn) const;

    mg::AudioSystem* m_Audio = nullptr;  // null: this manager plays nothing
    std::vector<Sound> m_Sounds;
};
