// The soak: one headless game process plays fifty battles from the lobby and back against a local
// mossgrove-server, campaign and wave battles in turn, each under auto control at 3x; every fifth is
// left from the pause panel, every tenth has its reward tripled by a video, and one runs for ten game
// minutes before its tank is killed. After each battle, back in the lobby, the game's `report` line
// is read. It fails when the resident memory after the last battle exceeds the fifth's by more than
// max(4 MB, 2 %), or when the objects, sound players, transfers, navigation agents or physics bodies
// in the lobby differ from the first lobby's. With `--game` naming the ASan build's game,
// `--battles 5` shows it leaks nothing (LeakSanitizer fails its exit).
//
//   bench_soak [--battles N] [--long K] [--game PATH]
#include "tests/net/ServerProcess.h"
#include "tests/support/TestSupport.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::json;
using Clock = std::chrono::steady_clock;

constexpr const char* kDevice = "soak-device";
const char* const kCounts[] = {"objects", "sound_players", "pending_transfers", "nav_agents", "physics_bodies"};

enum class Leave { Exit, Tripled, Pause };

struct Battle {
    bool bWave = false;
    bool bLong = false;
    Leave eLeave = Leave::Exit;
};

std::string Quote(const std::string& s) { return "'" + s + "'"; }

// Auto control at 3x: the speed slider full in the pause panel, then the switch.
const char* kAutoAt3x =
    "until-visible m_sprWeaponIcon 30\nframes 2\npress btn_Pause\nslider m_sldAutoSpeed 1\npress btn_Resume\n"
    "press m_tgAutoControl\n";

std::string BattleLines(const Battle& b)
{
    std::ostringstream s;
    if (b.bLong) {
        // Started as the lobby's button would, with no spawners, so the tank lives out ten game minutes.
        s << "battle campaign:0 spawners=off\n" << kAutoAt3x << "wait 200\nkill Player\n";
    } else {
        s << "press btn_BattleButton\n";
        s << (b.bWave ? "press ib_BattleStart\npress btn_MapSelect1\npress btn_StartButton\n"
                      : "press m_btnCampaignStart\n");
        s << "until-scene Loading 10\nuntil-scene World_01 60\n" << kAutoAt3x;
        s << "until-count Enemy 1 60\nkill Enemy\n";
        if (b.eLeave == Leave::Pause) {
            s << "press btn_Pause\npress btn_Lobby\nuntil-scene Lobby 10\n";
            return s.str();
        }
        s << "kill Player\n";
    }
    s << "until-visible m_objResult 10\n";
    if (b.eLeave == Leave::Tripled)
        s << "ad loaded\npress m_btnRewardADS3X\nad reward\nad close\nframes 1\nexpect-disabled m_btnRewardADS3X\n";
    s << "press btn_Exit\n";
    if (b.eLeave == Leave::Tripled)
        s << "ad close\n";  // the interstitial loaded with the video
    s << "until-scene Lobby 10\n";
    return s.str();
}

std::string Script(const std::vector<Battle>& battles)
{
    std::ostringstream s;
    s << "until-scene Title\nuntil-visible lbTouchtoStart 5\ntouch\nuntil-scene Lobby 5\nframes 60\nreport\n";
    for (const Battle& b : battles)
        s << BattleLines(b) << "frames 60\nreport\n";
    return s.str();
}

bool MakeSave(const std::filesystem::path& data, const std::filesystem::path& folder)
{
    const std::string tool = mgtest::ProgramPath("mossgrove-save");
    std::filesystem::create_directories(data);
    const std::filesystem::path file = data / "mg.bin", text = folder / "save.json";
    if (mgtest::RunProcess(tool, {"new", file.string()}).m_nExitCode != 0)
        return false;
    const auto dump = mgtest::RunProcess(tool, {"dump", file.string()});
    if (dump.m_nExitCode != 0)
        return false;
    Json save = Json::parse(dump.m_strOut);
    Json& a = save["m_Account"];
    a["m_strdeviceUniqueIdentifier"] = kDevice;
    a["m_nStamina"] = 99;
    a["m_nMaxStamina"] = 99;
    a["m_bADItemDrop2X"] = false;
    std::ofstream(text) << save.dump();
    return mgtest::RunProcess(tool, {"load", text.string(), file.string()}).m_nExitCode == 0;
}

}  // namespace

int main(int argc, char** argv)
{
    int nBattles = 50, nLong = 7;
    std::string strGame = mgtest::ProgramPath("mossgrove");
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--battles")
            nBattles = std::max(1, std::atoi(argv[i + 1]));
        else if (flag == "--long")
            nLong = std::atoi(argv[i + 1]);
        else if (flag == "--game")
            strGame = argv[i + 1];
    }
    std::vector<Battle> battles;
    for (int i = 1; i <= nBattles; ++i)
        battles.push_back({i % 2 == 0, i == nLong,
                           i % 10 == 0  ? Leave::Tripled
                           : i % 5 == 0 ? Leave::Pause
                                        : Leave::Exit});

    mgtest::TempDir folder;
    std::filesystem::create_directories(folder / "server");
    mgtest::ServerProcess server(folder / "server");
    if (!server.Ready()) {
        std::fprintf(stderr, "bench_soak: the server did not start\n%s\n", server.Log().c_str());
        return 1;
    }
    const std::filesystem::path data = folder / "data", script = folder / "soak.txt";
    if (!MakeSave(data, folder.Path())) {
        std::fprintf(stderr, "bench_soak: could not write the save\n");
        return 1;
    }
    std::ofstream(script) << Script(battles);

    const std::string command = Quote(strGame) + " --headless --script " + Quote(script.string()) + " --data-dir " +
                                Quote(data.string()) + " --server " + Quote(server.BaseUrl()) +
                                " --seed 5 --device-id " + kDevice + " 2>" + Quote((folder / "game.err").string());
    FILE* game = popen(command.c_str(), "r");
    if (!game)
        return 1;
    std::vector<Json> reports;
    std::vector<double> seconds;
    Clock::time_point last = Clock::now();
    char buffer[8192];
    while (std::fgets(buffer, sizeof buffer, game)) {
        const std::string line = buffer;
        if (!line.starts_with("{\"report\""))
            continue;
        const Clock::time_point now = Clock::now();
        reports.push_back(Json::parse(line)["report"]);
        if (reports.size() > 1) {
            seconds.push_back(std::chrono::duration<double>(now - last).count());
            const Battle& b = battles[reports.size() - 2];
            std::printf("battle %2zu %-8s %-7s %6.2f s  resident %7ld kB  objects %ld\n", reports.size() - 1,
                        b.bLong   ? "long"
                        : b.bWave ? "wave"
                                  : "campaign",
                        b.eLeave == Leave::Pause     ? "lobby"
                        : b.eLeave == Leave::Tripled ? "tripled"
                                                     : "exit",
                        seconds.back(), reports.back().value("resident_kb", 0L), reports.back().value("objects", 0L));
            std::fflush(stdout);
        }
        last = now;
    }
    const int status = pclose(game);
    if (status != 0 || reports.size() != battles.size() + 1) {
        std::fprintf(stderr, "bench_soak: the game ended with status %d after %zu of %zu battles\n", status,
                     reports.empty() ? 0 : reports.size() - 1, battles.size());
        std::ifstream err(folder / "game.err");
        std::string tail, l;
        std::vector<std::string> lines;
        while (std::getline(err, l))
            lines.push_back(l);
        for (size_t i = lines.size() > 15 ? lines.size() - 15 : 0; i < lines.size(); ++i)
            std::fprintf(stderr, "  %s\n", lines[i].c_str());
        return 1;
    }

    bool ok = true;
    const Json& first = reports.front();
    for (size_t i = 1; i < reports.size(); ++i)
        for (const char* key : kCounts)
            if (reports[i][key] != first[key]) {
                std::printf("FAIL after battle %zu: %s %s, the first lobby had %s\n", i, key,
                            reports[i][key].dump().c_str(), first[key].dump().c_str());
                ok = false;
            }
    double total = 0;
    for (double s : seconds)
        total += s;
    std::printf("wall time per battle: mean %.2f s, longest %.2f s\n", total / double(seconds.size()),
                *std::max_element(seconds.begin(), seconds.end()));
    if (reports.size() > 5) {
        const long nFifth = reports[5]["resident_kb"], nLast = reports.back()["resident_kb"];
        const long nAllowed = std::max(4096L, nFifth / 50);
        std::printf("resident memory: battle 5 %ld kB, battle %zu %ld kB (growth %+ld kB, allowed %ld kB)\n", nFifth,
                    reports.size() - 1, nLast, nLast - nFifth, nAllowed);
        if (nLast - nFifth > nAllowed) {
            std::printf("FAIL: resident memory grew by %ld kB\n", nLast - nFifth);
            ok = false;
        }
    }
    return ok ? 0 : 1;
}
