#pragma once
// One headless run of the game for battle tests: the game's own services (GameServices::Build) with a
// recording transport, a silent audio output, a fixed clock and seed, the project's resources and the
// generated content. Scenes are the game's own, battles included.
#include "app/GameServices.h"
#include "core/DataManager.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/automation/ScriptRunner.h"
#include "platform/engine/Log.h"
#include "tests/support/RecordingTransport.h"
#include "tests/support/TestSupport.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace battletest {

class BattleTestEnv {
public:
    explicit BattleTestEnv(uint64_t seed = 7);
    ~BattleTestEnv();

    // Loads a scene and runs the frame that builds it and the first frame of it.
    void Enter(const std::string& scene);
    void Frames(int n);
    // One automation command, run to its end.
    bool Do(const std::string& line, int maxFrames = 60 * 60);
    const std::string& Error() const { return m_Driver.Error(); }
    std::string ActiveScene() { return m_Game.GetScenes().ActiveSceneName(); }
    mg::Scene& Scene() { return *m_Game.GetScenes().ActiveScene(); }
    DataManager& Data() { return m_Game.GetData(); }

    std::vector<std::string> m_Problems;  // lines logged at warning level or above
    mg::ScopedLogSink m_Log;
    mgtest::TempDir m_Folder;
    mgtest::RecordingTransport m_Http;
    std::shared_ptr<mg::NullAudioBackend> m_Backend = std::make_shared<mg::NullAudioBackend>("test");
    GameServices m_Game;
    const bool m_bBuilt;
    mg::Driver m_Driver{m_Game.GetApp(), m_Game.GetCommands()};

private:
    bool Build(uint64_t seed);
};

}  // namespace battletest
