/*
 * Plays sounds through two sets of players: one per voice, made when that voice is first heard,
 * and a growing pool in m_Sounds for music and effects. Awake finds the audio system and loads the
 * voice clips; play calls then end in PlayVoice or StartSound, which take new players from
 * NewPlayer. ForEachPlayer walks both sets for counting, restarting and stopping. Without an audio
 * system the voice clips stay null and nothing is played.
 */
#include "startup/SoundManager.h"

#include "core/DataManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"

#include <utility>

namespace {

// Member pointers tie a voice's clip, player and path together, so one loop can serve all the
// voices. A voice absent from the table would be neither loaded by LoadVoice nor stopped along
// with the rest.
struct VoiceSlot {
    AudioClipPtr SoundManager::*clip;
    std::unique_ptr<mg::SoundPlayer> SoundManager::*player;
    const char* path;
};

constexpr VoiceSlot kVoices[] = {
    {&SoundManager::m_acAttack, &SoundManager::m_asAttack, "Sound/Voices/attack"},
    {&SoundManager::m_acReload, &SoundManager::m_asReload, "Sound/Voices/reload"},
    {&SoundManager::m_acMove, &SoundManager::m_asMove, "Sound/Voices/moveout"},
    {&SoundManager::m_acIncoming, &SoundManager::m_asIncoming, "Sound/Voices/incoming"},
    {&SoundManager::m_acFallback, &SoundManager::m_asFallback, "Sound/Voices/fallback"},
    {&SoundManager::m_acRetreat, &SoundManager::m_asRetreat, "Sound/Voices/retreat"},
    {&SoundManager::m_acDefend1, &SoundManager::m_asDefend1, "Sound/Voices/defend1"},
    {&SoundManager::m_acDefend2, &SoundManager::m_asDefend2, "Sound/Voices/defend2"},
    {&SoundManager::m_acTakecover, &SoundManager::m_asTakecover, "Sound/Voices/takecover"},
    {&SoundManager::m_acDanger1, &SoundManager::m_asDanger1, "Sound/Voices/danger1"},
    {&SoundManager::m_acDanger2, &SoundManager::m_asDanger2, "Sound/Voices/danger2"},
    {&SoundManager::m_acRoger1, &SoundManager::m_asRoger1, "Sound/Voices/roger1"},
    {&SoundManager::m_acRoger2, &SoundManager::m_asRoger2, "Sound/Voices/roger2"},
};

}  // namespace

SoundManager& SoundManager::Instance(mg::Scene& scene) { return scene.Singleton<SoundManager>(OBJECT_NAME); }

SoundManager& SoundManager::Instance()
{
    mg::Scene* scene = mg::Registry::Current().Get<mg::SceneManager>().ActiveScene();
    // A reference cannot stand for "no manager", so a call without an active scene ends the
    // program.
    if (!scene) {
        mg::LogError("SoundManager::Instance: called between scenes");
        std::abort();
    }
    return Instance(*scene);
}

SoundManager::~SoundManager() = default;

void SoundManager::Awake()
{
    m_Audio = Require<mg::AudioSystem>();
    LoadVoice();
}

void SoundManager::LoadVoice()
{
    for (const VoiceSlot& voice : kVoices) {
        this->*voice.clip = m_Audio ? m_Audio->LoadClip(voice.path) : nullptr;
        // A voice player keeps the clip it was made with; a reload gives it the new one.
        if (auto& player = this->*voice.player)
            player->SetClip(this->*voice.clip);
    }
}

AudioClipPtr SoundManager::LoadAudioClip(std::string_view strAudio)
{
    return mg::Registry::Current().Get<mg::AudioSystem>().LoadClip(strAudio);
}

// Needs a non-null m_Audio, since the callback below reads through it; PlayVoice and StartSound
// both check that before calling.
std::unique_ptr<mg::SoundPlayer> SoundManager::NewPlayer() const
{
    auto player = std::make_unique<mg::SoundPlayer>(m_Audio);
    player->SetScope(&GetScene());
    // The manager stands where the listener is, so the positioned half never fades or pans.
    mg::AudioSystem* audio = m_Audio;
    player->Follow([audio] { return audio->Listener().position; });
    return player;
}

void SoundManager::PlayVoice(const AudioClipPtr& clip, std::unique_ptr<mg::SoundPlayer>& player)
{
    if (!m_Audio || !clip)
        return;
    // The clip is set only when the player is made. Later calls just play it again, and LoadVoice
    // swaps the clip if the voices are reloaded.
    if (!player) {
        player = NewPlayer();
        player->SetLoop(false);
        player->SetClip(clip);
    }
    player->Play();
}

void SoundManager::PlayAudioClipBGM(const AudioClipPtr& acSound, float fVolume)
{
    if (!DataManager::Instance().GetAccount().m_bMusicOption)
        return;
    // Music shares the pool with effects, so starting a new track does not stop one that is
    // already looping.
    StartSound(acSound, true, false, DEFAULT_PAN_LEVEL, fVolume);
}

void SoundManager::PlayAudioClip(const AudioClipPtr& acSound, bool bLoop, bool bAwake, float fPanLevel, float fVolume)
{
    if (!DataManager::Instance().GetAccount().m_bSoundOption)
        return;
    StartSound(acSound, bLoop, bAwake, fPanLevel, fVolume);
}

void SoundManager::StartSound(const AudioClipPtr& clip, bool bLoop, bool bAwake, float fPanLevel, float fVolume)
{
    if (!m_Audio || !clip)
        return;
    Sound* sound = nullptr;
    // Takes the first idle player: with three made and the second finished, the second is reused
    // and the pool stays at three.
    for (Sound& s : m_Sounds)
        if (!s.player->IsPlaying()) {
            sound = &s;
            break;
        }
    if (!sound)
        sound = &m_Sounds.emplace_back(Sound{NewPlayer(), false});
    mg::SoundPlayer& player = *sound->player;
    // Everything is set anew, because a reused player still carries the loop, blend, volume and
    // awake flag of its last sound.
    sound->bAwake = bAwake;
    player.SetClip(clip);
    player.SetLoop(bLoop);
    player.SetSpatialBlend(fPanLevel);
    player.SetVolume(fVolume);
    // At the output's limit the sound is skipped (logged by the audio layer); nothing else stops.
    player.Play();
}

// Voices are passed with false, so OnEnable never restarts them. Voices not yet heard have no
// player and are skipped, which keeps them out of PlayerCount. Although the method is const, the
// callback may change the players, as unique_ptr does not pass constness on.
template <class Fn>
void SoundManager::ForEachPlayer(Fn&& fn) const
{
    for (const VoiceSlot& voice : kVoices)
        if (const auto& player = this->*voice.player)
            fn(*player, false);
    for (const Sound& s : m_Sounds)
        fn(*s.player, s.bAwake);
}

size_t SoundManager::PlayerCount() const
{
    size_t n = 0;
    ForEachPlayer([&](const mg::SoundPlayer&, bool) { ++n; });
    return n;
}

size_t SoundManager::PlayingCount() const
{
    size_t n = 0;
    ForEachPlayer([&](const mg::SoundPlayer& p, bool) { n += p.IsPlaying() ? 1 : 0; });
    return n;
}

void SoundManager::OnEnable()
{
    // The flag stays with the pool entry until another sound takes it over, so a one-shot that had
    // already finished is played again too.
    ForEachPlayer([](mg::SoundPlayer& p, bool bAwake) {
        if (bAwake)
            p.Play();
    });
}

void SoundManager::OnDisable()
{
    // Sounds started without bAwake do not come back after this; their players simply become free
    // for StartSound.
    ForEachPlayer([](mg::SoundPlayer& p, bool) { p.Stop(); });
}

void SoundManager::LateUpdate()
{
    // Players follow the listener through their own callback, so this moves only the manager's
    // object.
    if (m_Audio)
        GetTransform().SetPosition(m_Audio->Listener().position);
}

void SoundManager::OnDestroy()
{
    ForEachPlayer([](mg::SoundPlayer& p, bool) { p.Stop(); });
}
