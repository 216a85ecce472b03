/*
 * Runs a gun's cycle of firing, spending rounds and reloading on a count of fixed steps.
 * FixedUpdate advances the count and ends a reload that is due; Launch measures the fire interval
 * on the same count, spends a round, may start a reload and then sends the projectiles. Settings
 * can change at run time, so the sounds are compared with the loaded ones at each shot.
 * Projectiles and muzzle effects come from the scene's pool.
 */
#include "platform/weapons/Launcher.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Time.h"
#include "platform/weapons/Projectile.h"
#include "platform/weapons/Weapons.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace mg {

namespace {
// A step's worth of doubt: an interval of 0.1 s is six 1/60 s steps however the sums round.
constexpr double kEpsilon = 1e-6;
}  // namespace

void Launcher::Configure(const Properties& props)
{
    LauncherSettings& s = m_Settings;
    s.projectile = props.String("projectile", s.projectile);
    s.projectileSpeed = props.Float("projectileSpeed", s.projectileSpeed);
    s.projectilesPerShot = props.Int("projectilesPerShot", s.projectilesPerShot);
    s.spread = props.Float("spread", s.spread);
    s.fireInterval = props.Float("fireInterval", s.fireInterval);
    s.reloadTime = props.Float("reloadTime", s.reloadTime);
    s.capacity = props.Int("capacity", s.capacity);
    s.infinite = props.Bool("infinite", s.infinite);
    s.shakeForce = props.Vec3("shakeForce", s.shakeForce);
    if (props.Has("shotSounds"))
        s.shotSounds = props.Strings("shotSounds");
    s.muzzleEffect = props.String("muzzleEffect", s.muzzleEffect);
    s.prewarm = props.Int("prewarm", s.prewarm);
    // Only capacity is corrected below: a negative projectilesPerShot makes the loop in Launch run
    // zero times, and a negative prewarm fails the test in Start.
    if (s.capacity < 1 || s.projectilesPerShot < 0 || s.prewarm < 0)
        props.Error("\"capacity\" must be at least 1, \"projectilesPerShot\" and \"prewarm\" not negative");
    s.capacity = std::max(s.capacity, 1);
    ConfigureDamage(props, m_Damage);
}

const std::string& Launcher::Name() const { return Owner().Name(); }

void Launcher::Awake()
{
    m_Random = Require<Random>();
    m_Ammo = m_Settings.capacity;  // starts loaded
    ResolveOwner();
    LoadSounds();
}

void Launcher::Start()
{
    // Set up in code after Awake: it still starts with a full load.
    if (!m_HasShot && !m_Reloading)
        m_Ammo = m_Settings.capacity;
    if (!m_Settings.projectile.empty() && m_Settings.prewarm > 0)
        GetScene().Pool().Prewarm(m_Settings.projectile, m_Settings.prewarm);
}

// An owner that is already set stays. Otherwise it is the object of the Weapons found in the
// parents, or the topmost object without one. Launch calls this again before projectiles copy
// m_Damage.
void Launcher::ResolveOwner()
{
    if (m_Damage.owner)
        return;
    const Weapons* weapons = Owner().GetComponentInParent<Weapons>();
    m_Damage.owner.Reset(weapons ? &weapons->Owner() : &GetTransform().Root().Owner());
}

void Launcher::LoadSounds()
{
    if (m_LoadedSounds == m_Settings.shotSounds)
        return;
    // Recorded before loading, so a clip or audio system that could not be had is not asked for
    // again at every shot, only once the list changes.
    m_LoadedSounds = m_Settings.shotSounds;
    m_Clips.clear();
    if (m_Settings.shotSounds.empty())
        return;
    if (!m_Audio && !(m_Audio = Require<AudioSystem>()))
        return;
    for (const std::string& path : m_Settings.shotSounds)
        if (auto clip = m_Audio->LoadClip(path))
            m_Clips.push_back(std::move(clip));
    // A source already on the object is reused as it is; only one added here has play-on-awake
    // turned off.
    if (!m_Source && !(m_Source = Owner().GetComponent<AudioSource>())) {
        m_Source = &Owner().AddComponent<AudioSource>();
        m_Source->SetPlayOnAwake(false);
    }
}

void Launcher::PlayShotSound()
{
    LoadSounds();
    if (m_Clips.empty() || !m_Source || !m_Random)
        return;
    // With a single clip no random number is drawn, which leaves the sequence that Aim draws from
    // untouched.
    const size_t pick = m_Clips.size() == 1 ? 0 : static_cast<size_t>(m_Random->Range(0, int(m_Clips.size())));
    m_Source->SetClip(m_Clips[pick]);
    m_Source->Play();
}

void Launcher::FixedUpdate()
{
    ++m_Steps;
    // With steps of 1/60 s a reload of 0.5 s ends 30 steps after its start; kEpsilon keeps a
    // rounding error from making it 31.
    if (m_Reloading && (m_Steps - m_ReloadStart) * Time::kFixedStep + kEpsilon >= m_Settings.reloadTime) {
        m_Reloading = false;
        m_Ammo = m_Settings.capacity;
    }
}

double Launcher::Clock() const { return m_Steps * Time::kFixedStep; }

// Negative counts become 0, but nothing limits the count to the capacity. A running reload is
// cancelled, and the flag must be cleared before Reload is called, which would otherwise return at
// once; an empty gun thus starts its reload over.
void Launcher::SetAmmo(int rounds)
{
    m_Ammo = std::max(rounds, 0);
    m_Reloading = false;
    if (m_Ammo < 1 && !m_Settings.infinite)
        Reload();
}

void Launcher::Reload()
{
    if (m_Reloading || m_Settings.infinite || m_Ammo >= m_Settings.capacity)
        return;
    // Without a reload time the load is full at once, so the last round of such a gun does not
    // leave it empty.
    if (m_Settings.reloadTime <= 0) {
        m_Ammo = m_Settings.capacity;
        return;
    }
    m_Reloading = true;
    m_ReloadStart = m_Steps;
}

float Launcher::ReloadProgress() const
{
    if (!m_Reloading)
        return 1.0f;
    // With a reloadTime of 2 s, 30 steps of 1/60 s give 0.5 / 2 = 0.25.
    const double done = (m_Steps - m_ReloadStart) * Time::kFixedStep / m_Settings.reloadTime;
    return static_cast<float>(std::clamp(done, 0.0, 1.0));
}

glm::vec3 Launcher::Aim()
{
    const glm::vec3 forward = GetTransform().Forward();
    const float s = m_Settings.spread;
    if (s <= 0 || !m_Random)
        return forward;
    // A spread of 5 shifts each component by up to 0.05. Normalising afterwards keeps the spread
    // from altering the projectile's speed.
    const glm::vec3 offset(m_Random->Range(-s, s), m_Random->Range(-s, s), m_Random->Range(-s, s));
    const glm::vec3 aim = forward + offset / 100.0f;
    // A very large spread could cancel the forward vector, and a length near zero cannot be
    // normalised.
    return glm::length(aim) > 1e-6f ? glm::normalize(aim) : forward;
}

bool Launcher::FireProjectile(const glm::vec3& direction)
{
    if (m_Settings.projectile.empty())
        return false;
    Scene& scene = GetScene();
    GameObject* shot = scene.Pool().Take(m_Settings.projectile, GetTransform().Position(), LookRotation(direction));
    if (!shot)
        return false;
    Projectile* projectile = shot->GetComponent<Projectile>();
    if (!projectile) {
        ReportDataError(Str("launcher '", Owner().Path(), "': projectile template '", m_Settings.projectile,
                            "' has no Projectile"));
        // Already taken from the pool, so it has to go back or it would stay in the scene
        // unlaunched.
        scene.Pool().Return(*shot);
        return false;
    }
    // Copied before onProjectile runs, so the callback can change the damage of this one
    // projectile without touching the launcher's.
    projectile->Damage().Info() = m_Damage;
    if (onProjectile)
        onProjectile(*this, *projectile);
    const float speed = m_Settings.projectileSpeed > 0 ? m_Settings.projectileSpeed : projectile->Speed();
    projectile->Launch(direction * speed);
    return true;
}

bool Launcher::Launch()
{
    if (!IsActiveAndEnabled())
        return false;
    // Raises an infinite gun that ran dry under other settings to one round, so the test below
    // passes.
    if (m_Settings.infinite)
        m_Ammo = std::max(m_Ammo, 1);
    // This is the only check that holds fire during a reload: one started by hand with rounds left
    // still lets those be fired.
    if (m_Ammo < 1)
        return false;
    // The first shot has no earlier one to wait for. At an interval of 0.1 s, five steps of 1/60 s
    // are refused and six are enough.
    if (m_HasShot && (m_Steps - m_LastShot) * Time::kFixedStep + kEpsilon < m_Settings.fireInterval)
        return false;
    // The interval and the round are spent before anything is sent, so the shot counts even when
    // FireProjectile returns false.
    m_LastShot = m_Steps;
    m_HasShot = true;
    if (!m_Settings.infinite && --m_Ammo < 1)
        Reload();
    ResolveOwner();
    const Transform& t = GetTransform();
    if (!m_Settings.muzzleEffect.empty())
        GetScene().Pool().Take(m_Settings.muzzleEffect, t.Position(), t.Rotation());
    // Aim is called for each projectile, so those of one shot scatter separately.
    for (int i = 0; i < m_Settings.projectilesPerShot; ++i)
        FireProjectile(Aim());
    PlayShotSound();
    if (onShot)
        onShot(*this);
    return true;
}

}  // namespace mg
