#pragma once
// The game's services for the sound manager, in a registry of their own: empty scenes "Title" and
// "Lobby", resources in a temp folder with generated WAV clips ahead of the project's, and audio on a
// null output whose sources a test can inspect. Frames are stepped by hand.
#include "app/GameServices.h"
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
    std::shared_ptr<mg::NullAudioBackend> m_Backend = std::make_shared<mg::NullAudioBackend>("test");
    GameServices m_Game;  // the game's own services, with the clips above and a null output
    const bool m_bBuilt;
    mg::Registry& m_Registry = m_Game.GetRegistry();
    mg::Time& m_Time = m_Game.GetTime();
    mg::Clock& m_Clock = m_Game.GetClock();
    mg::SceneManager& m_Scenes = m_Game.GetScenes();
    mg::Application& m_App = m_Game.GetApp();
    mg::Resources& m_Resources = m_Game.GetResources();
    mg::AudioSystem& m_Audio = m_Game.GetAudio();
    DataManager& m_Data = m_Game.GetData();

private:
    bool Build();
};

}  // namespace startuptest
