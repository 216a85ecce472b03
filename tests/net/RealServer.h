#pragma once
// A test with a real mossgrove-server in a temp folder and the request client pointed at it.
#include "tests/net/NetTestEnv.h"
#include "tests/net/ServerProcess.h"
#include "tests/support/TestSupport.h"

#include <vector>

struct RealServer : ::testing::Test {
    mgtest::TempDir folder;
    mgtest::ServerProcess server{folder.Path()};
    NetTestEnv env;

    void SetUp() override
    {
        ASSERT_TRUE(server.Ready()) << server.Log();
        env.UseServer(server.BaseUrl());
    }

    // Sends, waits for every request to end and returns the reply id read (0 when none).
    int32_t Exchange(const ScriptRequest& request)
    {
        PHP& php = env.Php();
        php.m_bRecvComplete = false;
        php.m_nMsgID = 0;
        php.SendPacket(request);
        EXPECT_TRUE(env.RunUntilIdle());
        return php.m_nMsgID;
    }

    std::vector<mg::server::LedgerEntry> Ledger(const std::string& id)
    {
        mg::server::Storage* store = server.Store();
        if (!store)
            return {};
        return store->ReadLedger(id).value_or(std::vector<mg::server::LedgerEntry>{});
    }
};

// (kind, type, amount) of each entry, for comparisons.
struct Entry {
    int32_t kind;
    int32_t type;
    int32_t amount;
    friend bool operator==(const Entry&, const Entry&) = default;
};

inline std::vector<Entry> Brief(const std::vector<mg::server::LedgerEntry>& entries)
{
    std::vector<Entry> out;
    for (const auto& e : entries)
        out.push_back({static_cast<int32_t>(e.kind), e.type.value_or(-1), e.amount.value_or(-1)});
    return out;
}

inline std::ostream& operator<<(std::ostream& os, const Entry& e)
{
    return os << "{" << e.kind << ", " << e.type << ", " << e.amount << "}";
}
