// Input replays: a wave battle recorded with its base, the enemies' AI and the stick plays back to the
// same battle line; a changed recording is caught at a frame; damaged, cut-off and foreign files are
// refused.
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::json;

// Each test gets its own temporary folder. Record writes the recording to file, Lines reads it
// back, and Write puts an edited copy beside it for Replay. The folder must stay declared before
// file, because members are initialised in declaration order and file is built from it.
struct Replays : ::testing::Test {
    mgtest::TempDir folder;
    std::filesystem::path file = folder / "wave.rec";

    static mgtest::ProcessResult Game(std::vector<std::string> args)
    {
        return mgtest::RunProcess(mgtest::ProgramPath("mossgrove"), args);
    }
    mgtest::ProcessResult Record(const std::string& script = "record_wave.txt")
    {
        // The seed is fixed at 9 and the data folder sits inside the temporary one, so a run
        // depends neither on chance nor on a save left by earlier play.
        return Game({"--headless", "--script", (std::filesystem::path(MG_TEST_DIR) / script).string(), "--data-dir",
                     (folder / "data").string(), "--seed", "9", "--record", file.string()});
    }
    mgtest::ProcessResult Replay(const std::filesystem::path& recording)
    {
        // The recording is the sole input passed here. Script, seed and data folder are left out,
        // so whatever the replay needs of them has to come from the file.
        return Game({"--replay", recording.string()});
    }

    // Scans the whole output and keeps the last line that begins with the battle key. With no such
    // line the result is an empty string, so callers check for that before they parse or compare
    // it.
    static std::string BattleLine(const mgtest::ProcessResult& run)
    {
        std::istringstream lines(run.m_strOut);
        std::string last;
        for (std::string line; std::getline(lines, line);)
            if (line.starts_with("{\"battle\""))
                last = line;
        return last;
    }
    std::vector<std::string> Lines() const
    {
        std::ifstream in(file);
        std::vector<std::string> out;
        for (std::string line; std::getline(in, line);)
            out.push_back(line);
        return out;
    }
    // Ends every line with a newline, the last one included, and returns the path for Replay. An
    // empty list gives an empty file, which the refusal test uses as a case of its own.
    std::filesystem::path Write(const std::string& name, const std::vector<std::string>& lines) const
    {
        std::string text;
        for (const std::string& line : lines)
            text += line + "\n";
        mgtest::WriteFile(folder / name, text);
        return folder / name;
    }
};

TEST_F(Replays, ARecordedWaveBattlePlaysBackToTheSameLine)
{
    const auto recorded = Record();
    ASSERT_EQ(recorded.m_nExitCode, 0) << recorded.m_strErr;
    const std::string line = BattleLine(recorded);
    // Without this check two runs that both printed no battle line would compare equal further
    // down, and the parse would throw on empty text.
    ASSERT_FALSE(line.empty());
    const Json battle = Json::parse(line)["battle"];
    int enemies = 0;
    // The comparison yields a bool that counts as 0 or 1, so the sum is the number of tanks tagged
    // Enemy.
    for (const Json& tank : battle["tanks"])
        enemies += tank["tag"] == "Enemy";
    EXPECT_GE(enemies, 1) << "the base brought enemies in";

    // In a data folder of its own: the recording's save, not whatever the player keeps.
    const auto replayed = Replay(file);
    ASSERT_EQ(replayed.m_nExitCode, 0) << replayed.m_strErr;
    EXPECT_EQ(BattleLine(replayed), line);
}

TEST_F(Replays, AChangedStickIsCaughtAtAFrame)
{
    ASSERT_EQ(Record().m_nExitCode, 0);
    std::vector<std::string> lines = Lines();
    // Doubles as the "nothing changed yet" flag: while it is negative the loop still looks for a
    // line to edit, afterwards it holds the frame of the edit.
    int64_t changed = -1;
    for (std::string& line : lines) {
        Json j = Json::parse(line);
        // Looks just at the first event of a line. It must be a Joystick event whose value at
        // index 4 is 0.5, and the value next to it is then overwritten. The test on changed comes
        // first, so later matches stay as recorded.
        if (changed < 0 && j.contains("events") && j["events"][0][1] == "Joystick" && j["events"][0][4] == 0.5) {
            j["events"][0][5] = -1.0;  // the stick turned back instead of ahead
            changed = j["frame"];
            // Only the edited line is written out again; the others keep their recorded text byte
            // for byte.
            line = j.dump();
        }
    }
    // If the script stopped producing such a stick event, the replay would get an unchanged file.
    // This stops the test there instead of letting it fail for a misleading reason.
    ASSERT_GE(changed, 0);
    const auto run = Replay(Write("changed.rec", lines));
    // Status 1 means the file was accepted but the battle went another way. A file that is refused
    // gives 2, as the next test expects.
    EXPECT_EQ(run.m_nExitCode, 1);
    const size_t at = run.m_strErr.find("differs from the recording at frame ");
    ASSERT_NE(at, std::string::npos) << run.m_strErr;
    // The searched phrase is 36 characters long, so the number starts right after it, and stoll
    // stops at the first character that is not a digit.
    const int64_t frame = std::stoll(run.m_strErr.substr(at + 36));
    EXPECT_GT(frame, changed);
    // An edit at frame 100 has to be reported somewhere from 101 to 160.
    EXPECT_LE(frame, changed + 60) << "the next hash sees it";
}

TEST_F(Replays, DamagedCutOffAndForeignRecordingsAreRefused)
{
    ASSERT_EQ(Record().m_nExitCode, 0);
    const std::vector<std::string> lines = Lines();
    // Returns a copy of the good recording with one string in its header record replaced, so each
    // header case differs from a valid file in a single field.
    const auto header = [&](const char* key, const char* value) {
        std::vector<std::string> out = lines;
        Json j = Json::parse(out[0]);
        j["record"][key] = value;
        out[0] = j.dump();
        return out;
    };
    std::vector<std::string> damaged = lines, cut(lines.begin(), lines.end() - 1), unknown = lines;
    damaged[3] = damaged[3].substr(0, damaged[3].size() / 2);
    unknown[2] = R"({"frame":4,"events":[[99,"",0,0,0,0,0,0,0]]})";
    const struct {
        std::string name;
        std::vector<std::string> lines;
        std::string says;
    } cases[] = {
        {"cut", cut, "cut off"},
        {"damaged", damaged, "line 4: damaged"},
        {"unknown-event", unknown, "line 3: damaged"},
        {"empty", {}, "not a whole recording (empty)"},
        {"build", header("build", "0.0.1 feedface"), "recorded by another build (0.0.1 feedface"},
        {"world", header("worldPrint", "0123456789abcdef"), "recorded in another World_02"},
        {"header", {R"({"record":{"format":2}})"}, "line 1: damaged"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        const auto run = Replay(Write(k.name + ".rec", k.lines));
        EXPECT_EQ(run.m_nExitCode, 2);
        EXPECT_NE(run.m_strErr.find(k.says), std::string::npos) << run.m_strErr;
    }
    const auto missing = Replay(folder / "none.rec");
    EXPECT_EQ(missing.m_nExitCode, 2);
    EXPECT_NE(missing.m_strErr.find("cannot read the file"), std::string::npos);
}

TEST_F(Replays, ARecordingNeedsAScriptedBattleAndNoServer)
{
    // The script only waits for the title scene, so there is no battle that could be recorded.
    mgtest::WriteFile(folder / "lobby.txt", "until-scene Title\n");
    const auto lobby = Game({"--headless", "--script", (folder / "lobby.txt").string(), "--data-dir",
                             (folder / "data").string(), "--record", file.string()});
    EXPECT_EQ(lobby.m_nExitCode, 2);
    EXPECT_NE(lobby.m_strErr.find("the script starts no battle"), std::string::npos) << lobby.m_strErr;
    // The same script that records well in the other tests is refused here once a server is named.
    const auto served =
        Game({"--headless", "--script", (std::filesystem::path(MG_TEST_DIR) / "record_wave.txt").string(), "--server",
              "http://127.0.0.1:9/mossgrove/", "--record", file.string()});
    EXPECT_EQ(served.m_nExitCode, 2);
    EXPECT_NE(served.m_strErr.find("no --server"), std::string::npos) << served.m_strErr;
}

}  // namespace
