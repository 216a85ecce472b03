#pragma once
// Anything in a battle that can be shot to pieces: tanks and the structures (Warfactory). It keeps the
// hit points, shows the floating bar for a while after each hit, scores hits on enemies, and on a fatal
// hit runs the death rule: the player's own tank survives once on the repair consumable, everything
// else dies. An object that has died takes no more damage, so it dies once (two hits in the frame it
// falls, or a hit at exactly 0, never count twice). One taken from the scene's object pool goes back
// to it when it dies, and comes out whole on its next use.
// Settings: "hp" (100), "maxHp" (100), "enemy" (false), "tier" (1), "deathEffect" (a template path).
#include "core/Constants.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <array>
#include <string>

class DataManager;
namespace mg {
class Random;
}
namespace mg {
class GameObject;
}

// Consumables taken into the battle that the tanks use up (entries of PlayData::m_bUsedInvenItem).
inline constexpr int kItemCannonDamage = 0;  // a fifth more cannon damage
inline constexpr int kItemGunDamage = 1;     // a quarter more machine-gun damage
inline constexpr int kItemAccuracy = 2;      // accuracy x 1.15
inline constexpr int kItemRepair = 3;        // revives the player's tank once
inline constexpr int kItemArmor = 4;         // a quarter more hit points

// What a weapon delivers with the message "ApplyDamage".
struct DamagePack {
    int Damage = 0;
    mg::Ref<mg::GameObject> Owner;
};

class Damageable : public mg::Component {
public:
    void Configure(const mg::Properties& props) override;
    void Awake() override;
    void OnEnable() override;

    void ApplyDamage(int damage);
    void ApplyDamage(const DamagePack& damage);
    void Dead();
    // The death rule after a fatal hit: the repair consumable revives the player's own tank once.
    void Fall(bool bIsMine);
    bool IsDead() const { return m_bDead; }

    std::string m_strDeathEffect;
    int HP = 100;
    int MaxHP = 100;
    mg::Ref<mg::GameObject> LatestHit;
    bool m_bDamage = false;
    float m_fDamageHUDTime = 0;
    bool m_bEnemy = false;
    bool m_bIsMine = false;
    std::string m_strName;
    int m_nID = 0;
    int m_nTier = 1;
    std::array<int, PlayerTank::MAX_PARTS> m_nPartsLevel{};

protected:
    DataManager* m_Data = nullptr;
    mg::Random* m_Random = nullptr;

private:
    bool m_bDead = false;
};

// A destructible structure: a Damageable with nothing of its own.
class Warfactory : public Damageable {};
