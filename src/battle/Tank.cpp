/*
 * Finds the tank's parts below its object, fills its hit points and speed from the account or the
 * tank catalogue, and drives and aims it on request. Awake looks up the parts; Start keeps their
 * rest angles, then settles side, ownership and stats, so driving and aiming need both to have
 * run. Speeds are scaled by the frame time, so such calls belong once in a frame. Move and MoveTo
 * note the position before their step, from which Drove sets the sound, and both forms of Aim
 * build on the rest angles.
 */
#include "battle/Tank.h"

#include "battle/TankDrive.h"
#include "battle/TankPlayer.h"
#include "battle/TankTrackAnimation.h"
#include "core/ContentNames.h"
#include "core/DataManager.h"
#include "core/TankData.h"
#include "platform/ui/Label.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MathUtil.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/weapons/Weapons.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace {

constexpr float kRadToDeg = 57.29578f;

// Normalised interpolation along the shorter way; `t` is clamped to 0..1.
glm::quat Nlerp(const glm::quat& from, glm::quat to, float t)
{
    t = std::clamp(t, 0.0f, 1.0f);
    // A quaternion and its negative are the same rotation; a negative dot means the blend would
    // otherwise go the long way round.
    if (glm::dot(from, to) < 0)
        to = -to;
    return glm::normalize(from * (1 - t) + to * t);
}

float AngleBetween(const glm::quat& a, const glm::quat& b)
{
    // The absolute value treats both signs of a rotation as one, and the cap keeps rounding above
    // 1 from making acos return NaN. A dot of 0.7071 gives 45 degrees, doubled to 90.
    const float d = std::min(1.0f, std::abs(glm::dot(a, b)));
    return 2.0f * std::acos(d) * kRadToDeg;
}

// Searches depth first, each child's whole subtree before the next sibling, so with duplicate
// names the first on that path wins. The starting transform itself is not tested.
mg::GameObject* FindBelow(const mg::Transform& t, std::string_view name)
{
    for (mg::Transform* child : t.Children()) {
        if (child->Owner().Name() == name)
            return &child->Owner();
        if (mg::GameObject* found = FindBelow(*child, name))
            return found;
    }
    return nullptr;
}

}  // namespace

void Tank::Configure(const mg::Properties& props)
{
    Damageable::Configure(props);
    m_strTurret = props.String("turret", m_strTurret);
    m_strMainGun = props.String("mainGun", m_strMainGun);
    TurretSpeed = props.Float("turretSpeed", TurretSpeed);
    TankSpeed = props.Float("tankSpeed", TankSpeed);
    TurnSpeed = props.Float("turnSpeed", TurnSpeed);
    FlipRatio = props.Float("flipRatio", FlipRatio);
}

mg::GameObject* Tank::FindPart(std::string_view name) const
{
    return name.empty() ? nullptr : FindBelow(GetTransform(), name);
}

void Tank::Awake()
{
    Damageable::Awake();
    m_Time = &mg::Registry::Current().Get<mg::Time>();
    Turret = FindPart(m_strTurret);
    MainGun = FindPart(m_strMainGun);
    track = Owner().GetComponentInChildren<TankTrackAnimation>(true);
    audioSource = Owner().GetComponent<mg::AudioSource>();
    weapon = Owner().GetComponentInChildren<mg::Weapons>(true);
    m_Drive = Owner().GetComponent<TankDrive>();
}

void Tank::Start()
{
    if (Turret)
        turrentEulerAngle = Turret->GetTransform().LocalEulerAngles();
    if (MainGun)
        maingunEulerAngle = MainGun->GetTransform().LocalEulerAngles();
    // Must precede InitTank: InitStats reads levels 2 and 3 from here for a tank that is neither
    // the player's nor an ally.
    m_nPartsLevel.fill(1);
    InitTank();
}

void Tank::InitTank()
{
    // Any other tag leaves m_bEnemy as it was.
    if (Owner().CompareTag(ContentNames::TAG_ENEMY))
        m_bEnemy = true;
    else if (Owner().CompareTag(ContentNames::TAG_PLAYER) || Owner().CompareTag(ContentNames::TAG_FRIEND))
        m_bEnemy = false;
    InitWidgets();
    if (const TankPlayer* player = Owner().GetComponent<TankPlayer>())
        m_bIsMine = player->IsMine;
    if (m_bIsMine) {
        // The player's own tank reads its state off the HUD, not over its head.
        if (m_objHPBar)
            m_objHPBar->SetActive(false);
        if (m_objName)
            m_objName->SetActive(false);
    }
    // Comes last because InitStats chooses its source by m_bIsMine and m_bEnemy.
    InitStats();
}

void Tank::InitStats()
{
    m_strName = GetName();
    m_nID = GetTankID();  // the player's too: the weapons roll reads it
    float fSpeed = 0;
    if (m_bIsMine) {
        Account& account = m_Data->GetAccount();
        const Player& p = account.GetPlayer(account.m_nSelectTankSlot);
        // Held by reference, so clearing the armor flag below uses up the item in PlayData itself.
        // A base of 100 HP becomes 150, with the item 187.5, stored as 187.
        auto& items = m_Data->GetPlayData().m_bUsedInvenItem;
        float fHP = static_cast<float>(p.GetHP()) * 1.5f;
        if (items[kItemArmor]) {
            fHP *= 1.25f;
            items[kItemArmor] = false;
        }
        HP = MaxHP = static_cast<int>(fHP);
        fSpeed = p.GetMoveSpeed();
    } else {
        TankData& catalogue = m_Data->GetTankData();
        int nTier = catalogue.GetLevel(m_nID);
        int nArmor = m_nPartsLevel[2], nEngine = m_nPartsLevel[3];
        if (m_lbName) {
            m_lbName->SetText(std::string(m_bEnemy ? kEnemyMark : kAllyMark) + catalogue.GetName(m_nID).value_or(""));
            m_lbName->SetEnabled(true);
        }
        // An ally uses the account's levels for its parts, but its tier replaces the catalogue's
        // only if that tank is open in the account.
        if (!m_bEnemy) {
            const Account& account = m_Data->GetAccount();
            const int s = catalogue.GetIndex(m_nID);
            const Player& slot = account.GetPlayer(s);
            if (account.m_bOpenTank[static_cast<size_t>(s)])
                nTier = slot.GetLevel();
            nArmor = slot.GetPartsLevel(2);
            nEngine = slot.GetPartsLevel(3);
        }
        HP = MaxHP = static_cast<int>(m_Data->GetPartsLevelUpAbility(m_nID, nTier, 2, nArmor) * 1.5f);
        fSpeed = m_Data->GetPartsLevelUpAbility(m_nID, nTier, 3, nEngine);
    }
    // Overwrites the configured "tankSpeed": a stat of 35 gives 5.
    TankSpeed = fSpeed / 7.0f;
}

std::string Tank::GetName() const
{
    const std::string& name = Owner().Name();
    // Cuts at the first underscore: "Alpha_enemy_2" gives "Alpha". The catalogue ID is looked up
    // by this result, so renaming the object changes which tank it is.
    return name.substr(0, name.find('_'));  // a name without "_" is the catalogue name whole
}

int Tank::GetTankID() const { return m_Data->GetTankData().GetID(GetName()); }

int Tank::GetPartsLevel(int nPart) const
{
    // A part number out of range reads as level 0, and SetPartsLevel ignores it.
    return nPart >= 0 && nPart < PlayerTank::MAX_PARTS ? m_nPartsLevel[static_cast<size_t>(nPart)] : 0;
}

void Tank::SetPartsLevel(int nPart, int nLevel)
{
    if (nPart >= 0 && nPart < PlayerTank::MAX_PARTS)
        m_nPartsLevel[static_cast<size_t>(nPart)] = nLevel;
}

bool Tank::FireWeapon() { return weapon && weapon->Fire(); }

bool Tank::FireWeapon(int index) { return weapon && weapon->Fire(index); }

void Tank::SwitchWeapon()
{
    if (weapon)
        weapon->Switch();
}

// The dot is the cosine of the tilt from upright, so a FlipRatio of 0.5 would mean flipped beyond
// 60 degrees.
bool Tank::IsFlipped() const { return glm::dot(GetTransform().Up(), glm::vec3(0, 1, 0)) < FlipRatio; }

void Tank::Update()
{
    // Comes before the death check, so if this damage kills the tank, the two updates below are
    // skipped.
    if (IsFlipped())
        ApplyDamage(3);
    if (IsDead())
        return;
    UpdateHP();
    UpdateEnemyCheckDist();
}

void Tank::OnDestroy() { DropWidgets(); }

void Tank::Move(glm::vec2 moveVector)
{
    if (IsFlipped())
        return;
    const float x = moveVector.x, y = moveVector.y, dt = m_Time->DeltaTime();
    mg::Transform& t = GetTransform();
    positionTemp = t.Position();
    if (m_Drive) {
        m_Drive->Drive(x * TurnSpeed * dt, y * TankSpeed * dt);
    } else {
        // Turned first, so the step below follows the new heading.
        t.Rotate({0, x * TurnSpeed * dt, 0});
        t.SetPosition(t.Position() + t.Forward() * (y * TankSpeed * dt));
    }
    if (track) {
        float v;
        if (y <= 0 && x > 0)
            v = 1;
        else if (y > 0 && x <= 0)
            v = -1;
        else
            v = std::clamp(x + y, -1.0f, 1.0f);
        track->MoveTrack({v, 0});
    }
    Drove();
}

void Tank::MoveTo(const mg::Transform& navigator)
{
    if (IsFlipped())
        return;
    mg::Transform& t = GetTransform();
    const glm::vec3 own = t.EulerAngles();
    // Only the yaw is taken from the navigator; the tank keeps its own pitch and roll.
    const glm::quat goal = mg::QuatFromEuler({own.x, navigator.EulerAngles().y, own.z});
    // Covers a share of the remaining turn, so it slows as it nears the goal: TurnSpeed 20 at 0.02
    // s gives 0.04, about 4 percent in this frame.
    const glm::quat turned = Nlerp(t.Rotation(), goal, TurnSpeed * 0.1f * m_Time->DeltaTime());
    const float distance = TankSpeed * m_Time->DeltaTime();
    positionTemp = t.Position();
    if (m_Drive) {
        m_Drive->DriveTurned(turned, distance);
    } else {
        t.SetRotation(turned);
        t.SetPosition(t.Position() + t.Forward() * distance);
    }
    if (track)
        track->MoveTrack({1, 0});
    Drove();
}

void Tank::Drove()
{
    if (!audioSource)
        return;
    const float moved = glm::length(GetTransform().Position() - positionTemp);
    // The pitch follows the length of this step: 0.015 units give 1.5, while steps under 0.01 stay
    // at 1 and those over 0.02 at 2.
    audioSource->SetPitch(std::clamp(moved * 100.0f, 1.0f, 2.0f));
    audioSource->SetSpatialBlend(Owner().GetComponent<TankPlayer>() ? 0.5f : 0.8f);
}

void Tank::Aim(const glm::vec3& target)
{
    const float fraction = TurretSpeed * m_Time->DeltaTime() * 0.1f;
    float e1 = 0, e2 = 0;
    if (Turret) {
        mg::Transform& turret = Turret->GetTransform();
        // The target is brought into the parent's space because the local rotation set below is
        // relative to the parent.
        const glm::vec3 local = turret.Parent() ? turret.Parent()->InverseTransformPoint(target) : target;
        const glm::vec3 q = local - turret.LocalPosition();
        const float yaw = mg::EulerFromQuat(mg::LookRotation(q)).y;
        // The axis works as a mask: with (0, 1, 0) the yaw replaces y, while x and z keep their
        // rest angles.
        const glm::vec3 goalEuler = TurretBaseAxis * yaw + (glm::vec3(1) - TurretBaseAxis) * turrentEulerAngle;
        const glm::quat goal = mg::QuatFromEuler(goalEuler);
        turret.SetLocalRotation(Nlerp(turret.LocalRotation(), goal, fraction));
        e1 = AngleBetween(turret.LocalRotation(), goal);
    }
    // The gun waits until the turret is within 3 degrees of its goal; without a turret e1 stays 0
    // and the gun moves at once.
    if (MainGun && e1 < 3) {
        mg::Transform& gun = MainGun->GetTransform();
        const glm::vec3 g = gun.Parent() ? gun.Parent()->InverseTransformPoint(target) : target;
        const glm::vec3 at = gun.LocalPosition();
        // Elevation above the horizontal: a target below the gun lowers it.
        const float d = glm::length(glm::vec2(g.x - at.x, g.z - at.z));
        const float e = std::atan2(g.y - at.y, d) * kRadToDeg;
        // Elevation is subtracted from the rest angle. With an axis of (1, 0, 0), a target 10 up
        // and 10 away gives 45 degrees, so x becomes its rest value minus 45.
        const glm::quat goal = mg::QuatFromEuler(maingunEulerAngle - MainGunBaseAxis * e);
        gun.SetLocalRotation(Nlerp(gun.LocalRotation(), goal, fraction));
        e2 = AngleBetween(gun.LocalRotation(), goal);
    }
    // While the gun waits, the turret's error alone is 3 or more, so a sum below 3 means that both
    // parts are within 3 degrees of their goals.
    AimingAngle = e1 + e2;
}

// Steers by rate instead of toward a point: each component of the input turns one part at
// TurretSpeed.
void Tank::Aim(glm::vec2 aimVector)
{
    const float dt = m_Time->DeltaTime();
    if (Turret) {
        mg::Transform& turret = Turret->GetTransform();
        const float yaw = turret.LocalEulerAngles().y + aimVector.x * TurretSpeed * dt;
        turret.SetLocalEulerAngles(TurretBaseAxis * yaw + (glm::vec3(1) - TurretBaseAxis) * turrentEulerAngle);
    }
    if (MainGun) {
        // The running sum itself is clamped, so input held against a limit does not pile up and
        // the gun answers at once when the input reverses.
        rotationX = std::clamp(rotationX + aimVector.y * TurretSpeed * dt, MaingunMinTurnX, MaingunMaxTurnX);
        // Set from the rest angles each time, so the elevation is not added twice.
        MainGun->GetTransform().SetLocalEulerAngles(maingunEulerAngle - MainGunBaseAxis * rotationX);
    }
}
