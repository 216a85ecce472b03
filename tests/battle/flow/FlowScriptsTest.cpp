// Battles as a player reaches them: from the title through the lobby's battle menu and the loading
// scene, on saves written with mossgrove-save, the player's tank made tough so the enemies cannot end
// a script early. The scripts check the pace of the enemy base themselves; the battle lines they print
// are read back here.
#include "core/DateTime.h"
#include "tests/lobby/GameScripts.h"

#include <ctime>
#include <sstream>

namespace {

using nlohmann::json;

struct FlowScripts : lobbytest::GameScripts {
    FlowScripts() { strDevice = "flow-device"; }

    // Stamina spent at noon today, so none comes back during a script; the driven tank all but
    // unbreakable.
    void MakeToughSave(const std::function<void(json&)>& tweak = [](json&) {})
    {
        MakeSave([&](json& a) {
            const std::time_t now = std::time(nullptr);
            std::tm local{};
            localtime_r(&now, &local);
            a["m_tStaminaUsedTime"] = Stamp({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, 12, 0, 0});
            a["m_bADItemDrop2X"] = false;
            a["m_Player"][0]["m_nHP"] = 1000000;
            tweak(a);
        });
    }

    static std::vector<json> Battles(const mgtest::ProcessResult& run)
    {
        std::vector<json> out;
        std::istringstream lines(run.m_strOut);
        for (std::string line; std::getline(lines, line);)
            if (line.starts_with("{\"battle\""))
                out.push_back(json::parse(line)["battle"]);
        return out;
    }
    static std::vector<json> TanksTagged(const json& battle, const std::string& tag)
    {
        std::vector<json> out;
        for (const json& tank : battle["tanks"])
            if (tank["tag"] == tag)
                out.push_back(tank);
        return out;
    }
};

TEST_F(FlowScripts, TheFirstMissionOfAProcessBringsItsTwoEnemiesAndEndsWithThePlayer)
{
    MakeToughSave();
    // With this seed the base's first draw brings an enemy in the battle's very first frame, the
    // frame a stale wave request would recompose the mission in.
    const auto run = Run("first_mission.txt", 10, {"--seed", "7"});
    ASSERT_EQ(run.m_nExitCode, 0) << run.m_strErr;
    const auto battles = Battles(run);
    ASSERT_EQ(battles.size(), 2u);
    EXPECT_EQ(TanksTagged(battles[0], "Enemy").size(), 2u) << "every enemy the battle ever held";
    EXPECT_EQ(battles[1]["m_nGameState"], 6);
}

TEST_F(FlowScripts, EnemiesComeOneEvery5SecondsUpToTheMostAliveAndNeverPastTheTotal)
{
    MakeToughSave([](json& a) { a["m_nDay"] = 1; });
    RUN_SCRIPT("mission_pace.txt");
    MakeToughSave();
    RUN_SCRIPT("wave_pace.txt");
    MakeToughSave();
    const auto run = Run("drawn_waves.txt");
    ASSERT_EQ(run.m_nExitCode, 0) << run.m_strErr;
    const auto battles = Battles(run);
    ASSERT_EQ(battles.size(), 1u);
    const int total = battles[0]["play"]["m_nTotalEnemySpawnCount"];
    EXPECT_GE(total, 8 * 3);
    EXPECT_LE(total, 8 * 4);
}

TEST_F(FlowScripts, MercenariesComeInAtThePodsOfTheirSlots)
{
    MakeToughSave([](json& a) {
        a["m_ItemMercenary"]["m_nCount"][5] = 1;  // Dewdrop, hired once
        a["m_ItemMercenary"]["m_bEquiped"][5] = true;
        a["m_ItemMercenary"]["m_nCount"][2] = 1;  // Pinecone
        a["m_ItemMercenary"]["m_bEquiped"][2] = true;
        a["m_nMercenarySlot"] = {1006, 0, 1003, 0};
        a["m_nMercenarySlotIndex"] = {5, 0, 2, 0};
        a["m_nMercenarySelectCount"] = 2;
    });
    const auto run = Run("mercenaries.txt");
    ASSERT_EQ(run.m_nExitCode, 0) << run.m_strErr;
    const auto battles = Battles(run);
    ASSERT_EQ(battles.size(), 1u);
    const auto friends = TanksTagged(battles[0], "Friend");
    ASSERT_EQ(friends.size(), 2u);
    EXPECT_EQ(friends[0]["catalogue"], "Dewdrop");
    EXPECT_EQ(friends[1]["catalogue"], "Pinecone");
    // Pod 0 is the inner one on the left, pod 2 the outer one behind it.
    EXPECT_GT(friends[0]["pos"][0].get<double>(), friends[1]["pos"][0].get<double>());
    EXPECT_GT(friends[0]["pos"][2].get<double>(), friends[1]["pos"][2].get<double>());
}

}  // namespace
