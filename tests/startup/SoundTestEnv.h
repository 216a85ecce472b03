#pragma once
// The services the sound manager reaches for, in a registry of its own: time, scenes ("Title",
// "Lobby"), a data manager, resources in a temp folder with generated WAV clips, and an audio system
// on a null output whose sources a test can inspect. Frames are stepped by hand.
#include "core/DataManager.h"
#include "platform/audio/AudioFrameSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "tests/startup/TestClips.h"
#include "tests/support/TestSupport.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace startuptest {

class SoundTestEnv {
public:
    // Clip paths written under the resource root: every crew voice (0.5 s), "Music/Title" (4 s),
    // "Sound/click" (0.1 s) and "Sound/long" (5 s).
    SoundTestEnv();
    ~SoundTestEnv();

    void Frame(double seconds = 1.0 / 60.0) { m_App.RunFrame(seconds); }
    // Loads a scene at once (as the end of a frame would).
    void Enter(const std::string& scene);
    std::vector<std::string> StartedSince(uint64_t cursor) const { return m_Audio.StartedSince(cursor); }
    // Params of every source that plays the clip's flat or positioned buffer right now.
    std::vector<mg::SourceParams> PlayingSourcesOf(const mg::AudioClip& clip) const;

    mgtest::TempDir m_Folder;
    mg::Registry m_Registry;
    mg::ScopedRegistry m_Scope{m_Registry};
    mg::Time m_Time;
    mg::Clock m_Clock;
    mg::SceneManager m_Scenes;
    mg::Application m_App{m_Time, m_Clock, m_Scenes};
    mg::Resources m_Resources;
    std::shared_ptr<mg::NullAudioBackend> m_Backend = std::make_shared<mg::NullAudioBackend>("test");
    mg::AudioSystem m_Audio{m_Backend};
    mg::AudioFrameSystem m_AudioFrames{m_Audio, m_Time};
    DataManager m_Data;
};

}  // namespace startuptest
