#pragma once
// The fixture of the workshop scripts: a save written with mossgrove-save, the game program run
// headless on a script against a local mossgrove-server, and what the run left in the save file and
// on the server.
#include "core/Base64.h"
#include "core/SaveData.h"
#include "tests/net/ServerProcess.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace workshoptest {

namespace fs = std::filesystem;
using nlohmann::json;

struct Money {
    int32_t nType, nAmount;
    friend bool operator==(const Money&, const Money&) = default;
};

inline std::ostream& operator<<(std::ostream& os, const Money& m) { return os << "{" << m.nType << ", " << m.nAmount << "}"; }

struct WorkshopScripts : ::testing::Test {
    mgtest::TempDir folder;
    fs::path data = folder / "data";
    fs::path serverFolder = [this] {
        fs::create_directories(folder / "server");
        return folder / "server";
    }();
    mgtest::ServerProcess server{serverFolder};
    const std::string strDevice = "workshop-device";

    void SetUp() override { ASSERT_TRUE(server.Ready()) << server.Log(); }

    static std::string Amount(int32_t n) { return Base64Encode(std::to_string(n)); }

    // A new account from mossgrove-save, changed by `tweak` (the JSON of its m_Account), written as
    // the save the game will find.
    void MakeSave(const std::function<void(json&)>& tweak)
    {
        const std::string tool = mgtest::ProgramPath("mossgrove-save");
        fs::create_directories(data);
        const fs::path file = data / "mg.bin", text = folder / "save.json";
        ASSERT_EQ(mgtest::RunProcess(tool, {"new", file.string()}).m_nExitCode, 0);
        const auto dump = mgtest::RunProcess(tool, {"dump", file.string()});
        ASSERT_EQ(dump.m_nExitCode, 0) << dump.m_strErr;
        json save = json::parse(dump.m_strOut);
        json& account = save["m_Account"];
        account["m_strdeviceUniqueIdentifier"] = strDevice;
        tweak(account);
        mgtest::WriteFile(text, save.dump());
        const auto load = mgtest::RunProcess(tool, {"load", text.string(), file.string()});
        ASSERT_EQ(load.m_nExitCode, 0) << load.m_strErr;
        fs::remove(data / "mg.bin.bak");
    }

    mgtest::ProcessResult Run(const std::string& script, int language = 10)
    {
        return mgtest::RunProcess(mgtest::ProgramPath("mossgrove"),
                                  {"--headless", "--script", std::string(MG_TEST_DIR) + "/scripts/" + script,
                                   "--data-dir", data.string(), "--server", server.BaseUrl(), "--seed", "5",
                                   "--device-id", strDevice, "--device-language", std::to_string(language)});
    }

    Account Saved() const
    {
        SaveData save;
        std::string error;
        EXPECT_TRUE(SaveData::ReadSaveFile(data / "mg.bin", save, error)) << error;
        return save.GetAccount();
    }

    // The money reports the server recorded, in order.
    std::vector<Money> Reports()
    {
        std::vector<Money> out;
        if (mg::server::Storage* store = server.Store())
            for (const auto& e : store->ReadLedger(strDevice).value_or(std::vector<mg::server::LedgerEntry>{}))
                if (e.kind == mg::server::LedgerKind::Money)
                    out.push_back({e.type.value_or(-1), e.amount.value_or(0)});
        return out;
    }
};

#define RUN_SCRIPT(name, ...)                                                                   \
    do {                                                                                        \
        const auto r = Run(name, ##__VA_ARGS__);                                                \
        ASSERT_EQ(r.m_nExitCode, 0) << r.m_strErr;                                              \
    } while (0)

}  // namespace workshoptest
