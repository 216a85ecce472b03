/*
 * Takes damage off an object's hit points and settles what a fatal hit leads to. Both ApplyDamage
 * overloads pass to Fall once the points reach 0 or less; Fall either spends the repair item or
 * goes on to Dead, which books counts and rewards in the shared PlayData, spawns the effect and
 * removes the object. m_bDead guards these steps until OnEnable clears it for a pooled object's
 * next use.
 */
#include "battle/Damageable.h"

#include "core/DataManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Templates.h"

void Damageable::Configure(const mg::Properties& props)
{
    HP = props.Int("hp", HP);
    MaxHP = props.Int("maxHp", MaxHP);
    m_bEnemy = props.Bool("enemy", m_bEnemy);
    m_nTier = props.Int("tier", m_nTier);
    if (m_nTier < 1)
        props.Error("'tier' must be 1 or more");
    m_strDeathEffect = props.String("deathEffect", m_strDeathEffect);
}

void Damageable::Awake()
{
    m_Data = &DataManager::Instance();
    m_Random = &mg::Registry::Current().Get<mg::Random>();
    // any_cast matches the exact type, so a message carrying anything but a DamagePack is ignored
    // without an error.
    OnMessage("ApplyDamage", [this](const std::any& arg) {
        if (const auto* pack = std::any_cast<DamagePack>(&arg))
            ApplyDamage(*pack);
    });
}

void Damageable::ApplyDamage(int damage)
{
    if (m_bDead || HP < 0)
        return;
    HP -= damage;
    m_fDamageHUDTime = 0;
    m_bDamage = true;
    if (HP <= 0)
        Fall(m_bIsMine);
}

void Damageable::ApplyDamage(const DamagePack& damage)
{
    if (m_bDead || HP < 0)
        return;
    m_bDamage = true;
    m_fDamageHUDTime = 0;
    PlayData& play = m_Data->GetPlayData();
    // In the wave mode, wave 3 pays 90 a hit whatever the damage; in the campaign a hit pays its
    // full damage, even beyond the points left.
    if (Owner().CompareTag("Enemy")) {
        // Any shooter's hit scores, an ally's too.
        if (m_Data->m_nBattleMode == BattleMode::ULTIMATE)
            play.m_nScore += play.m_nWave * 30;
        else if (m_Data->m_nBattleMode == BattleMode::CAMPAIGN)
            play.m_nScore += damage.Damage;
    }
    LatestHit = damage.Owner;
    HP -= damage.Damage;
    if (HP <= 0)
        Fall(m_bIsMine);
}

void Damageable::Fall(bool bIsMine)
{
    if (m_bDead)
        return;
    auto& items = m_Data->GetPlayData().m_bUsedInvenItem;
    if (bIsMine && items[kItemRepair]) {
        // Halved as an integer: 101 comes back as 50. m_bDead stays false, so the next fatal hit
        // finds the item gone and kills.
        HP = MaxHP / 2;
        items[kItemRepair] = false;
        return;
    }
    Dead();
}

void Damageable::Dead()
{
    if (m_bDead)
        return;
    // Set before the rewards and messages below, so a call back into Dead or ApplyDamage returns
    // at once.
    m_bDead = true;
    PlayData& play = m_Data->GetPlayData();
    mg::GameObject& self = Owner();
    if (self.CompareTag("Enemy")) {
        play.AddEnemyDestructCount();
        const int w = play.m_nWave;
        play.m_nKills += 1;
        if (m_Data->m_nBattleMode == BattleMode::ULTIMATE) {
            play.m_nScore += m_nTier * (w * 10 + 100);
            play.m_nGolds += m_nTier * m_Random->Range(0, 200);
            play.m_nGems += m_nTier * m_Random->Range(0, 10);
        } else {
            // Stages 0 to 19 give 1, 20 to 39 give 2, so gold thins out later on: MaxHP 300 at
            // stage 25 pays 600 score, 150 gold and 10 gems.
            const int campaign = play.m_nStage / 20 + 1;
            play.m_nScore += MaxHP * 2;
            play.m_nGolds += MaxHP / campaign;
            play.m_nGems += MaxHP / 30;
        }
    } else if (self.CompareTag("Player") || self.CompareTag("Friend")) {
        play.AddFriendDestructCount();
    }
    mg::Scene& scene = GetScene();
    if (!m_strDeathEffect.empty()) {
        if (mg::GameObject* effect = scene.Instantiate(m_strDeathEffect)) {
            effect->GetTransform().SetPosition(GetTransform().Position());
            effect->GetTransform().SetRotation(GetTransform().Rotation());
        }
    }
    if (m_bIsMine)
        m_Data->m_nGameState = GameState::GAMEOVER;
    if (scene.Pool().Owns(self)) {
        // Taken from the pool: it goes back for its next use (an inactive object hears no messages).
        self.SendMessage("OnDead");
        scene.Pool().Return(self);
        return;
    }
    scene.Destroy(self);
    self.SendMessage("OnDead");
}

void Damageable::OnEnable()
{
    // Switching a living object off and on must not heal it.
    if (!m_bDead)
        return;
    // A new use from the pool: whole again.
    m_bDead = false;
    HP = MaxHP;
    LatestHit.Reset();
}
