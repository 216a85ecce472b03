// Battles played by the game program on the scripts beside this file, read back through dump-battle: the
// rewards of a kill in both modes, the repair consumable's revive, a flipped tank's drain, the approach
// cue, the guns, the AI's fights, identical lines from one seed, the --battle flag after the title's
// account load, and refused input.
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::json;

struct BattleScripts : ::testing::Test {
    mgtest::TempDir folder;

    // The game headless on `script` (a file beside this test, or a path); nothing answers at the server's address.
    mgtest::ProcessResult Play(const std::string& script, const std::string& seed = "11",
                               std::vector<std::string> extra = {})
    {
        const std::filesystem::path file = script.find('/') == std::string::npos
                                               ? std::filesystem::path(MG_TEST_DIR) / script
                                               : std::filesystem::path(script);
        std::vector<std::string> args{"--headless",
                                      "--script",
                                      file.string(),
                                      "--data-dir",
                                      (folder / "data").string(),
                                      "--seed",
                                      seed,
                                      "--server",
                                      "http://127.0.0.1:9/mossgrove/"};
        args.insert(args.end(), extra.begin(), extra.end());
        return mgtest::RunProcess(mgtest::ProgramPath("mossgrove"), args);
    }
    // The battle lines of a run that must succeed.
    std::vector<Json> Dumps(const std::string& script, const std::string& seed = "11")
    {
        return Lines(Play(script, seed));
    }
    static std::vector<Json> Lines(const mgtest::ProcessResult& run)
    {
        EXPECT_EQ(run.m_nExitCode, 0) << run.m_strErr;
        std::vector<Json> out;
        std::istringstream lines(run.m_strOut);
        for (std::string line; std::getline(lines, line);)
            if (line.starts_with("{\"battle\""))
                out.push_back(Json::parse(line)["battle"]);
        return out;
    }
    static const Json& TankOf(const Json& battle, const std::string& ref)
    {
        for (const Json& tank : battle["tanks"])
            if (tank["ref"] == ref)
                return tank;
        ADD_FAILURE() << "no tank " << ref;
        static const Json none = Json::object();
        return none;
    }
    static int Voices(const Json& battle)
    {
        int n = 0;
        for (const char* clip : {"Sound/Voices/incoming", "Sound/Voices/fallback", "Sound/Voices/retreat"})
            n += battle["sounds"].value(clip, 0);
        return n;
    }
};

TEST_F(BattleScripts, AKillPaysByTheBattleMode)
{
    const auto dumps = Dumps("rewards.txt");
    ASSERT_EQ(dumps.size(), 2u);

    // Campaign 2 (mission 25): the hit scores its damage, the death twice the full hit points, gold
    // the hit points over the campaign number, cash over 30.
    const Json& campaign = dumps[0]["play"];
    const Json& first = TankOf(dumps[0], "@1");
    const int maxHP = first["MaxHP"];
    EXPECT_FALSE(first["alive"]);
    EXPECT_EQ(first["HP"], 0);
    EXPECT_EQ(campaign["m_nScore"], maxHP + maxHP * 2);
    EXPECT_EQ(campaign["m_nGolds"], maxHP / 2);
    EXPECT_EQ(campaign["m_nGems"], maxHP / 30);
    EXPECT_EQ(campaign["m_nKills"], 1);
    EXPECT_EQ(campaign["m_nEnemyDestructCount"], 1);

    // Wave 5, killed by an ally in two hits: each hit scores 5 x 30, the death tier x 150 and tier x
    // (0..199) gold, tier x (0..9) cash. The new battle started from nothing.
    const Json& wave = dumps[1]["play"];
    const Json& second = TankOf(dumps[1], "@1");
    const int tier = second["m_nTier"];
    EXPECT_FALSE(second["alive"]);
    EXPECT_EQ(dumps[1]["m_nBattleMode"], 1);
    EXPECT_EQ(wave["m_nWave"], 5);
    EXPECT_EQ(wave["m_nScore"], 2 * 150 + tier * 150);
    EXPECT_EQ(wave["m_nGolds"].get<int>() % tier, 0);
    EXPECT_LE(wave["m_nGolds"], tier * 199);
    EXPECT_LE(wave["m_nGems"], tier * 9);
    EXPECT_EQ(wave["m_nKills"], 1);
    EXPECT_TRUE(TankOf(dumps[1], "@2")["alive"]);
}

TEST_F(BattleScripts, TheRepairConsumableRevivesThePlayersTankOnce)
{
    const auto dumps = Dumps("revive.txt");
    ASSERT_EQ(dumps.size(), 2u);
    const Json& revived = TankOf(dumps[0], "player");
    const int maxHP = revived["MaxHP"];
    EXPECT_TRUE(revived["alive"]);
    EXPECT_EQ(revived["HP"], maxHP / 2);
    EXPECT_EQ(dumps[0]["play"]["m_bUsedInvenItem"], Json::array());  // repair used, armor taken at the start
    EXPECT_EQ(dumps[0]["m_nGameState"], 5);

    const Json& killed = TankOf(dumps[1], "player");
    EXPECT_FALSE(killed["alive"]);
    EXPECT_EQ(dumps[1]["m_nGameState"], 6);
    EXPECT_EQ(dumps[1]["play"]["m_nFriendDestructCount"], 1);
}

TEST_F(BattleScripts, AFlippedTankDrainsToItsDeathAndStillPays)
{
    const auto dumps = Dumps("flip.txt");
    ASSERT_EQ(dumps.size(), 2u);
    const Json& flipped = TankOf(dumps[0], "@1");
    EXPECT_LT(flipped["up"], -0.9);
    EXPECT_EQ(flipped["HP"], flipped["MaxHP"].get<int>() - 10 * 3);  // ten frames on its roof

    const Json& dead = TankOf(dumps[1], "@1");
    EXPECT_FALSE(dead["alive"]);
    EXPECT_LE(dead["HP"], 0);
    EXPECT_EQ(dumps[1]["play"]["m_nKills"], 1);
    EXPECT_EQ(dumps[1]["play"]["m_nScore"], dead["m_nTier"].get<int>() * 110);  // wave 1: no hit, a death
    EXPECT_TRUE(TankOf(dumps[1], "player")["alive"]);
}

TEST_F(BattleScripts, EachEnemyCuesOneVoiceAsItComesWithinRange)
{
    const auto dumps = Dumps("approach.txt");
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_EQ(Voices(dumps[0]), 1);  // the near one, once in five seconds; the far one never
    EXPECT_EQ(Voices(dumps[1]), 2);  // a second near one
}

TEST_F(BattleScripts, GunsAreSetUpShootAndHitByTheRules)
{
    const auto dumps = Dumps("weapons.txt");
    ASSERT_EQ(dumps.size(), 6u);
    const auto sound = [](const Json& battle, const char* clip) { return battle["sounds"].value(clip, 0); };
    const auto crew = [](const Json& battle) {
        int n = 0;
        for (const char* clip : {"defend1", "takecover", "defend2", "fallback", "retreat", "danger1"})
            n += battle["sounds"].value(std::string("Sound/Voices/") + clip, 0);
        return n;
    };

    // The three weapon items went to the player's guns: the accuracy to the cannon, which came first.
    const Json& start = dumps[0];
    EXPECT_EQ(start["play"]["m_bUsedInvenItem"], Json::array());
    const Json& cannon = start["launchers"]["player"][0];
    const Json& gun = start["launchers"]["player"][1];
    EXPECT_EQ(cannon["name"], "75mmCannon");
    EXPECT_TRUE(cannon["m_bMine"] && cannon["m_bCannon"] && cannon["current"]);
    EXPECT_EQ(gun["name"], "7mmMachinegun");
    EXPECT_NEAR(cannon["m_fAccuracy"].get<double>(), gun["m_fAccuracy"].get<double>() * 1.15, 1e-3);
    EXPECT_FALSE(start["launchers"]["@1"][0]["m_bMine"]);
    EXPECT_EQ(start["projectiles"], 0);

    // One shell: one shot counted, one hit on an enemy, one blast, which the enemy beside took in full.
    const Json& shell = dumps[1];
    const int damage = static_cast<int>(cannon["m_fDamage"].get<double>());
    EXPECT_EQ(shell["play"]["m_nShoot"], 1);
    EXPECT_EQ(shell["play"]["m_nHit"], 1);
    EXPECT_EQ(sound(shell, "Sound/snd_tank_explosion"), 1);
    EXPECT_EQ(shell["projectiles"], 0);
    EXPECT_LE(TankOf(start, "@1")["HP"].get<int>() - TankOf(shell, "@1")["HP"].get<int>(), damage);
    EXPECT_EQ(TankOf(start, "@2")["HP"].get<int>() - TankOf(shell, "@2")["HP"].get<int>(), damage);

    // The machine gun: three presses, three rounds; only cannon shells count as shots.
    EXPECT_EQ(dumps[2]["launchers"]["player"][1]["ammo"], gun["ammo"].get<int>() - 3);
    EXPECT_TRUE(dumps[2]["launchers"]["player"][1]["current"]);
    EXPECT_EQ(dumps[2]["play"]["m_nShoot"], 1);

    // An enemy's shells on the player's tank: the crew speaks once, then waits for the HUD.
    EXPECT_FALSE(dumps[3]["play"]["m_bVoiceDamage"]);
    EXPECT_EQ(crew(dumps[4]), crew(dumps[3]) + 1);
    EXPECT_TRUE(dumps[4]["play"]["m_bVoiceDamage"]);
    EXPECT_LT(TankOf(dumps[4], "player")["HP"], TankOf(dumps[3], "player")["HP"]);
    // Five seconds on the HUD has let the crew speak again, so the second shell is voiced too.
    EXPECT_GT(crew(dumps[5]), crew(dumps[4]));
    EXPECT_TRUE(dumps[5]["play"]["m_bVoiceDamage"]);
    EXPECT_EQ(sound(dumps[5], "Sound/snd_tank_explosion"), 3);  // one blast a shell
    EXPECT_EQ(dumps[5]["play"]["m_nShoot"], 1);
}

TEST_F(BattleScripts, OneSeedAndOneScriptGiveTheSameLines)
{
    const auto run = [&](const std::string& seed) {
        const mgtest::ProcessResult r = Play("replay.txt", seed);
        EXPECT_EQ(r.m_nExitCode, 0) << r.m_strErr;
        return r.m_strOut;
    };
    const std::string first = run("11");
    ASSERT_NE(first.find("{\"battle\""), std::string::npos);
    EXPECT_EQ(run("11"), first);
    // The draws differ with the seed (the kills' gold), and the hash with them.
    const Json a = Dumps("replay.txt", "11").back(), b = Dumps("replay.txt", "12").back();
    EXPECT_NE(a["hash"], b["hash"]);
    EXPECT_EQ(a["tanks"].size(), 4u);
}

TEST_F(BattleScripts, TheAIFightsOnItsOwnTheSameWayFromOneSeed)
{
    // A seed under which the lone enemy has not yet destroyed the player's tank by the last line.
    const mgtest::ProcessResult first = Play("ai.txt", "12");
    EXPECT_EQ(Play("ai.txt", "12").m_strOut, first.m_strOut);
    const auto dumps = Lines(first);
    ASSERT_EQ(dumps.size(), 6u);
    const auto shots = [](const Json& battle) {
        int n = 0;
        for (const auto& [clip, times] : battle["sounds"].items())
            if (clip.starts_with("Sound/snd_tank_cannon") || clip.starts_with("Sound/snd_tank_mg"))
                n += times.get<int>();
        return n;
    };
    const auto hurt = [](const Json& tank) { return tank["HP"] < tank["MaxHP"]; };

    // The enemy goes for the mercenary though the player is nearer; the mercenary for the enemy.
    EXPECT_EQ(TankOf(dumps[0], "@2")["ai"]["currentTarget"], "@1");
    EXPECT_EQ(TankOf(dumps[0], "@1")["ai"]["currentTarget"], "@2");
    EXPECT_FALSE(TankOf(dumps[0], "player")["ai"]["on"]);  // the player's own waits for auto-control
    // Forty seconds on they have met and traded fire.
    EXPECT_GT(shots(dumps[1]), 0);
    EXPECT_TRUE(hurt(TankOf(dumps[1], "@1")) || hurt(TankOf(dumps[1], "@2")));
    const Json& enemy = TankOf(dumps[1], "@2");
    ASSERT_TRUE(enemy["alive"]);

    // Switched off it stands and its plan waits; on again its plan's clock runs.
    const Json &off = TankOf(dumps[2], "@2"), &later = TankOf(dumps[3], "@2"), &on = TankOf(dumps[4], "@2");
    EXPECT_FALSE(off["ai"]["on"]);
    EXPECT_EQ(later["pos"], off["pos"]);
    EXPECT_EQ(later["ai"], off["ai"]);
    EXPECT_TRUE(on["ai"]["on"]);
    EXPECT_NE(on["ai"]["aiTime"], later["ai"]["aiTime"]);  // its clock runs again

    // Alone with the player, an enemy closes in on it and fires.
    const Json& hunter = TankOf(dumps[5], "@1");
    EXPECT_EQ(hunter["ai"]["currentTarget"], "player");
    const Json& player = TankOf(dumps[5], "player");
    EXPECT_TRUE(hurt(player));
    const auto flat = [](const Json& a, const Json& b) {
        return std::hypot(a["pos"][0].get<double>() - b["pos"][0].get<double>(),
                          a["pos"][2].get<double>() - b["pos"][2].get<double>());
    };
    EXPECT_LT(flat(hunter, player), 40);  // it started 70 away
}

TEST_F(BattleScripts, TheFlagStartsTheBattleAfterTheTitleLoadsTheAccount)
{
    // A save whose driven slot is the third tank, of 400 hit points.
    const std::string tool = mgtest::ProgramPath("mossgrove-save");
    const std::filesystem::path data = folder / "data", save = data / "mg.bin", text = folder / "save.json";
    std::filesystem::create_directories(data);
    ASSERT_EQ(mgtest::RunProcess(tool, {"new", save.string()}).m_nExitCode, 0);
    Json json = Json::parse(mgtest::RunProcess(tool, {"dump", save.string()}).m_strOut);
    json["m_Account"]["m_nSelectTankSlot"] = 2;
    json["m_Account"]["m_Player"][2]["m_nHP"] = 400;
    mgtest::WriteFile(text, json.dump());
    ASSERT_EQ(mgtest::RunProcess(tool, {"load", text.string(), save.string()}).m_nExitCode, 0);
    mgtest::WriteFile(folder / "read.txt", "until-scene World_02\nframes 1\ndump-battle\n");

    const auto dumps = Lines(Play((folder / "read.txt").string(), "11", {"--battle", "wave:1:3 items=4"}));
    ASSERT_EQ(dumps.size(), 1u);
    const Json& player = TankOf(dumps[0], "player");
    EXPECT_EQ(player["m_nID"], json["m_Account"]["m_Player"][2]["m_nID"]);
    EXPECT_EQ(player["MaxHP"], 750);  // 400 x 1.5 x 1.25 with the armor consumable, which is then used
    EXPECT_EQ(dumps[0]["play"]["m_bUsedInvenItem"], Json::array());
    EXPECT_EQ(dumps[0]["play"]["m_nWave"], 3);
    EXPECT_EQ(dumps[0]["m_nGameState"], 5);
}

TEST_F(BattleScripts, TheControlsDriveShootSwitchTheGunAndOpenTheSight)
{
    const auto dumps = Dumps("controls.txt");
    ASSERT_EQ(dumps.size(), 3u);
    const Json& start = dumps[0];
    EXPECT_EQ(start["controller"], Json({{"TargetTank", "player"}, {"m_nWeapon", 0}, {"m_bPressFireButton", false}}));
    EXPECT_EQ(start["camera"]["cameras"], Json({"Battle Camera", "FPSView"}));
    EXPECT_EQ(start["camera"]["active"], "Battle Camera");
    EXPECT_EQ(start["camera"]["effects"], Json({"bloom", "vignette", "colorCurves"}));  // the top level
    EXPECT_EQ(start["camera"]["bChangeResolution"], false);
    const Json& guns = start["launchers"]["player"];
    ASSERT_EQ(guns.size(), 2u);

    const Json& sight = dumps[1];
    const Json& moved = TankOf(sight, "player")["pos"];
    const Json& from = TankOf(start, "player")["pos"];
    EXPECT_GT(moved[2].get<double>() - from[2].get<double>(), 3.0);  // a second ahead up the field
    EXPECT_EQ(sight["controller"]["m_nWeapon"], 1);
    EXPECT_EQ(sight["launchers"]["player"][0]["ammo"], 0);  // the held button's cannon shot
    EXPECT_LT(sight["launchers"]["player"][1]["ammo"].get<int>(), guns[1]["ammo"].get<int>() - 3);
    EXPECT_EQ(sight["camera"]["indexCamera"], 1);
    EXPECT_EQ(sight["camera"]["active"], "FPSView");
    EXPECT_EQ(sight["play"]["m_bZoom"], true);
    EXPECT_EQ(sight["sounds"].value("Sound/snd_ingame_zoom", 0), 1);

    EXPECT_EQ(dumps[2]["camera"]["active"], "Battle Camera");
    EXPECT_EQ(dumps[2]["play"]["m_bZoom"], false);
    EXPECT_EQ(dumps[2]["sounds"].value("Sound/snd_ingame_zoom", 0), 1);  // only going into the sight
}

TEST_F(BattleScripts, BadInputNamesItsLineAndEndsWithStatusTwo)
{
    struct Case {
        const char* line;
        const char* why;
    };
    const Case cases[] = {
        {"battle campaign:81", "mission"},
        {"battle wave:4:1", "wave:MAP:WAVE"},
        {"battle skirmish:1", "neither campaign:S nor wave:M:W"},
        {"battle campaign:0 items=3,100", "items"},
        {"spawn enemy 8 0 40", "no enemy type 8"},
        {"spawn friend 999 0 40", "no tank 999"},
        {"spawn enemy 0 pod 9", "no \"SpawnPod_9\""},
        {"spawn enemy 0 0 forty", "not a number"},
        {"spawn tank 0 0 40", "neither enemy nor friend"},
        {"damage @7 10", "no tank @7"},
        {"damage player lots", "not a number"},
        {"flip @x", "not a tank ref"},
        {"pad Stick 0 1 moved", "no touch area named 'Stick'"},
        {"pad Joystick 0 1 pushed", "not a touch phase"},
        {"axis Throttle 1", "no axis named 'Throttle'"},
        {"key Qq down", "no key named 'Qq'"},
        {"key Q held", "neither down nor up"},
        {"button Fire9 down", "no virtual button named 'Fire9'"},
        {"fire player 0.5", "not a whole number"},
        {"fire @3", "no tank @3"},
        {"ai @7 on", "no tank @7"},
        {"ai player asleep", "neither on nor off"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const std::filesystem::path file = folder / "bad.txt";
        mgtest::WriteFile(file, std::string("battle campaign:0 spawners=off\n# then\n") + c.line + "\n");
        const auto r = Play(file.string());
        EXPECT_EQ(r.m_nExitCode, 2);
        EXPECT_NE(r.m_strErr.find("bad.txt:3: "), std::string::npos) << r.m_strErr;
        EXPECT_NE(r.m_strErr.find(c.why), std::string::npos) << r.m_strErr;
    }
    // No battle to read: refused as well.
    mgtest::WriteFile(folder / "early.txt", "dump-battle\n");
    EXPECT_EQ(Play((folder / "early.txt").string()).m_nExitCode, 2);
}

}  // namespace
