/*
 * Keeps a list of tanks under short refs and copies each live tank's fields every frame, so that
 * the last copy outlives the tank. Tanks enter through Add, called directly or by the sweep in
 * TakeNewTanks; Read and ReadAI then fill the copy. Clip starts are counted with a cursor into the
 * audio system's record. Entries are not removed, so a numbered ref is not handed to a second
 * tank.
 */
#include "battle/BattleLog.h"

#include "battle/Tank.h"
#include "battle/TankAI.h"
#include "core/ContentNames.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"

#include <glm/geometric.hpp>

BattleLog& BattleLog::Of(mg::Scene& scene) { return scene.Singleton<BattleLog>(OBJECT_NAME); }

void BattleLog::Awake()
{
    // Optional: the content tools build worlds without sound.
    m_Audio = mg::Registry::Current().Find<mg::AudioSystem>();
    // Starting from the present cursor leaves out clips that started before this log woke.
    if (m_Audio)
        m_nSoundCursor = m_Audio->StartedCursor();
}

void BattleLog::LateUpdate()
{
    TakeNewTanks();
    for (Entry& e : m_Tanks)
        if (e.tank)
            Read(*e.tank, e.last);
    ReadSounds();
}

// Adding a tank again returns its existing ref and uses up no number. An enemy, the player and
// another enemy, added in that order, get "@1", "player" and "@2". The returned reference points
// into m_Tanks, so copy it before the next Add, which may move the entries.
const std::string& BattleLog::Add(Tank& tank)
{
    for (Entry& e : m_Tanks)
        if (e.tank.Get() == &tank)
            return e.last.ref;
    Entry& e = m_Tanks.emplace_back();
    e.tank = &tank;
    e.last.ref = tank.Owner().CompareTag(ContentNames::TAG_PLAYER) ? std::string(PLAYER_REF)
                                                                   : "@" + std::to_string(m_nNextRef++);
    Read(tank, e.last);
    return e.last.ref;
}

void BattleLog::TakeNewTanks()
{
    // Tanks the battle made itself (spawners, the player's controller) join in creation order.
    for (Tank* tank : GetScene().Live<Tank>())
        Add(*tank);
}

Tank* BattleLog::Find(std::string_view ref) const
{
    for (const Entry& e : m_Tanks)
        if (e.last.ref == ref)
            return e.tank.Get();
    return nullptr;
}

std::vector<BattleLog::TankState> BattleLog::Tanks()
{
    TakeNewTanks();
    std::vector<TankState> out;
    for (Entry& e : m_Tanks) {
        // The last copy of a tank that is gone may still say it was alive, so the flag is cleared
        // here.
        if (e.tank)
            Read(*e.tank, e.last);
        else
            e.last.alive = false;
        out.push_back(e.last);
    }
    return out;
}

std::map<std::string, int> BattleLog::Sounds()
{
    ReadSounds();
    return m_Sounds;
}

void BattleLog::ReadSounds()
{
    // Read every frame, so the audio layer's bounded record never drops one of this battle's.
    if (!m_Audio)
        return;
    for (const std::string& path : m_Audio->StartedSince(m_nSoundCursor))
        ++m_Sounds[path];
    // Without this step the next read would count the same starts again.
    m_nSoundCursor = m_Audio->StartedCursor();
}

void BattleLog::KeepIdle(Tank& tank) { SetIdle(tank, true); }

void BattleLog::Wake(Tank& tank) { SetIdle(tank, false); }

void BattleLog::SetIdle(Tank& tank, bool idle)
{
    // Makes sure there is an entry to carry the flag, which is kept even for a tank without a
    // TankAI.
    Add(tank);
    for (Entry& e : m_Tanks)
        if (e.tank.Get() == &tank)
            e.idle = idle;
    if (TankAI* ai = tank.Owner().GetComponent<TankAI>())
        ai->SetEnabled(!idle);
}

bool BattleLog::IsIdle(const Tank& tank) const
{
    for (const Entry& e : m_Tanks)
        if (e.tank.Get() == &tank)
            return e.idle;
    return false;
}

void BattleLog::Read(const Tank& tank, TankState& s) const
{
    const mg::GameObject& o = tank.Owner();
    const mg::Transform& t = tank.GetTransform();
    s.name = o.Name();
    s.catalogue = tank.m_strName;
    s.tag = o.Tag();
    s.nID = tank.m_nID;
    s.nTier = tank.m_nTier;
    s.HP = tank.HP;
    s.MaxHP = tank.MaxHP;
    s.TankSpeed = tank.TankSpeed;
    s.TurretSpeed = tank.TurretSpeed;
    s.pos = t.Position();
    // Reads 1 when upright, 0 on its side and -1 on its roof.
    s.up = glm::dot(t.Up(), glm::vec3(0, 1, 0));
    s.turretYaw = tank.Turret ? tank.Turret->GetTransform().LocalEulerAngles().y : 0.0f;
    s.alive = !tank.IsDead() && !o.IsDestroyed();
    ReadAI(tank, s);
}

void BattleLog::ReadAI(const Tank& tank, TankState& s) const
{
    const TankAI* ai = tank.Owner().GetComponent<TankAI>();
    if (!ai) {
        s.ai.reset();
        return;
    }
    // Starts from defaults, so a target from an earlier frame does not linger once the AI has
    // none.
    TankState::AI& out = s.ai.emplace();
    out.on = ai->Enabled();
    if (const mg::GameObject* target = ai->currentTarget.Get()) {
        out.currentTarget = target->Name();
        for (const Entry& e : m_Tanks)
            if (e.tank && &e.tank->Owner() == target)
                out.currentTarget = e.last.ref;
    }
    out.aiMoveState = ai->aiMoveState;
    out.aiTime = ai->aiTime;
    out.positionAround = ai->positionAround;
}
