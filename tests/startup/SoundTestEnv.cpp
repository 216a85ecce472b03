#include "tests/startup/SoundTestEnv.h"

namespace startuptest {

SoundTestEnv::SoundTestEnv()
{
    const auto root = m_Folder.Path();
    for (const char* voice : {"attack", "reload", "moveout", "incoming", "fallback", "retreat", "defend1", "defend2",
                              "takecover", "danger1", "danger2", "roger1", "roger2"})
        WriteClip(root, std::string("Sound/Voices/") + voice, 0.5f);
    WriteClip(root, "Music/Title", 4.0f);
    WriteClip(root, "Sound/click", 0.1f);
    WriteClip(root, "Sound/long", 5.0f);
    m_Resources.AddRoot(root);

    m_Clock.StartAt(mg::CivilTime{2025, 3, 14, 12, 0, 0, 0}, mg::Clock::Mode::GameTime);
    for (const char* name : {"Title", "Lobby"})
        m_Scenes.Register(name, [](mg::Scene&) { return true; });
    m_Registry.Set(&m_Time);
    m_Registry.Set(&m_Clock);
    m_Registry.Set(&m_Scenes);
    m_Registry.Set(&m_Resources);
    m_Registry.Set(&m_Audio);
    m_Registry.Set(&m_Data);
    m_App.AddSystem(mg::FramePhase::Audio, m_AudioFrames);
    Enter("Title");
}

SoundTestEnv::~SoundTestEnv() { m_App.Shutdown(); }

void SoundTestEnv::Enter(const std::string& scene)
{
    m_Scenes.LoadScene(scene);
    m_Scenes.ApplyPendingLoad([this](mg::Scene& old) { m_AudioFrames.OnSceneUnloading(old); });
}

std::vector<mg::SourceParams> SoundTestEnv::PlayingSourcesOf(const mg::AudioClip& clip) const
{
    std::vector<mg::SourceParams> out;
    // The null output numbers its sources from 1.
    for (uint32_t source = 1; source <= static_cast<uint32_t>(m_Backend->SourceCapacity()); ++source) {
        const mg::SourceParams* p = m_Backend->Params(source);
        if (p && m_Backend->IsPlaying(source) &&
            (p->buffer == clip.FlatBuffer() || p->buffer == clip.PositionedBuffer()))
            out.push_back(*p);
    }
    return out;
}

}  // namespace startuptest
