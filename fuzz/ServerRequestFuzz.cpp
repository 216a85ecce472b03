// Any bytes as one request to the game server: read as a connection reads it (parser limits,
// refusals, target and query decoding), then routed and run through the scripts' parameter checks
// against a store that takes everything. Every answer is a known status, and a script's answer is
// "<id>|payload".
#include "server/GameService.h"
#include "server/HttpServer.h"
#include "server/ServerClock.h"
#include "server/ServerLog.h"
#include "server/Storage.h"

#include <cstdlib>
#include <string>

using namespace mg::server;

namespace {

// Stores nothing and says yes; reads give one row, so the board pages are written too.
class AcceptingStorage final : public Storage {
public:
    void RecordLogin(const LoginReport&, const ServerTime&, Then<bool> done) override { done(true); }
    void AppendLedger(std::string_view, const LedgerEntry&, const ServerTime&, Then<bool> done) override { done(true); }
    void RegisterName(std::string_view, std::string_view name, std::string_view, const ServerTime&,
                      Then<NameResult> done) override
    {
        done(name.size() % 2 ? NameResult::Accepted : NameResult::Taken);
    }
    void PostRank(std::string_view, int32_t, const RankRecord& record, const ServerTime&,
                  Then<RankPostResult> done) override
    {
        done(record.score % 2 ? RankPostResult::Stored : RankPostResult::NoName);
    }
    std::optional<RankRow> ReadOwnRow(std::string_view, int32_t, RankOrder) override { return Row(); }
    std::optional<std::vector<RankRow>> ReadTop(int32_t, RankOrder, int32_t) override
    {
        return std::vector<RankRow>{Row()};
    }
    bool PruneRanksBefore(int32_t) override { return true; }
    bool Ping() override { return true; }
    bool ProbeWrite() override { return true; }
    std::optional<AccountInfo> ReadAccount(std::string_view) override { return std::nullopt; }
    std::optional<std::vector<LedgerEntry>> ReadLedger(std::string_view) override { return std::nullopt; }
    std::optional<int32_t> SchemaVersion() override { return 1; }

private:
    static RankRow Row() { return {1, "Moss <&>", {4, 2, 15230, 12, 41, 655}}; }
};

struct Server {
    AcceptingStorage store;
    ManualClock clock;
    ServerLog log{[](std::string_view) {}};
    GameService service{store, clock};
    HttpSettings settings = [] {
        HttpSettings s;
        s.rateLimit = 0;
        return s;
    }();
    HttpServer http{service, clock, log, settings};
};

bool KnownStatus(int status)
{
    for (const int s : {200, 301, 400, 404, 405, 413, 414, 429, 431, 503})
        if (status == s)
            return true;
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Server server;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    HttpServer::ReadResult read = HttpServer::ReadRequest(bytes, server.settings);
    if (!read.request) {
        if (read.refusal.status != 0 && !KnownStatus(read.refusal.status))
            std::abort();
        return 0;
    }
    read.request->address = "10.0.0.1";
    const Reply reply = server.http.Handle(*read.request);
    if (!KnownStatus(reply.status))
        std::abort();
    if (reply.id && !reply.body.starts_with(std::to_string(*reply.id) + "|"))
        std::abort();
    return 0;
}
