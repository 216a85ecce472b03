/*
 * Script commands that start a battle and act on it: they spawn, damage and flip tanks, switch
 * their AI, fire their guns and print the battle's state. A handler gets the CommandCall and
 * answers with a Step: Done, Fail once a reason is set, or Wait to be called again on a later
 * frame. The active scene's BattleLog ties them together, as spawn adds its tank there and the
 * other tank commands find theirs in it by ref. RegisterBattleCommands joins the handlers to their
 * names and usage texts.
 */
#include "battle/BattleCommands.h"

#include "battle/BattleDump.h"
#include "battle/BattleLog.h"
#include "battle/BattleStart.h"
#include "battle/BattleStatCommands.h"
#include "battle/Tank.h"
#include "battle/TankAI.h"
#include "battle/TankDrive.h"
#include "core/ContentNames.h"
#include "core/DataManager.h"
#include "core/TankData.h"
#include "platform/automation/CommandTable.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/MathUtil.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/physics/PhysicsWorld.h"

#include <charconv>
#include <cstdio>
#include <memory>
#include <optional>

namespace {

using mg::CommandCall;
using mg::Step;

// The open battle's scene and log; null (with the refusal set) when no battle scene is active.
BattleLog* OpenBattle(CommandCall& c)
{
    // A BattleLog in the active scene is what counts as an open battle, whatever the scene is
    // called.
    mg::Scene* scene = mg::Registry::Current().Get<mg::SceneManager>().ActiveScene();
    BattleLog* log = scene ? scene->FindObjectOfType<BattleLog>() : nullptr;
    if (!log)
        c.Refuse("no battle is open");
    return log;
}

// Reads a whole number from -1000000 to 1000000 and writes `out` only on success. The limit keeps
// the cast to int in range: 2.5 and 2000000 are refused, -3 passes.
bool Integer(CommandCall& c, size_t index, int& out)
{
    double n = 0;
    if (!c.Number(index, n))
        return false;
    if (n != std::trunc(n) || std::abs(n) > 1e6) {
        c.Refuse(mg::Str("'", c.args[index], "' is not a whole number"));
        return false;
    }
    out = static_cast<int>(n);
    return true;
}

// "player" or "@N" to a live tank of the battle.
Tank* TankOf(CommandCall& c, BattleLog& log, const std::string& ref)
{
    // Only the form is checked with this number; the log looks the tank up by the text. The digits
    // must reach the end of the ref, so @12 passes while @ and @1x do not.
    int n = 0;
    const bool bNumbered = ref.size() > 1 && ref[0] == '@' &&
                           std::from_chars(ref.data() + 1, ref.data() + ref.size(), n).ptr == ref.data() + ref.size();
    if (ref != BattleLog::PLAYER_REF && !bNumbered) {
        c.Refuse(mg::Str("'", ref, "' is not a tank ref (player, @1, @2..)"));
        return nullptr;
    }
    Tank* tank = log.Find(ref);
    if (!tank || tank->Owner().IsDestroyed())
        c.Refuse(mg::Str("no tank ", ref, " in this battle"));
    return tank;
}

// Where `spawn` puts a tank: DX DZ off the player's spawn on the ground, or a spawn point's pose.
struct Placement {
    glm::vec3 at{0};
    // glm takes w first, so this is no rotation; a tank placed by DX DZ keeps it.
    glm::quat facing{1, 0, 0, 0};
};

// Relies on Spawn having checked the argument count. Both forms fill arguments 2 and 3, either as
// two offsets or as the word pod and its number.
std::optional<Placement> PlaceOf(CommandCall& c, mg::Scene& scene, bool bEnemy)
{
    if (c.args[2] == "pod") {
        int k = 0;
        if (!Integer(c, 3, k))
            return std::nullopt;
        const std::string name = bEnemy ? ContentNames::SpawnPodName(k) : ContentNames::MercenarySpawnName(k);
        const mg::GameObject* pod = scene.Find(name);
        if (!pod) {
            c.Refuse(mg::Str(scene.Name(), " has no \"", name, "\""));
            return std::nullopt;
        }
        return Placement{pod->GetTransform().Position(), pod->GetTransform().Rotation()};
    }
    int dx = 0, dz = 0;
    if (!Integer(c, 2, dx) || !Integer(c, 3, dz))
        return std::nullopt;
    // Offsets count from the spawn object, not from where the player's tank has driven since.
    const mg::GameObject* spawn = scene.Find(ContentNames::PLAYER_SPAWN);
    if (!spawn) {
        c.Refuse(mg::Str(scene.Name(), " has no \"", ContentNames::PLAYER_SPAWN, "\""));
        return std::nullopt;
    }
    // The spawn faces +Z, the enemy base: right is +X.
    Placement p{spawn->GetTransform().Position() + glm::vec3(dx, 0, dz)};
    if (auto* physics = mg::Registry::Current().Find<mg::PhysicsWorld>())
        if (const auto ground = physics->Ground(p.at + glm::vec3(0, 200, 0), 400))
            p.at.y = ground->point.y;
    // Without physics, or with no ground found by the 400-unit probe from 200 above, the height
    // stays the spawn's own.
    return p;
}

std::optional<std::string> TemplateOf(CommandCall& c)
{
    int n = 0;
    if (!Integer(c, 1, n))
        return std::nullopt;
    // An enemy's number is a type from 0 up to the count less one; a friend's is a catalogue ID,
    // looked up for the model that names its template.
    if (c.args[0] == "enemy") {
        if (n >= 0 && n < ContentNames::ENEMY_TYPE_COUNT)
            return ContentNames::EnemyTemplatePath(n);
        c.Refuse(mg::Str("no enemy type ", n, " (0 to ", ContentNames::ENEMY_TYPE_COUNT - 1, ")"));
        return std::nullopt;
    }
    if (const auto model = DataManager::Instance().GetTankData().GetModel(n))
        return ContentNames::FriendTemplatePath(*model);
    c.Refuse(mg::Str("no tank ", n, " in the catalogue"));
    return std::nullopt;
}

// Takes two calls: the first makes the tank and waits, the second only reports that it is done.
// Without the frame check the second call would make another tank.
Step Spawn(CommandCall& c)
{
    if (c.frames > 1)  // its actor has started: hit points and speed are set
        return Step::Done;
    BattleLog* log = OpenBattle(c);
    if (!log || !c.ArgCount(4, 5))
        return Step::Fail;
    // Checked before the helpers below, which take any word other than enemy to mean friend.
    if (c.args[0] != "enemy" && c.args[0] != "friend")
        return c.Reject(mg::Str("'", c.args[0], "' is neither enemy nor friend"));
    const bool bIdle = c.args.size() == 5;
    if (bIdle && c.args[4] != "idle")
        return c.Reject(mg::Str("'", c.args[4], "' is not idle"));
    const auto path = TemplateOf(c);
    if (!path)
        return Step::Fail;
    mg::Scene& scene = log->GetScene();
    const auto place = PlaceOf(c, scene, c.args[0] == "enemy");
    if (!place)
        return Step::Fail;
    std::string error;
    Tank* tank = MakeBattleTank(scene, *path, place->at, place->facing, error);
    if (!tank)
        return c.Reject(error);
    // Joining the log is what lets later commands find this tank by a ref.
    log->Add(*tank);
    if (bIdle)
        log->KeepIdle(*tank);
    return Step::Wait;
}

// The tank a command's first argument names, in the open battle; null with the refusal set.
Tank* FirstTank(CommandCall& c, size_t minArgs, size_t maxArgs)
{
    // The count is checked before the first argument is read, so a bare command is refused instead
    // of reading past the end.
    BattleLog* log = OpenBattle(c);
    return log && c.ArgCount(minArgs, maxArgs) ? TankOf(c, *log, c.args[0]) : nullptr;
}

Step Damage(CommandCall& c)
{
    Tank* tank = FirstTank(c, 2, 3);
    if (!tank)
        return Step::Fail;
    DamagePack pack;
    // The word hp deals exactly the hit points the tank has now: with 350 left, the pack carries
    // 350.
    if (c.args[1] == "hp")
        pack.Damage = tank->HP;
    else if (!Integer(c, 1, pack.Damage))
        return Step::Fail;
    if (c.args.size() == 3) {
        const Tank* owner = TankOf(c, BattleLog::Of(tank->GetScene()), c.args[2]);
        if (!owner)
            return Step::Fail;
        pack.Owner = &owner->Owner();
    }
    // The road a weapon's hit takes: the message to the object that was struck.
    tank->Owner().SendMessage("ApplyDamage", pack);
    return Step::Done;
}

Step Flip(CommandCall& c)
{
    Tank* tank = FirstTank(c, 1, 1);
    if (!tank)
        return Step::Fail;
    if (TankDrive* drive = tank->Owner().GetComponent<TankDrive>()) {
        drive->LieOnRoof();
    } else {
        mg::Transform& t = tank->GetTransform();
        // Multiplying on the right turns the tank about its own Z axis, whichever way it is
        // heading. A second flip turns it back.
        t.SetRotation(t.Rotation() * mg::QuatFromEuler({0, 0, 180}));
    }
    return Step::Done;
}

// The road the HUD's auto-control takes: the tank's AI switched, here kept so by the log.
Step SwitchAI(CommandCall& c)
{
    Tank* tank = FirstTank(c, 2, 2);
    if (!tank)
        return Step::Fail;
    if (c.args[1] != "on" && c.args[1] != "off")
        return c.Reject(mg::Str("'", c.args[1], "' is neither on nor off"));
    if (!tank->Owner().GetComponent<TankAI>())
        return c.Reject(mg::Str(c.args[0], " has no AI"));
    // The switch goes through the log and not straight to the AI, so that the log keeps the tank
    // in the chosen state.
    BattleLog& log = BattleLog::Of(tank->GetScene());
    if (c.args[1] == "on")
        log.Wake(*tank);
    else
        log.KeepIdle(*tank);
    return Step::Done;
}

// A press of the fire button: the current gun, or gun I after making it current.
Step Fire(CommandCall& c)
{
    Tank* tank = FirstTank(c, 1, 2);
    if (!tank)
        return Step::Fail;
    int index = 0;
    if (c.args.size() == 2 && !Integer(c, 1, index))
        return Step::Fail;
    // The argument count decides, not the index, so "fire player 0" still makes gun 0 current
    // while "fire player" keeps the present one.
    if (c.args.size() == 2)
        tank->FireWeapon(index);
    else
        tank->FireWeapon();
    return Step::Done;
}

Step DumpBattleLine(CommandCall& c)
{
    BattleLog* log = OpenBattle(c);
    if (!log || !c.ArgCount(0, 0))
        return Step::Fail;
    std::printf("%s\n", DumpBattle(log->GetScene()).c_str());
    // Flushed so that a program reading the output through a pipe gets the line at once.
    std::fflush(stdout);
    return Step::Done;
}

}  // namespace

void RegisterBattleCommands(mg::CommandTable& table)
{
    // One start at a time: the script runs one command at a time.
    auto launch = std::make_shared<std::optional<BattleLaunch>>();
    // The handler keeps its own share of the launch state, which therefore outlives this function
    // and lasts from one frame's call to the next.
    table.Register("battle", "battle campaign:S|wave:M:W [items=I,J,..] [spawners=off]", [launch](CommandCall& c) {
        // The first frame parses the arguments and replaces the launch an earlier battle command
        // left. That frame and the later ones then advance the same launch until it stops asking
        // to wait.
        if (c.frames == 1) {
            BattleSpec spec;
            std::string error;
            if (!ParseBattleSpec(c.args, spec, error))
                return c.Reject(error);
            launch->emplace(std::move(spec));
        }
        std::string error;
        const Step step = (*launch)->Advance(error);
        return step == Step::Fail ? c.Reject(error) : step;
    });
    table.Register("spawn", "spawn enemy T|friend ID (DX DZ|pod K) [idle]", Spawn);
    table.Register("damage", "damage REF N|hp [OWNER]", Damage);
    table.Register("flip", "flip REF", Flip);
    table.Register("ai", "ai REF on|off", SwitchAI);
    table.Register("fire", "fire REF [I]", Fire);
    table.Register("dump-battle", "dump-battle", DumpBattleLine);
    RegisterBattleStatCommands(table);
}
