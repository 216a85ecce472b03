/*
 * Sets up the game's services on generated clips and a null audio output, with two empty scenes to
 * enter. The clips have to be written and the game built before the first scene is entered, and
 * the destructor shuts the game down while all members still exist.
 */
#include "tests/startup/SoundTestEnv.h"

#include <gtest/gtest.h>

namespace startuptest {

// In the class m_bBuilt comes after m_Folder, m_Backend and m_Game, so Build() finds them ready,
// and before the references, which are then bound to a game that is already built.
SoundTestEnv::SoundTestEnv() : m_bBuilt(Build())
{
    for (const char* name : {"Title", "Lobby"})
        m_Scenes.Register(name, [](mg::Scene&) { return true; });
    Enter("Title");
}

bool SoundTestEnv::Build()
{
    const auto root = m_Folder.Path();
    for (const char* voice : {"attack", "reload", "moveout", "incoming", "fallback", "retreat", "defend1", "defend2",
                              "takecover", "danger1", "danger2", "roger1", "roger2"})
        WriteClip(root, std::string("Sound/Voices/") + voice, 0.5f);
    WriteClip(root, "Music/Title", 4.0f);
    WriteClip(root, "Sound/click", 0.1f);
    WriteClip(root, "Sound/long", 5.0f);
    GameSetup setup;
    setup.m_ResourceRoots = {root, std::filesystem::path(MG_SOURCE_DIR) / "resources"};
    setup.m_Video.headless = true;
    setup.m_DataFolder = root / "data";
    setup.m_tStart = mg::CivilTime{2025, 3, 14, 12, 0, 0, 0};
    setup.m_AudioBackend = m_Backend;
    setup.m_bScriptedAds = true;
    std::string error;
    const bool built = m_Game.Build(setup, error);
    EXPECT_TRUE(built) << error;
    return built;
}

SoundTestEnv::~SoundTestEnv() { m_Game.Shutdown(); }

void SoundTestEnv::Enter(const std::string& scene)
{
    m_Scenes.LoadScene(scene);
    // LoadScene leaves the load pending; this carries it out without running a frame.
    m_App.ApplyPendingLoad();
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
