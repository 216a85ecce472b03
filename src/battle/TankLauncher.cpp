/*
 * Turns a tank's statistics into the numbers a weapons-kit launcher fires with. Awake hooks the
 * launcher's callbacks, and SetUp runs once, from Start or from the first projectile if that comes
 * sooner. SetUp first takes base damage and accuracy from the account's slot or from the tank's
 * parts, then applies the cannon's or the other guns' formula to them, and finally hands the
 * damage to the launcher. From then on the callbacks count shots and shake the camera, while
 * FixedUpdate watches for the end of a reload.
 */
#include "battle/TankLauncher.h"

#include "battle/CameraEffects.h"
#include "battle/Damageable.h"
#include "battle/ShellContact.h"
#include "battle/Tank.h"
#include "battle/TankPlayer.h"
#include "core/ContentNames.h"
#include "core/DataManager.h"
#include "core/SoundPaths.h"
#include "core/TankData.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Transform.h"
#include "platform/weapons/Launcher.h"
#include "platform/weapons/Projectile.h"

#include <algorithm>

namespace {
// Sound sources of the player's guns are heard more in the head, others more where they fire.
constexpr float kMineSpatialBlend = 0.5f;
constexpr float kOtherSpatialBlend = 0.7f;
}  // namespace

void TankLauncher::Configure(const mg::Properties& props) { m_bMine = props.Bool("mine", m_bMine); }

void TankLauncher::Awake()
{
    m_Data = &DataManager::Instance();
    m_Random = Require<mg::Random>();
    m_Launcher = Owner().GetComponent<mg::Launcher>();
    if (!m_Launcher) {
        // Without a launcher the pointer stays null, and SetUp and FixedUpdate both check for
        // that, so the component stays idle.
        mg::ReportDataError(mg::Str("TankLauncher on '", Owner().Path(), "' has no Launcher beside it"));
        return;
    }
    m_Launcher->onProjectile = [this](mg::Launcher&, mg::Projectile& projectile) { OnProjectile(projectile); };
    m_Launcher->onShot = [this](mg::Launcher&) { OnShot(); };
    // The hit rule travels with each projectile, which may outlive this gun: it holds only services.
    DataManager* data = m_Data;
    mg::Random* random = m_Random;
    m_Launcher->Damage().message = "ApplyDamage";
    m_Launcher->Damage().makeMessage = [data, random](const mg::Hit& hit) { return ShellContact(hit, *data, *random); };
    if (auto* audio = Require<mg::AudioSystem>()) {
        mg::AudioSource& reload = Owner().AddComponent<mg::AudioSource>();
        reload.SetPlayOnAwake(false);
        reload.SetClip(audio->LoadClip(SoundPaths::TANK_RELOAD));
        m_ReloadSource = &reload;
    }
}

void TankLauncher::Start() { SetUp(); }

// The flag is cleared as it is taken, so when several of the player's guns ask for the same item
// only the first gets the bonus. Guns of other tanks leave it set. The index is not checked: it
// must lie within the item list.
bool TankLauncher::TakeItem(int nItem)
{
    auto& items = m_Data->GetPlayData().m_bUsedInvenItem;
    if (!m_bMine || !items[static_cast<size_t>(nItem)])
        return false;
    items[static_cast<size_t>(nItem)] = false;
    return true;
}

void TankLauncher::SetUp()
{
    if (m_bSetUp || !m_Launcher)
        return;
    m_bSetUp = true;
    mg::GameObject& root = GetTransform().Root().Owner();
    mg::DamageInfo& damage = m_Launcher->Damage();
    // An owner that is already set is kept; otherwise the tank's root object is named, not the
    // gun.
    if (!damage.owner)
        damage.owner = &root;
    // The object's name alone decides which formula applies.
    m_bCannon = Owner().Name() == ContentNames::CANNON;
    // Has to be settled before the sound blend, the choice of base values and TakeItem, which all
    // depend on it.
    if (const TankPlayer* player = root.GetComponent<TankPlayer>())
        m_bMine = player->IsMine;
    mg::AudioSource* source = Owner().GetComponent<mg::AudioSource>();
    if (!source) {
        source = &Owner().AddComponent<mg::AudioSource>();
        source->SetPlayOnAwake(false);
    }
    const float blend = m_bMine ? kMineSpatialBlend : kOtherSpatialBlend;
    source->SetSpatialBlend(blend);
    if (m_ReloadSource)
        m_ReloadSource->SetSpatialBlend(blend);
    // The base values come first because both gun formulas scale them and look up the catalogue by
    // the tank ID set here.
    if (m_bMine)
        SetUpPlayer();
    else
        SetUpOther();
    if (m_bCannon)
        SetUpCannon();
    else
        SetUpOtherGun();
    // The cast drops the fraction, so 6.67 deals 6.
    damage.damage = static_cast<int>(m_fDamage);
}

void TankLauncher::SetUpPlayer()
{
    Account& account = m_Data->GetAccount();
    const Player& p = account.GetPlayer(account.m_nSelectTankSlot);
    m_nTankID = p.GetID();
    m_fDamage = static_cast<float>(p.GetAttack());
    m_fAccuracy = p.GetAccuracy();
    if (TakeItem(kItemAccuracy))
        m_fAccuracy *= 1.15f;
}

// On an object without a Tank, damage and accuracy keep their earlier values, 0 by default, and
// the gun formula still runs on them.
void TankLauncher::SetUpOther()
{
    const Tank* t = GetTransform().Root().Owner().GetComponent<Tank>();
    if (!t) {
        mg::LogWarn("gun '", Owner().Path(), "' is on no tank: it deals no damage");
        return;
    }
    m_nTankID = t->GetTankID();
    const int nTier = t->GetTier();
    // Part 0 supplies the damage and part 1 the accuracy, each at its own level.
    m_fDamage = m_Data->GetPartsLevelUpAbility(m_nTankID, nTier, 0, t->GetPartsLevel(0));
    m_fAccuracy = m_Data->GetPartsLevelUpAbility(m_nTankID, nTier, 1, t->GetPartsLevel(1));
}

// For a cannon, accuracy scales damage instead of spread: 100 attack at accuracy 80 gives 80, or
// about 96 with the damage item.
void TankLauncher::SetUpCannon()
{
    if (TakeItem(kItemCannonDamage))
        m_fDamage *= 1.2f;
    m_fDamage *= m_fAccuracy / 100.0f;
    // The catalogue's fire speed is shots a minute.
    const float fFireSpeed = m_Data->GetTankData().GetFireSpeed(m_nTankID);
    // 12 shots a minute make a reload of 5 seconds. A fire speed of 0 would divide by zero, so the
    // launcher then keeps its configured time.
    if (fFireSpeed > 0)
        m_Launcher->EditSettings().reloadTime = 60.0f / fFireSpeed;
}

// Here accuracy narrows the spread and leaves damage alone: 80 gives a spread of 2, and 100 or
// more gives 0.
void TankLauncher::SetUpOtherGun()
{
    if (TakeItem(kItemGunDamage))
        m_fDamage *= 1.25f;
    // 200 damage becomes 10, 8 or about 6.67 for types 0, 1 and 2; other types keep it undivided.
    switch (m_Data->GetTankData().GetType(m_nTankID)) {
    case 0: m_fDamage /= 20.0f; break;
    case 1: m_fDamage /= 25.0f; break;
    case 2: m_fDamage /= 30.0f; break;
    default: break;
    }
    // More accuracy never aims worse: past 100 the spread stays at none.
    m_Launcher->EditSettings().spread = std::max(0.0f, 10.0f - m_fAccuracy * 10.0f / 100.0f);
}

void TankLauncher::OnProjectile(mg::Projectile& projectile)
{
    if (!m_bSetUp) {  // fired before its first frame: the projectile took the damage unset
        SetUp();
        projectile.Damage().Info() = m_Launcher->Damage();
    }
    // Comes after the late set-up, which decides both flags. The result screen sets this count
    // against the hits.
    if (m_bCannon && m_bMine)
        m_Data->GetPlayData().m_nShoot += 1;
}

void TankLauncher::OnShot()
{
    CameraEffects::Shake(GetScene(), m_Launcher->Settings().shakeForce, GetTransform().Position());
}

void TankLauncher::FixedUpdate()
{
    // The reload is heard as the new load goes in.
    const bool bReloading = m_Launcher && m_Launcher->IsReloading();
    // Plays only on the step where reloading changes to not reloading, so a gun that starts loaded
    // makes no sound.
    if (m_bWasReloading && !bReloading && m_ReloadSource)
        m_ReloadSource->Play();
    m_bWasReloading = bReloading;
}
