// The commands that count, kill and read numbers, played by the game program: their lines, and the
// refusals of names and numbers they cannot take.
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Play runs one script in a temporary data folder with a fixed seed, and Lines splits what the
// program printed so that a test can address each command's answer by position.
struct StatCommands : ::testing::Test {
    mgtest::TempDir folder;

    mgtest::ProcessResult Play(const std::filesystem::path& script)
    {
        return mgtest::RunProcess(mgtest::ProgramPath("mossgrove"),
                                  {"--headless", "--script", script.string(), "--data-dir", (folder / "data").string(),
                                   "--seed", "3", "--server", "http://127.0.0.1:9/mossgrove/"});
    }
    static std::vector<std::string> Lines(const std::string& out)
    {
        std::vector<std::string> lines;
        std::istringstream in(out);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
};

TEST_F(StatCommands, TheyReadTheTitleAndABattle)
{
    const auto run = Play(std::filesystem::path(MG_TEST_DIR) / "stats.txt");
    ASSERT_EQ(run.m_nExitCode, 0) << run.m_strErr;
    const auto lines = Lines(run.m_strOut);
    // An assertion and not an expectation, because the indexing below reaches lines[4] and would
    // run past the end if a command printed nothing.
    ASSERT_EQ(lines.size(), 5u) << run.m_strOut;
    EXPECT_EQ(lines[0], "m_nGameState=1");
    EXPECT_EQ(lines[2], "Enemy=1");
    EXPECT_EQ(lines[3], "PlayerScore=0") << "a kill without a shooter is nobody's";
    // The script reports twice, once at the title and once in battle, so the two can be compared:
    // a battle must hold more objects than the title and at least one physics body.
    const auto title = nlohmann::json::parse(lines[1])["report"];
    const auto battle = nlohmann::json::parse(lines[4])["report"];
    for (const char* key : {"resident_kb", "objects", "components", "sound_players", "pending_transfers", "nav_agents",
                            "physics_bodies", "cached_resources"})
        EXPECT_TRUE(title[key].is_number()) << key;
    EXPECT_GT(battle["objects"], title["objects"]);
    EXPECT_GT(battle["physics_bodies"], 0);
}

TEST_F(StatCommands, BadNamesAndNumbersStopTheScriptWithStatusTwo)
{
    // The refusals tell kinds of number apart: 1.5 is turned down as a count, while words such as
    // "one" and "soon" are no numbers at all.
    const struct {
        std::string line, says;
    } cases[] = {
        {"stat m_nNothing", "no number named 'm_nNothing'"},
        {"stat m_bUsedInvenItem", "no number named 'm_bUsedInvenItem'"},
        {"expect-stat m_nWave one", "'one' is not a number"},
        {"expect-count Enemy 1.5", "'1.5' is not a count"},
        {"until-count Enemy 1 soon", "'soon' is not a number"},
        {"kill", "wrong number of arguments"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.line);
        mgtest::WriteFile(folder / "bad.txt", "until-scene Title\n" + k.line + "\n");
        const auto run = Play(folder / "bad.txt");
        EXPECT_EQ(run.m_nExitCode, 2);
        EXPECT_NE(run.m_strErr.find("bad.txt:2: " + k.line + ": " + k.says), std::string::npos) << run.m_strErr;
    }
    // Nothing to kill is a failed check, not bad input.
    mgtest::WriteFile(folder / "none.txt", "battle campaign:0 spawners=off\nkill Enemy\n");
    // With the spawners off no enemy is there when kill runs. The command itself is well formed,
    // so the status is 1 and not the 2 of the cases above.
    const auto none = Play(folder / "none.txt");
    EXPECT_EQ(none.m_nExitCode, 1);
    EXPECT_NE(none.m_strErr.find("nothing live with tag Enemy"), std::string::npos) << none.m_strErr;
}

}  // namespace
