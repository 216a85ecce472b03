#pragma once
// The frame systems of a recorded or replayed battle (BattleRecording.h) and the offline link both
// play on: no server answers, so nothing from outside the program can change a run.
#include "app/BattleRecording.h"
#include "platform/engine/Application.h"
#include "platform/http/HttpTransport.h"

#include <filesystem>
#include <fstream>
#include <memory>

namespace mg {
class Input;
class ScriptRunner;
class SceneManager;
class Time;
}  // namespace mg

// Takes every request and never answers one.
class OfflineTransport : public mg::HttpTransport {
public:
    mg::HttpRequestId Send(mg::HttpRequest, mg::HttpCompletion) override { return ++m_nLast; }
    std::size_t PendingCount() const override { return 0; }

private:
    mg::HttpRequestId m_nLast = 0;
};

// Writes the run as it goes: the commands as they start, after the input phase the frame's events,
// the hash every 60 frames, and once the script is done the last battle line.
class BattleRecorder : public mg::FrameSystem {
public:
    BattleRecorder(const mg::Input& input, const mg::Time& time, mg::SceneManager& scenes)
        : m_Input(input), m_Time(time), m_Scenes(scenes)
    {
    }
    bool Open(const std::filesystem::path& file, const RecordHeader& header, std::string& error);
    void Listen(mg::ScriptRunner& script);
    void Run(mg::FramePhase phase) override;

private:
    const mg::Input& m_Input;
    const mg::Time& m_Time;
    mg::SceneManager& m_Scenes;
    const mg::ScriptRunner* m_Script = nullptr;
    std::ofstream m_Out;
    std::filesystem::path m_File;
    bool m_bEnded = false;
};

// Feeds the recorded events at the start of their frames (before Input applies its queue) and checks
// the run against the recording: commands starting in their frames, the hashes, the last line.
class BattleReplayer : public mg::FrameSystem {
public:
    BattleReplayer(std::shared_ptr<const BattleRecording> recording, std::string source, mg::Input& input,
                   const mg::Time& time, mg::SceneManager& scenes, mg::Application& app);
    void Listen(mg::ScriptRunner& script);
    void Run(mg::FramePhase phase) override;

private:
    void Check();
    void Differs(int64_t frame);

    std::shared_ptr<const BattleRecording> m_Recording;
    std::string m_strSource;
    mg::Input& m_Input;
    const mg::Time& m_Time;
    mg::SceneManager& m_Scenes;
    mg::Application& m_App;
    const mg::ScriptRunner* m_Script = nullptr;
    size_t m_nCommand = 0;
    bool m_bDone = false;
};
