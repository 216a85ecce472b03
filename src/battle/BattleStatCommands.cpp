/*
 * Gives automation scripts commands that count, kill and measure what is in the running scene.
 * Each handler takes a CommandCall and returns Done, Fail or Wait; Wait comes only from the
 * "until-" forms, which look again on the next call until their timeout has passed. The "expect-"
 * and "until-" commands share one function and differ by a flag. Printed results are flushed at
 * once, so a program reading the output through a pipe sees them without delay.
 */
#include "battle/BattleStatCommands.h"

#include "battle/BattleDump.h"
#include "battle/Damageable.h"
#include "platform/audio/AudioSystem.h"
#include "platform/automation/CommandTable.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Templates.h"
#include "platform/http/HttpTransport.h"
#include "platform/nav/NavSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/MeshLibrary.h"
#include "platform/ui/CommandSupport.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

using mg::CommandCall;
using mg::Step;

// Refuses the call itself before giving null, so a caller need only return Fail.
mg::Scene* ActiveScene(CommandCall& c)
{
    mg::Scene* scene = mg::Registry::Current().Get<mg::SceneManager>().ActiveScene();
    if (!scene)
        c.Refuse("no scene is open");
    return scene;
}

// Alive and in play: not on its way out, not switched off, not fallen.
bool Live(const mg::GameObject& o)
{
    if (o.IsDestroyed() || !o.ActiveInHierarchy())
        return false;
    // An object without a Damageable has no hit points to lose, so being active is enough for it
    // to count as live.
    const Damageable* d = o.GetComponent<Damageable>();
    return !d || !d->IsDead();
}

int CountLive(const mg::Scene& scene, std::string_view tag)
{
    int n = 0;
    for (const mg::GameObject* o : scene.Tagged(tag))
        n += Live(*o);
    return n;
}

bool Whole(CommandCall& c, size_t index, int& out)
{
    double n = 0;
    if (!c.Number(index, n))
        return false;
    // "3" passes; "2.5" and "-1" are refused, and so is NaN, which equals nothing. The upper limit
    // keeps the cast to int in range.
    if (n != std::trunc(n) || n < 0 || n > 1e6)
        return c.Refuse(mg::Str("'", c.args[index], "' is not a count"));
    out = int(n);
    return true;
}

Step Count(CommandCall& c)
{
    mg::Scene* scene = ActiveScene(c);
    if (!scene || !c.ArgCount(1, 1))
        return Step::Fail;
    std::printf("%s=%d\n", c.args[0].c_str(), CountLive(*scene, c.args[0]));
    std::fflush(stdout);
    return Step::Done;
}

Step ExpectCount(CommandCall& c, bool bWait)
{
    mg::Scene* scene = ActiveScene(c);
    int want = 0;
    double timeout = 0;
    // ArgCount comes before anything reads an argument by index. The timeout is accepted as a
    // third word only when waiting.
    if (!scene || !c.ArgCount(2, bWait ? 3 : 2) || !Whole(c, 1, want) || !mg::commands::Timeout(c, 2, timeout))
        return Step::Fail;
    const int n = CountLive(*scene, c.args[0]);
    // The match is exact and is tested before the time, so a count that comes right on the last
    // call still passes. One that jumps past the wanted number between two calls is not noticed.
    if (n == want)
        return Step::Done;
    if (bWait && c.elapsed < timeout)
        return Step::Wait;
    c.error = mg::Str(n, " live with tag ", c.args[0], bWait ? mg::Str(" after ", timeout, " s") : "");
    return Step::Fail;
}

Step Kill(CommandCall& c)
{
    mg::Scene* scene = ActiveScene(c);
    if (!scene || !c.ArgCount(1, 1))
        return Step::Fail;
    // The tag index keeps creation order: the first live one is the oldest.
    for (mg::GameObject* o : scene->Tagged(c.args[0]))
        if (Damageable* d = Live(*o) ? o->GetComponent<Damageable>() : nullptr) {
            // With 40 hit points the damage is 41, which leaves -1 and is fatal. This overload
            // gives no score for the hit and leaves LatestHit alone. Fall may still spend the
            // repair item and revive the player's own tank; the command ends as Done even then.
            d->ApplyDamage(d->HP + 1);
            return Step::Done;
        }
    c.error = mg::Str("nothing live with tag ", c.args[0], " to kill");
    return Step::Fail;
}

std::optional<double> Stat(CommandCall& c)
{
    const auto value = BattleStat(c.args[0]);
    if (!value)
        c.Refuse(mg::Str("no number named '", c.args[0], "' (a battle key or a PlayData field)"));
    return value;
}

// Whole values print without a fraction: 3.0 as "3", 0.25 as "0.25". The 1e15 limit keeps the cast
// to long long in range; larger values, infinity and NaN go through "%.6g".
std::string Number(double v)
{
    if (v == std::trunc(v) && std::abs(v) < 1e15)
        return std::to_string(static_cast<long long>(v));
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", v);
    return text;
}

Step PrintStat(CommandCall& c)
{
    // Stat reads the first argument, so the count of arguments has to be checked before it is
    // called.
    const auto value = c.ArgCount(1, 1) ? Stat(c) : std::nullopt;
    if (!value)
        return Step::Fail;
    std::printf("%s=%s\n", c.args[0].c_str(), Number(*value).c_str());
    std::fflush(stdout);
    return Step::Done;
}

// The margin is absolute for small values and relative for large ones: wanting 0.5 allows a
// difference of 0.000001, wanting 2000 allows 0.002. The stat is read afresh on each call, so a
// waiting command follows its changes.
Step ExpectStat(CommandCall& c, bool bWait)
{
    double want = 0, timeout = 0;
    const auto value = c.ArgCount(2, bWait ? 3 : 2) && c.Number(1, want) && mg::commands::Timeout(c, 2, timeout)
                           ? Stat(c)
                           : std::nullopt;
    if (!value)
        return Step::Fail;
    // Fields kept in single precision read as their decimal spelling does.
    if (std::abs(*value - want) <= 1e-6 * std::max(1.0, std::abs(want)))
        return Step::Done;
    if (bWait && c.elapsed < timeout)
        return Step::Wait;
    c.error = mg::Str(c.args[0], " is ", Number(*value), bWait ? mg::Str(" after ", timeout, " s") : "");
    return Step::Fail;
}

// Reads the resident size from Linux's /proc, in kB. strtol skips the blanks after the
// six-character label and stops at the unit. Where the file or the line is absent the result is
// -1, which tells "unknown" from a real size.
long ResidentKilobytes()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmRSS:"))
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

Step Report(CommandCall& c)
{
    if (!c.ArgCount(0, 0))
        return Step::Fail;
    mg::Registry& registry = mg::Registry::Current();
    const mg::Scene* scene = registry.Get<mg::SceneManager>().ActiveScene();
    // Systems looked up with Find are tested for null and count as 0 when absent, so a program
    // without sound or navigation can still report. SceneManager and Templates come through Get
    // and have no such fallback.
    const auto* audio = registry.Find<mg::AudioSystem>();
    const auto* http = registry.Find<mg::HttpTransport>();
    const auto* nav = registry.Find<mg::NavSystem>();
    auto* physics = registry.Find<mg::PhysicsWorld>();
    const auto* meshes = registry.Find<mg::MeshLibrary>();
    // ordered_json keeps the keys in the order written here, where the plain json type would sort
    // them.
    const nlohmann::ordered_json line = {
        {"report",
         {{"resident_kb", ResidentKilobytes()},
          {"objects", scene ? scene->ObjectCount() : 0},
          {"components", scene ? scene->ComponentCount() : 0},
          {"sound_players", audio ? audio->PlayerCount() : 0},
          {"pending_transfers", http ? http->PendingCount() : 0},
          {"nav_agents", nav ? nav->AgentCount() : 0},
          {"physics_bodies", physics ? physics->ObjectCount() : 0},
          {"cached_resources", registry.Get<mg::Templates>().CachedCount() + (meshes ? meshes->CachedCount() : 0)}}}};
    std::printf("%s\n", line.dump().c_str());
    std::fflush(stdout);
    return Step::Done;
}

}  // namespace

void RegisterBattleStatCommands(mg::CommandTable& table)
{
    table.Register("count", "count TAG", Count);
    // The flag is bound in a lambda because a handler receives nothing but the CommandCall.
    table.Register("expect-count", "expect-count TAG N", [](CommandCall& c) { return ExpectCount(c, false); });
    table.Register("until-count", "until-count TAG N [TIMEOUT]", [](CommandCall& c) { return ExpectCount(c, true); });
    table.Register("kill", "kill TAG", Kill);
    table.Register("stat", "stat NAME", PrintStat);
    table.Register("expect-stat", "expect-stat NAME VALUE", [](CommandCall& c) { return ExpectStat(c, false); });
    table.Register("until-stat", "until-stat NAME VALUE [TIMEOUT]", [](CommandCall& c) { return ExpectStat(c, true); });
    table.Register("report", "report", Report);
}
