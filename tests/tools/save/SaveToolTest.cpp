/*
 * Runs the mossgrove-save command-line program as a child process and checks its exit codes, its
 * error text and the files it writes. Each test works in a fresh temporary directory that the
 * fixture creates and removes; Run captures the tool's output in two files there, and Dump parses
 * a save's JSON for comparison. Saves are made with new, turned into JSON with dump and turned
 * back with load, and one test also opens the result through SaveData, so the tool isn't judged by
 * its own reading alone. The exit codes expected are 0 for success, 1 for bad input, 2 for broken
 * resource tables and 64 for wrong usage.
 */
#include "core/Account.h"
#include "core/SaveData.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/wait.h>

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

// exit stays -1 when there is no normal exit code to report.
struct Result {
    int exit = -1;
    std::string out, err;
};

// Binary mode keeps the bytes as they are, which the byte-for-byte comparison of two saves needs.
// A file that can't be opened gives an empty string.
std::string Slurp(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class SaveTool : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "mg-save-tool-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs a writable buffer, and pattern
        // holds the real directory name afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_Dir = pattern;
    }
    void TearDown() override { fs::remove_all(m_Dir); }

    // Runs the tool with the arguments (already shell-safe: temp paths and fixed words).
    Result Run(const std::string& args)
    {
        // Each run overwrites these two files, but Result keeps copies of the text, so an earlier
        // Result stays valid after another Run.
        const fs::path out = m_Dir / "stdout", err = m_Dir / "stderr";
        // Standard input comes from /dev/null so that a tool that tries to read it gets end of
        // file instead of hanging the test.
        const std::string command = std::string(MG_BINARY_DIR "/bin/mossgrove-save ") + args + " >" + out.string() +
                                    " 2>" + err.string() + " </dev/null";
        const int status = std::system(command.c_str());
        Result r;
        // system returns a wait status, not the exit code itself, so the code has to be extracted.
        // An end by signal has none and becomes -1, which matches no code the tests expect.
        r.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = Slurp(out);
        r.err = Slurp(err);
        return r;
    }
    std::string Path(const std::string& name) const { return (m_Dir / name).string(); }
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // tool reads it. A subdirectory in the name must already exist.
    void Write(const std::string& name, const std::string& text) const { std::ofstream(m_Dir / name) << text; }
    Json Dump(const std::string& name)
    {
        const Result r = Run("dump " + Path(name));
        EXPECT_EQ(r.exit, 0) << r.err;
        // With exceptions turned off, output that isn't JSON gives a discarded value instead of
        // throwing, and the caller's comparisons then fail.
        return Json::parse(r.out, nullptr, false);
    }

    fs::path m_Dir;
};

// Compared as a sequence, so order matters as much as the names: a new account field has to be
// entered here at the position where the dump writes it.
const char* const kAccountFields[] = {"m_strName",
                                      "m_strGold",
                                      "m_strCash",
                                      "m_strFreeCash",
                                      "m_nStamina",
                                      "m_nMaxStamina",
                                      "m_nCurrentTankSlot",
                                      "m_nSelectTankSlot",
                                      "m_nMaxExp",
                                      "m_tStaminaUsedTime",
                                      "m_tAttendanceDate",
                                      "m_tRandomBoxTime",
                                      "m_tRandomPiecesTime",
                                      "m_tRandomMercenaryTime",
                                      "m_tAddCashTime",
                                      "m_tAddGoldTime",
                                      "m_tRankTime",
                                      "m_nAttendanceCount",
                                      "m_bAttendanceReward2X",
                                      "m_strLoc",
                                      "m_bOpenTank",
                                      "m_Player",
                                      "m_ItemInventory",
                                      "m_ItemMercenary",
                                      "m_nMercenarySlot",
                                      "m_nMercenarySlotIndex",
                                      "m_nMercenarySelectCount",
                                      "m_strdeviceUniqueIdentifier",
                                      "m_nCount",
                                      "m_bFreeBox",
                                      "m_nPieceBoxView",
                                      "m_nEmployBoxView",
                                      "m_bMusicOption",
                                      "m_bSoundOption",
                                      "m_eLanguageOption",
                                      "m_nGraphics",
                                      "m_nSensitivity",
                                      "m_nDay",
                                      "m_nNight",
                                      "m_nDayClear",
                                      "m_nNightClear",
                                      "m_bADItemDrop2X",
                                      "m_strHighScore",
                                      "m_bAutoControl",
                                      "m_nScore",
                                      "m_nWave",
                                      "m_nKills",
                                      "m_nTime"};

// Relies on Json being ordered_json, which keeps the order of the text; the plain json type would
// return the keys sorted and hide a wrong order.
std::vector<std::string> Keys(const Json& object)
{
    std::vector<std::string> keys;
    for (auto it = object.begin(); it != object.end(); ++it)
        keys.push_back(it.key());
    return keys;
}

}  // namespace

TEST_F(SaveTool, NewAccountDumpsEveryFieldInOrder)
{
    ASSERT_EQ(Run("--device-language 23 new " + Path("mg.bin")).exit, 0);
    EXPECT_EQ(Run("check " + Path("mg.bin")).exit, 0);
    const Json dump = Dump("mg.bin");
    ASSERT_TRUE(dump.is_object());
    EXPECT_EQ(Keys(dump), std::vector<std::string>{"m_Account"});
    const Json& a = dump["m_Account"];
    EXPECT_EQ(Keys(a), std::vector<std::string>(std::begin(kAccountFields), std::end(kAccountFields)));
    EXPECT_EQ(a["m_strdeviceUniqueIdentifier"], nullptr);
    EXPECT_EQ(a["m_strGold"], "");
    EXPECT_EQ(a["m_strHighScore"], "0");
    EXPECT_EQ(a["m_eLanguageOption"], 23);
    EXPECT_EQ(a["m_tRankTime"], Json::parse(R"({"ticks": 0, "kind": "Unspecified"})"));
    EXPECT_EQ(a["m_nMaxExp"].size(), 30u);
    // An assertion, because entries 0 and 29 are read below.
    ASSERT_EQ(a["m_Player"].size(), 30u);
    EXPECT_EQ(Keys(a["m_Player"][0]),
              (std::vector<std::string>{"m_nID", "m_nLevel", "m_nExp", "m_nPiece", "m_nPartsLevel", "m_nHP",
                                        "m_nAttack", "m_fAccuracy", "m_fFireSpeed", "m_fMoveSpeed"}));
    EXPECT_EQ(a["m_Player"][29]["m_nID"], 1030);
    EXPECT_GT(a["m_Player"][0]["m_nHP"].get<int>(), 0);  // stats come from the catalogue
    EXPECT_EQ(Keys(a["m_ItemMercenary"]), (std::vector<std::string>{"m_nID", "m_nCount", "m_nFuel", "m_bEquiped"}));
}

TEST_F(SaveTool, DumpAndLoadAreInverses)
{
    ASSERT_EQ(Run("--device-language 10 new " + Path("a.bin")).exit, 0);
    Json dump = Dump("a.bin");
    Json& a = dump["m_Account"];
    // Amounts are kept as encoded text, so a plain number here would be refused as the wrong type.
    a["m_strGold"] = Account::EncodeAmount(1500);
    a["m_strName"] = "탱크";
    // This tick count is far above 2^53, where doubles are 128 apart, so it survives only if it
    // stays a 64-bit integer all the way.
    a["m_tRankTime"] = Json::parse(R"({"ticks": 638448068967890123, "kind": "Local"})");
    a["m_Player"][3]["m_fAccuracy"] = 0.1;
    // JSON has no number for NaN, so the dump format carries it as text.
    a["m_Player"][4]["m_fMoveSpeed"] = "NaN";
    // Negative zero equals zero in a comparison, so a lost sign shows only in the dumped text and
    // in the signbit check below.
    a["m_Player"][5]["m_fFireSpeed"] = -0.0;
    a["m_nDayClear"][99] = -7;
    Write("edit.json", dump.dump());
    const Result load = Run("load " + Path("edit.json") + " " + Path("b.bin"));
    ASSERT_EQ(load.exit, 0) << load.err;
    const Json again = Dump("b.bin");
    EXPECT_EQ(again.dump(), dump.dump());  // floats, dates and texts all exact
    // The comma after 0.1 matters: a float widened to double would print as 0.10000000149011612
    // and not match.
    EXPECT_NE(again.dump().find("\"m_fAccuracy\":0.1,"), std::string::npos);

    SaveData save;
    std::string error;
    // Reads the file with the game's own class, independently of the tool's dump.
    ASSERT_TRUE(SaveData::ReadSaveFile(Path("b.bin"), save, error)) << error;
    EXPECT_EQ(save.GetAccount().GetGold(), 1500);
    // The field is a float, so it is compared with 0.1f; the double 0.1 is a different value.
    EXPECT_EQ(save.GetAccount().m_Player[3].m_fAccuracy, 0.1f);
    EXPECT_TRUE(std::signbit(save.GetAccount().m_Player[5].m_fFireSpeed));
    EXPECT_EQ(save.GetAccount().m_tRankTime, DateTime(638448068967890123, DateTimeKind::Local));

    // An untouched dump loads back to the very same bytes.
    Write("same.json", Dump("a.bin").dump());
    ASSERT_EQ(Run("load " + Path("same.json") + " " + Path("c.bin")).exit, 0);
    EXPECT_EQ(Slurp(Path("c.bin")), Slurp(Path("a.bin")));
}

TEST_F(SaveTool, LoadFillsAbsentFieldsAndKeepsANullMercenaryInventory)
{
    ASSERT_EQ(Run("--device-language 10 new " + Path("fresh.bin")).exit, 0);
    Write("part.json", R"({"m_Account": {"m_strGold": "MTUwMA==", "m_ItemMercenary": null, "m_nSensitivity": 7}})");
    // The same language as for fresh.bin, because m_eLanguageOption is absent from the JSON and
    // has to be filled in with the value a new account gets.
    ASSERT_EQ(Run("--device-language 10 load " + Path("part.json") + " " + Path("part.bin")).exit, 0);
    // Starting from a fresh account and changing just the three given fields makes the comparison
    // cover every filled-in field too. An absent field takes its default, while an explicit null
    // inventory stays null.
    Json expected = Dump("fresh.bin");
    expected["m_Account"]["m_strGold"] = "MTUwMA==";
    expected["m_Account"]["m_ItemMercenary"] = nullptr;
    expected["m_Account"]["m_nSensitivity"] = 7;
    EXPECT_EQ(Dump("part.bin"), expected);
    EXPECT_EQ(Run("check " + Path("part.bin")).exit, 0);
}

TEST_F(SaveTool, LoadRefusesBadInputNamingTheField)
{
    // Each input is paired with a part of the message it must cause. 2147483648 is one above the
    // int32 maximum, and slot 30 is one past the last of 30 tanks. The single-element m_Player
    // fails on its length, whatever its 1e300 would do. 1e999 doesn't fit a double, so the parser
    // rejects the whole text and no field is named.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"m_Account": {"m_bogus": 1}})", "m_Account.m_bogus: unknown field"},
        {R"({"bogus": {}})", "bogus: unknown field"},
        {R"({"m_Account": {"m_nStamina": "5"}})", "m_Account.m_nStamina: expected an integer"},
        {R"({"m_Account": {"m_nStamina": 5.5}})", "m_Account.m_nStamina: expected an integer"},
        {R"({"m_Account": {"m_nStamina": 2147483648}})", "m_Account.m_nStamina: integer out of the int32 range"},
        {R"({"m_Account": {"m_bMusicOption": 1}})", "m_Account.m_bMusicOption: expected true or false"},
        {R"({"m_Account": {"m_bOpenTank": [true]}})", "m_Account.m_bOpenTank: expected 30 elements, found 1"},
        {R"({"m_Account": {"m_nMercenarySlot": null}})", "m_Account.m_nMercenarySlot: expected an array"},
        {R"({"m_Account": {"m_strName": 3}})", "m_Account.m_strName: expected a text or null"},
        {R"({"m_Account": {"m_tRankTime": {"ticks": 0, "kind": "Mars"}}})", "m_Account.m_tRankTime.kind"},
        {R"({"m_Account": {"m_tRankTime": {"ticks": -1, "kind": "Utc"}}})", "m_Account.m_tRankTime.ticks"},
        {R"({"m_Account": {"m_tRankTime": {"ticks": 0, "kind": "Utc", "x": 1}}})",
         "m_Account.m_tRankTime.x: unknown field"},
        {R"({"m_Account": {"m_ItemInventory": {"m_nCount": [1]}}})",
         "m_Account.m_ItemInventory.m_nCount: expected 100"},
        {R"({"m_Account": {"m_ItemMercenary": {"m_nFuel": 3}}})",
         "m_Account.m_ItemMercenary.m_nFuel: expected an array"},
        {R"({"m_Account": {"m_strGold": "abc"}})", "m_Account.m_strGold: not the Base64 of a decimal int32"},
        {R"({"m_Account": {"m_nSelectTankSlot": 30}})", "m_Account.m_nSelectTankSlot"},
        {R"({"m_Account": {"m_Player": [{"m_fAccuracy": 1e300}]}})", "m_Account.m_Player: expected 30 elements"},
        {R"([1, 2])", "expected a JSON object"},
        {R"({"m_Account": )", "not valid JSON"},
        {R"({"m_Account": {"m_nStamina": 1e999}})", "not valid JSON"},
    };
    for (auto [json, message] : cases) {
        Write("bad.json", json);
        const Result r = Run("--device-language 10 load " + Path("bad.json") + " " + Path("bad.bin"));
        EXPECT_EQ(r.exit, 1) << json;
        EXPECT_NE(r.err.find(message), std::string::npos) << json << "\n" << r.err;
        // All cases share this output name, so a file left by one refused load makes the later
        // cases fail as well.
        EXPECT_FALSE(fs::exists(Path("bad.bin"))) << json;
    }
    // Thirty empty objects satisfy the length check, so the loader gets as far as the bad value in
    // entry 3 and must give that index in its message.
    Json players = Json::array();
    for (int i = 0; i < 30; ++i)
        players.push_back(Json::object());
    players[3]["m_nHP"] = "x";
    Write("bad.json", Json{{"m_Account", {{"m_Player", players}}}}.dump());
    EXPECT_NE(Run("load " + Path("bad.json") + " " + Path("bad.bin")).err.find("m_Account.m_Player[3].m_nHP"),
              std::string::npos);
}

TEST_F(SaveTool, CheckAndUsageErrors)
{
    Write("junk.bin", "not a save");
    const Result junk = Run("check " + Path("junk.bin"));
    EXPECT_EQ(junk.exit, 1);
    EXPECT_NE(junk.err.find("junk.bin"), std::string::npos);
    // A missing file is bad input, not wrong usage: the command line itself is well formed, so the
    // code is 1 and not 64.
    EXPECT_EQ(Run("check " + Path("missing.bin")).exit, 1);
    EXPECT_TRUE(fs::exists(Path("junk.bin")));  // check never moves or changes anything
    EXPECT_EQ(Run("").exit, 64);
    EXPECT_EQ(Run("frobnicate x").exit, 64);
    EXPECT_EQ(Run("dump").exit, 64);
    // The option takes a number such as 23, so a language code is a usage error.
    EXPECT_EQ(Run("--device-language ko new " + Path("x.bin")).exit, 64);
    EXPECT_EQ(Run("--help").exit, 0);
}

TEST_F(SaveTool, BrokenTablesStopBeforeAnythingIsWritten)
{
    // Must come before the writes below, since opening a file stream doesn't create directories.
    fs::create_directory(m_Dir / "res");
    // The tags are left open, so this table isn't well-formed XML, while the text table is; the
    // error therefore has to name tank_data.
    Write("res/tank_data.xml", "<tanks><tank id=\"1001\">");
    Write("res/text_data.xml", "<texts></texts>");
    const Result r = Run("--resources " + Path("res") + " new " + Path("x.bin"));
    // A code of its own keeps broken tables apart from a bad save or bad JSON, which give 1.
    EXPECT_EQ(r.exit, 2);
    EXPECT_NE(r.err.find("tank_data"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(Path("x.bin")));
}
