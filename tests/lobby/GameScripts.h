#pragma once
// Whole plays through the game program: a save written with mossgrove-save (new, dump, the JSON
// changed, load), the game run headless on a script from the test folder's scripts/ against a local
// mossgrove-server, then the save file and the server's ledger read back.
#include "core/Base64.h"
#include "core/DateTime.h"
#include "core/SaveData.h"
#include "tests/net/ServerProcess.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace lobbytest {

// One report of the server's ledger: its type (-1 when it has none) and amount.
struct Report {
    int32_t nType, nAmount;
    friend bool operator==(const Report&, const Report&) = default;
};

inline std::ostream& operator<<(std::ostream& os, const Report& r)
{
    return os << "{" << r.nType << ", " << r.nAmount << "}";
}

struct GameScripts : ::testing::Test {
    mgtest::TempDir folder;
    std::filesystem::path data = folder / "data";
    std::filesystem::path serverFolder = [this] {
        std::filesystem::create_directories(folder / "server");
        return folder / "server";
    }();
    mgtest::ServerProcess server{serverFolder};
    std::string strDevice = "script-device";

    void SetUp() override { ASSERT_TRUE(server.Ready()) << server.Log(); }

    static std::string Amount(int32_t n) { return Base64Encode(std::to_string(n)); }
    // A local stamp as the save's JSON holds it.
    static nlohmann::json Stamp(const mg::CivilTime& when)
    {
        return {{"ticks", DateTime::FromCivil(when, DateTimeKind::Local).Ticks()}, {"kind", "Local"}};
    }

    // A new account from mossgrove-save, changed by `tweak` (the JSON of its m_Account), written as
    // the save the game will find.
    void MakeSave(const std::function<void(nlohmann::json&)>& tweak)
    {
        const std::string tool = mgtest::ProgramPath("mossgrove-save");
        std::filesystem::create_directories(data);
        const std::filesystem::path file = data / "mg.bin", text = folder / "save.json";
        ASSERT_EQ(mgtest::RunProcess(tool, {"new", file.string()}).m_nExitCode, 0);
        const auto dump = mgtest::RunProcess(tool, {"dump", file.string()});
        ASSERT_EQ(dump.m_nExitCode, 0) << dump.m_strErr;
        nlohmann::json save = nlohmann::json::parse(dump.m_strOut);
        nlohmann::json& account = save["m_Account"];
        account["m_strdeviceUniqueIdentifier"] = strDevice;
        tweak(account);
        mgtest::WriteFile(text, save.dump());
        const auto load = mgtest::RunProcess(tool, {"load", text.string(), file.string()});
        ASSERT_EQ(load.m_nExitCode, 0) << load.m_strErr;
        std::filesystem::remove(data / "mg.bin.bak");
    }

    // The game on scripts/<script>, with more flags after the usual ones (--now, say).
    mgtest::ProcessResult Run(const std::string& script, int language = 10, std::vector<std::string> extra = {})
    {
        std::vector<std::string> args{"--headless",
                                      "--script",
                                      std::string(MG_TEST_DIR) + "/scripts/" + script,
                                      "--data-dir",
                                      data.string(),
                                      "--server",
                                      server.BaseUrl(),
                                      "--seed",
                                      "5",
                                      "--device-id",
                                      strDevice,
                                      "--device-language",
                                      std::to_string(language)};
        args.insert(args.end(), extra.begin(), extra.end());
        return mgtest::RunProcess(mgtest::ProgramPath("mossgrove"), args);
    }

    Account Saved() const
    {
        SaveData save;
        std::string error;
        EXPECT_TRUE(SaveData::ReadSaveFile(data / "mg.bin", save, error)) << error;
        return save.GetAccount();
    }

    // The reports of one kind the server recorded, in order.
    std::vector<Report> Reports(mg::server::LedgerKind eKind = mg::server::LedgerKind::Money)
    {
        std::vector<Report> out;
        if (mg::server::Storage* store = server.Store())
            for (const auto& e : store->ReadLedger(strDevice).value_or(std::vector<mg::server::LedgerEntry>{}))
                if (e.kind == eKind)
                    out.push_back({e.type.value_or(-1), e.amount.value_or(0)});
        return out;
    }
};

#define RUN_SCRIPT(name, ...)                      \
    do {                                           \
        const auto r = Run(name, ##__VA_ARGS__);   \
        ASSERT_EQ(r.m_nExitCode, 0) << r.m_strErr; \
    } while (0)

}  // namespace lobbytest
