#include "battle/ShellContact.h"

#include "battle/Damageable.h"
#include "battle/HitMultiplier.h"
#include "battle/Tank.h"
#include "battle/TankPlayer.h"
#include "core/ContentNames.h"
#include "core/DataManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/weapons/DamagePart.h"
#include "startup/SoundManager.h"

namespace {

// The tank a touched collider belongs to: its own, or a hit zone's.
Tank* StruckTank(mg::GameObject& touched)
{
    if (Tank* tank = touched.GetComponent<Tank>())
        return tank;
    const HitMultiplier* zone = touched.GetComponent<HitMultiplier>();
    return zone ? zone->tank.Get() : nullptr;
}

// The accuracy a shell's direct hit rolls against.
int RollAccuracy(const mg::Hit& hit, Tank* struck, DataManager& data, mg::Random& random)
{
    if (!struck)
        return 0;
    if (struck->Owner().GetComponent<TankPlayer>()) {
        // The shooter's tier and turret level against the struck tank's turret; a shooter that is gone
        // rolls as a first tier with its turret unimproved.
        const Tank* shooter = hit.owner ? hit.owner->GetComponent<Tank>() : nullptr;
        const int nTier = shooter ? shooter->GetTier() : 1;
        const int nTurret = shooter ? shooter->GetPartsLevel(1) : 1;
        PlayDamageVoice(data.GetPlayData(), SoundManager::Instance(struck->GetScene()), random);
        return static_cast<int>(data.GetPartsLevelUpAbility(struck->GetTankID(), nTier, 1, nTurret));
    }
    Account& account = data.GetAccount();
    return static_cast<int>(account.GetPlayer(account.m_nSelectTankSlot).GetAccuracy());
}

}  // namespace

int MissShare(int nDamage, int r2)
{
    if (r2 < 20)
        return nDamage / 10;
    if (r2 < 60)
        return nDamage / 5;
    if (r2 < 85)
        return nDamage / 2;
    return static_cast<int>(static_cast<float>(nDamage) / 1.5f);
}

void PlayDamageVoice(PlayData& play, SoundManager& sound, mg::Random& random)
{
    if (play.m_bVoiceDamage)
        return;
    const int r = random.Range(0, 100);
    if (r < 40)
        sound.PlayVoiceDefend1();
    else if (r < 60)
        sound.PlayVoiceTakecover();
    else if (r < 70)
        sound.PlayVoiceDefend2();
    else if (r < 80)
        sound.PlayVoiceFallback();
    else if (r < 90)
        sound.PlayVoiceRetreat();
    else
        sound.PlayVoiceDanger1();
    play.m_bVoiceDamage = true;
}

std::any ShellContact(const mg::Hit& hit, DataManager& data, mg::Random& random)
{
    DamagePack pack{hit.damage, hit.owner};
    if (hit.kind == mg::HitKind::Blast || !hit.explosive || !hit.object)
        return pack;
    Tank* struck = StruckTank(*hit.object);
    const int a = RollAccuracy(hit, struck, data, random);
    if (a < random.Range(0, 100))
        pack.Damage = MissShare(hit.damage, random.Range(0, 100));
    // A hit zone counts as its tank here; its message still goes to the zone.
    if (a >= 1 && struck && struck->Owner().CompareTag(ContentNames::TAG_ENEMY))
        data.GetPlayData().m_nHit += 1;
    return pack;
}
