/*
 * Writes a running battle to a file, or plays a recorded one and stops at the first difference.
 * BattleRecorder puts down the header in Open, commands as the script issues them, and events,
 * hashes and the end in Run. BattleReplayer feeds the recorded events in the Input phase and does
 * its checks in any other. Both learn of the script's end from the runner given to Listen.
 */
#include "app/BattleReplay.h"

#include "battle/BattleDump.h"
#include "battle/BattleLog.h"
#include "platform/automation/ScriptRunner.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"

namespace {

// Only the recorder uses this; the replayer looks up whichever frames the recording holds, so
// changing it leaves existing recordings usable.
constexpr int64_t HASH_EVERY = 60;

// The battle line of the active scene, empty outside a battle.
std::string LastLine(mg::SceneManager& scenes)
{
    mg::Scene* scene = scenes.ActiveScene();
    return scene && scene->FindObjectOfType<BattleLog>() ? DumpBattle(*scene) : std::string();
}

}  // namespace

bool BattleRecorder::Open(const std::filesystem::path& file, const RecordHeader& header, std::string& error)
{
    m_File = file;
    m_Out.open(file, std::ios::binary | std::ios::trunc);
    m_Out << HeaderLine(header) << '\n';
    if (!m_Out) {
        error = mg::Str("--record ", file.string(), ": cannot write the file");
        return false;
    }
    return true;
}

void BattleRecorder::Listen(mg::ScriptRunner& script)
{
    m_Script = &script;
    script.SetCommandListener(
        [this](const std::string& line) { m_Out << CommandEntry(m_Time.FrameCount(), line) << '\n'; });
}

void BattleRecorder::Run(mg::FramePhase)
{
    if (m_bEnded)
        return;
    const int64_t frame = m_Time.FrameCount();
    if (!m_Input.FrameEvents().empty())
        m_Out << EventsEntry(frame, m_Input.FrameEvents()) << '\n';
    if (frame % HASH_EVERY == 0)
        if (const mg::Scene* scene = m_Scenes.ActiveScene())
            m_Out << HashEntry(frame, SceneHash(*scene)) << '\n';
    // The end goes last within the frame because the parser refuses any line after it.
    if (m_Script && m_Script->Finished()) {
        m_Out << EndEntry(frame, LastLine(m_Scenes)) << '\n';
        m_bEnded = true;
    }
    // Flushing each frame hands the lines to the system early and brings a write error to light in
    // the check below.
    m_Out.flush();
    if (!m_Out) {
        mg::LogError("--record ", m_File.string(), ": the recording could not be written");
        m_bEnded = true;
    }
}

BattleReplayer::BattleReplayer(std::shared_ptr<const BattleRecording> recording, std::string source, mg::Input& input,
                               const mg::Time& time, mg::SceneManager& scenes, mg::Application& app)
    : m_Recording(std::move(recording)),
      m_strSource(std::move(source)),
      m_Input(input),
      m_Time(time),
      m_Scenes(scenes),
      m_App(app)
{
    m_Input.SetReplaying(true);
}

void BattleReplayer::Listen(mg::ScriptRunner& script)
{
    m_Script = &script;
    script.SetCommandListener([this](const std::string&) {
        const auto& commands = m_Recording->commands;
        const int64_t frame = m_Time.FrameCount();
        // The earlier frame is where the runs parted: a command recorded at 120 but issued at 125
        // reports 120, one issued at 118 reports 118.
        if (m_nCommand < commands.size() && commands[m_nCommand].first != frame)
            Differs(std::min(frame, commands[m_nCommand].first));
        ++m_nCommand;
    });
}

void BattleReplayer::Run(mg::FramePhase phase)
{
    if (m_bDone)
        return;
    if (phase == mg::FramePhase::Input) {
        // Frames without input have no entry, so nothing is fed for them.
        const auto it = m_Recording->events.find(m_Time.FrameCount());
        if (it != m_Recording->events.end())
            for (const mg::InputEvent& e : it->second)
                m_Input.Replay(e);
        return;
    }
    Check();
}

void BattleReplayer::Check()
{
    const int64_t frame = m_Time.FrameCount();
    const auto hash = m_Recording->hashes.find(frame);
    // A hash was recorded only with an active scene, so having none now is a difference too.
    if (hash != m_Recording->hashes.end())
        if (const mg::Scene* scene = m_Scenes.ActiveScene(); !scene || SceneHash(*scene) != hash->second)
            return Differs(frame);
    const bool bFinished = m_Script && m_Script->Finished();
    // The script has to finish on the recorded frame with the same battle line. With an end at
    // 500, finishing at 480 reports 480.
    if (bFinished && (frame != m_Recording->endFrame || LastLine(m_Scenes) != m_Recording->endLine))
        return Differs(std::min(frame, m_Recording->endFrame));
    // Still running at the recorded end is a difference already, so a replay that never finishes
    // cannot go on unnoticed.
    if (!bFinished && frame >= m_Recording->endFrame)
        return Differs(m_Recording->endFrame);
    m_bDone = bFinished;
}

// Only the first difference is reported; m_bDone also ends the checks and the feeding of input.
void BattleReplayer::Differs(int64_t frame)
{
    if (m_bDone)
        return;
    m_bDone = true;
    m_App.Fail(1, mg::Str("--replay ", m_strSource, ": the battle differs from the recording at frame ", frame));
}
