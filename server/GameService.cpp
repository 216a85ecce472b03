/*
 * Turns a script name and its decoded parameters into one reply, with the storage doing the real
 * work. Run finds the handler and checks the id; the handler checks its own parameters and answers
 * a refusal at once, without touching the store. Writes pass the store a callback that maps the
 * outcome to a reply, while the board reads call the store directly and reply before returning.
 * Script write outcomes also go through Wrote, and Health reads what it recorded. The callbacks
 * capture `this`, so the service must outlive any write still pending.
 */
#include "server/GameService.h"

#include "server/LeaderboardPage.h"
#include "server/NameRules.h"
#include "server/Protocol.h"

#include <array>

namespace mg::server {

// Status stays 200 even for refusals; the client tells them apart by the id. Answer(7, "x") gives
// the body "7|x", and an empty payload still leaves the bar: "7|".
Reply Reply::Answer(int32_t id, std::string_view payload)
{
    Reply r;
    r.id = id;
    r.body = std::to_string(id);
    r.body += '|';
    r.body.append(payload);
    return r;
}

// The body starts with no digit, so a client that reads it anyway drops it as malformed.
Reply Reply::Unavailable()
{
    Reply r;
    // The id stays unset, so the request log shows "-" in its place.
    r.status = 503;
    r.body = "storage unavailable";
    return r;
}

// Zero or a negative keepDays becomes 1, so pruning never reaches into the current day.
GameService::GameService(Storage& storage, const ServerClock& clock, int keepDays)
    : m_Storage(storage), m_Clock(clock), m_KeepDays(keepDays > 0 ? keepDays : 1)
{
}

bool GameService::PruneOldDays()
{
    const int32_t today = m_Clock.Now().day;
    // Marking the day here makes requests later the same day skip their own pruning. With 7 kept
    // days the cut-off below is today minus 6.
    m_PrunedOn = today;
    return m_Storage.PruneRanksBefore(AddDays(today, 1 - m_KeepDays));
}

void GameService::PruneOnNewDay(int32_t day)
{
    // One request of the new day prunes; the others go on.
    int32_t last = m_PrunedOn.load();
    // Threads that read the same old day race on the exchange and one wins; a loser sees it fail
    // and moves on. The plain comparison first spares the exchange for the rest of the day.
    if (last != day && m_PrunedOn.compare_exchange_strong(last, day))
        m_Storage.PruneRanksBefore(AddDays(day, 1 - m_KeepDays));
}

bool GameService::Run(std::string_view script, const QueryParams& params, Respond& respond)
{
    using Handler = void (GameService::*)(const QueryParams&, std::string_view, Respond);
    struct Script {
        std::string_view name;
        Handler handler;
    };
    // Names match exactly, case included: "UpdateRank.php" is found, "updateRank.php" is not. Keep
    // the array size equal to the number of rows, since a spare entry would have an empty name and
    // a null handler.
    static constexpr std::array<Script, 9> kScripts{{
        {"loginAccount.php", &GameService::Login},
        {"updateMoney.php", &GameService::Money},
        {"updateADS.php", &GameService::Ad},
        {"updateinterADS.php", &GameService::InterstitialAd},
        {"updateAttendance.php", &GameService::Attendance},
        {"updateName.php", &GameService::Name},
        {"UpdateRank.php", &GameService::PostRank},
        {"readRankList.php", &GameService::ReadRankList},
        {"updatePlay.php", &GameService::Play},
    }};
    for (const auto& s : kScripts) {
        if (s.name != script)
            continue;
        PruneOnNewDay(m_Clock.Now().day);
        const auto id = params.Text("id", Limits::ID_BYTES);
        // Moved only after a name has matched, so on false the caller can still use `respond` for
        // its own answer.
        Respond taken = std::move(respond);
        if (!id)
            taken(Reply::Answer(ReplyId::INVALID_REQUEST, "bad id"));
        else
            (this->*s.handler)(params, *id, std::move(taken));
        return true;
    }
    return false;
}

std::optional<Reply> GameService::Run(std::string_view script, const QueryParams& params)
{
    // `done` is copied into the responder, not moved, because the unknown-script branch still
    // needs it.
    return Await<std::optional<Reply>>([&](Then<std::optional<Reply>> done) {
        Respond respond = [done](Reply reply) { done(std::move(reply)); };
        if (!Run(script, params, respond))
            done(std::nullopt);
    });
}

void GameService::Login(const QueryParams& p, std::string_view id, Respond respond)
{
    const auto version = p.Text("ver", Limits::TAG_BYTES);
    const auto count = p.Int("count");
    const auto device = p.Text("device", Limits::TAG_BYTES);
    if (!version || !count || !device)
        return respond(Reply::Answer(ReplyId::INVALID_REQUEST, "bad ver, count or device"));
    const LoginReport login{std::string(id), std::string(*version), *count, std::string(*device)};
    m_Storage.RecordLogin(login, m_Clock.Now(), [this, respond = std::move(respond)](bool ok) {
        respond(Wrote(ok) ? Reply::Answer(ReplyId::OK) : Reply::Unavailable());
    });
}

// The shared end of the five ledger scripts. The callback captures neither `id` nor `entry`, which
// belong to the caller and may be gone when it runs.
void GameService::Ledger(std::string_view id, const LedgerEntry& entry, Respond respond)
{
    m_Storage.AppendLedger(id, entry, m_Clock.Now(), [this, respond = std::move(respond)](bool ok) {
        respond(Wrote(ok) ? Reply::Answer(ReplyId::OK) : Reply::Unavailable());
    });
}

void GameService::Money(const QueryParams& p, std::string_view id, Respond respond)
{
    const auto type = p.Int("type", 0, 2);  // gold, cash, free cash
    const auto money = p.Int("money");
    // These test whether a value was read, not whether it is zero: type 0 is gold and passes.
    if (!type || !money)
        return respond(Reply::Answer(ReplyId::INVALID_REQUEST, "bad type or money"));
    Ledger(id, {LedgerKind::Money, type, money}, std::move(respond));
}

void GameService::Ad(const QueryParams& p, std::string_view id, Respond respond)
{
    const auto type = p.Int("type", 0);
    if (!type)
        return respond(Reply::Answer(ReplyId::INVALID_REQUEST, "bad type"));
    Ledger(id, {LedgerKind::Ad, type, std::nullopt}, std::move(respond));
}

void GameService::InterstitialAd(const QueryParams&, std::string_view id, Respond respond)
{
    Ledger(id, {LedgerKind::InterstitialAd, std::nullopt, std::nullopt}, std::move(respond));
}

void GameService::Attendance(const QueryParams&, std::string_view id, Respond respond)
{
    Ledger(id, {LedgerKind::Attendance, std::nullopt, std::nullopt}, std::move(respond));
}

void GameService::Play(const QueryParams&, std::string_view id, Respond respond)
{
    Ledger(id, {LedgerKind::Play, std::nullopt, std::nullopt}, std::move(respond));
}

void GameService::Name(const QueryParams& p, std::string_view id, Respond respond)
{
    const auto name = p.Single("name");
    // The limit counts bytes, so a name in a multi-byte encoding reaches it with fewer characters.
    // A bad name gets the same id as a taken one, and the payload tells them apart.
    if (!name || name->size() > Limits::NAME_BYTES || !IsValidName(*name))
        return respond(Reply::Answer(ReplyId::NAME_REFUSED, "invalid"));
    m_Storage.RegisterName(id, *name, NameKey(*name), m_Clock.Now(),
                           [this, respond = std::move(respond)](NameResult result) {
                               // A taken name still proves that the store answered, so only Failed
                               // counts against its health.
                               Wrote(result != NameResult::Failed);
                               switch (result) {
                               case NameResult::Accepted: return respond(Reply::Answer(ReplyId::NAME_ACCEPTED));
                               case NameResult::Taken: return respond(Reply::Answer(ReplyId::NAME_REFUSED, "taken"));
                               case NameResult::Failed: break;
                               }
                               respond(Reply::Unavailable());
                           });
}

void GameService::PostRank(const QueryParams& p, std::string_view id, Respond respond)
{
    // The posted name is not trusted: rows show the name the account registered.
    RankRecord record;
    // Maps each query key to the field it fills. The loop stops at the first key it can't use and
    // names it, as in "bad wave"; nothing has been stored by then.
    const std::array<std::pair<const char*, int32_t*>, 6> fields{{{"tank", &record.tank},
                                                                  {"tier", &record.tier},
                                                                  {"score", &record.score},
                                                                  {"wave", &record.wave},
                                                                  {"kill", &record.kills},
                                                                  {"time", &record.time}}};
    for (const auto& [key, target] : fields) {
        const auto value = p.Int(key, 0);
        if (!value)
            return respond(Reply::Answer(ReplyId::INVALID_REQUEST, std::string("bad ") + key));
        *target = *value;
    }
    // One clock reading gives both the board's day and the time of the post, so they can't fall on
    // different sides of midnight.
    const ServerTime now = m_Clock.Now();
    m_Storage.PostRank(id, now.day, record, now, [this, respond = std::move(respond)](RankPostResult result) {
        Wrote(result != RankPostResult::Failed);
        switch (result) {
        case RankPostResult::Stored: return respond(Reply::Answer(ReplyId::RANK_STORED));
        case RankPostResult::NoName: return respond(Reply::Answer(ReplyId::NAME_REFUSED, "no name"));
        case RankPostResult::Failed: break;
        }
        respond(Reply::Unavailable());
    });
}

void GameService::ReadRankList(const QueryParams& p, std::string_view id, Respond respond)
{
    const auto option = p.Int("option");
    if (!option)
        return respond(Reply::Answer(ReplyId::INVALID_REQUEST, "bad option"));
    // An option outside 0 to 2 is still answered, but with the player's own row alone and its rank
    // set to 0. Option 1 gives the own row first, then the top rows in that order, where the
    // player may appear again.
    const bool known = *option >= 0 && *option <= 2;
    const auto order = known ? static_cast<RankOrder>(*option) : RankOrder::Score;
    const int32_t day = m_Clock.Now().day;
    auto own = m_Storage.ReadOwnRow(id, day, order);
    if (!own)
        return respond(Reply::Unavailable());
    std::string payload;
    if (!known)
        own->rank = 0;
    AppendRankRow(payload, *own);
    if (known) {
        const auto top = m_Storage.ReadTop(day, order, Limits::BOARD_ROWS);
        if (!top)
            return respond(Reply::Unavailable());
        for (const auto& row : *top)
            AppendRankRow(payload, row);
    }
    respond(Reply::Answer(ReplyId::RANK_LIST, payload));
}

Reply GameService::LeaderboardPage()
{
    const int32_t day = m_Clock.Now().day;
    std::array<std::vector<RankRow>, 3> boards;
    // The index serves as both the RankOrder value and the board's place in the array. One failed
    // read gives up the whole page.
    for (int o = 0; o < 3; ++o) {
        auto rows = m_Storage.ReadTop(day, static_cast<RankOrder>(o), Limits::PAGE_ROWS);
        if (!rows)
            return Reply::Unavailable();
        boards[static_cast<std::size_t>(o)] = std::move(*rows);
    }
    Reply r;
    r.body = RenderLeaderboard(day, boards);
    r.contentType = "text/html; charset=utf-8";
    return r;
}

// Returns `ok` unchanged so that callers can wrap a result in it. A success clears the flag but
// leaves the old failure time, which Health reads only while the flag is set.
bool GameService::Wrote(bool ok)
{
    if (!ok)
        m_WriteFailedAt.store(m_Clock.SteadyMicros(), std::memory_order_relaxed);
    m_WritesFailing.store(!ok, std::memory_order_relaxed);
    return ok;
}

Reply GameService::Health()
{
    // Reads may work while writes fail (a full disk). The scripts' own writes tell; when none has
    // been tried for a while, a small probe write does, so a server taken out of service can return.
    constexpr int64_t kTrustFailureMicros = 5'000'000;
    // Two seconds after a failed write this is true without a probe. After six seconds a probe
    // runs: success clears the flag through Wrote, failure restarts the five seconds. With no
    // failure on record neither the time nor the probe is looked at.
    const bool failing = m_WritesFailing && (m_Clock.SteadyMicros() - m_WriteFailedAt < kTrustFailureMicros ||
                                             !Wrote(m_Storage.ProbeWrite()));
    if (failing || !m_Storage.Ping())
        return Reply::Unavailable();
    Reply r;
    r.body = "ok\n";
    return r;
}

// A row ranked 1 for Moss with tank 4, tier 2, score 15230, wave 12, 41 kills and time 655 becomes
// "1!Moss!4!2!15230!12!41!655" and a newline. The name is written as it is, so it must hold no '!'
// or newline.
void AppendRankRow(std::string& out, const RankRow& row)
{
    const auto& r = row.record;
    out += std::to_string(row.rank);
    out += '!';
    out += row.name;
    for (const int32_t v : {r.tank, r.tier, r.score, r.wave, r.kills, r.time}) {
        out += '!';
        out += std::to_string(v);
    }
    out += '\n';
}

}  // namespace mg::server
