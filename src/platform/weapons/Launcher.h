#pragma once
// One gun of a weapons component: it fires projectiles taken from its scene's pool, counts its
// ammunition and reloads. Time is counted in fixed steps, so a run with the same steps fires the
// same shots. A shot needs a round (an infinite launcher always has one) and one fire interval since
// the last shot; it takes a round, shows the muzzle effect, plays a random one of the shot sounds and
// sends `projectilesPerShot` projectiles along the launcher's forward axis, each turned by up to
// `spread` / 100 on every axis. The last round starts a reload: after `reloadTime` the load is full
// again.
//
// Template settings: "projectile" (template path), "projectileSpeed" (m/s; 0 keeps the projectile's),
// "projectilesPerShot", "spread", "fireInterval", "reloadTime", "capacity" (rounds a load holds; it
// starts loaded), "infinite", "shakeForce" [x, y, z], "shotSounds" (clip paths), "muzzleEffect"
// (template path), "prewarm" (projectiles built at start), and the damage the projectiles carry as a
// DamagePart's settings ("damage", "explosive", "ignoreTags", ..., see DamagePart.h).
#include "platform/engine/Component.h"
#include "platform/weapons/DamagePart.h"

#include <cstdint>
#include <functional>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

namespace mg {

class AudioClip;
class AudioSource;
class AudioSystem;
class Projectile;
class Random;

struct LauncherSettings {
    std::string projectile;
    float projectileSpeed = 0;
    int projectilesPerShot = 1;
    float spread = 0;
    float fireInterval = 0;  // seconds from one shot to the next
    float reloadTime = 0;
    int capacity = 1;
    bool infinite = false;
    glm::vec3 shakeForce{0.0f};  // for the game's camera shake; the kit only carries it
    std::vector<std::string> shotSounds;
    std::string muzzleEffect;
    int prewarm = 0;
};

class Launcher : public Component {
public:
    const LauncherSettings& Settings() const { return m_Settings; }
    // Changed sounds are loaded at the next shot.
    LauncherSettings& EditSettings() { return m_Settings; }
    // What each projectile carries (copied into its DamagePart at launch).
    DamageInfo& Damage() { return m_Damage; }
    const DamageInfo& Damage() const { return m_Damage; }
    const std::string& Name() const;

    // One shot when a round is there and the fire interval has passed; false, doing nothing, otherwise.
    bool Launch();

    int Ammo() const { return m_Ammo; }
    void SetAmmo(int rounds);
    // Starts a reload now (nothing when full or already reloading).
    void Reload();
    bool IsReloading() const { return m_Reloading; }
    // 0..1 through a reload; 1 when not reloading.
    float ReloadProgress() const;
    // Seconds of fixed steps since the launcher started.
    double Clock() const;

    // Called after each shot, and for every projectile it sends, before the projectile flies.
    std::function<void(Launcher&)> onShot;
    std::function<void(Launcher&, Projectile&)> onProjectile;

    AudioSource* Source() const { return m_Source; }

    void Configure(const Properties& props) override;
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

private:
    void LoadSounds();
    void ResolveOwner();
    void PlayShotSound();
    glm::vec3 Aim();
    bool FireProjectile(const glm::vec3& direction);

    LauncherSettings m_Settings;
    DamageInfo m_Damage;
    Random* m_Random = nullptr;
    AudioSystem* m_Audio = nullptr;
    AudioSource* m_Source = nullptr;
    std::vector<std::shared_ptr<const AudioClip>> m_Clips;
    std::vector<std::string> m_LoadedSounds;  // the paths m_Clips were loaded from
    int m_Ammo = 1;
    bool m_Reloading = false;
    int64_t m_Steps = 0;
    int64_t m_ReloadStart = 0;
    int64_t m_LastShot = 0;
    bool m_HasShot = false;
};

}  // namespace mg
