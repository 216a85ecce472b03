/*
 * Holds plain values that the battle and its screens read and write directly or through simple
 * accessors. No setter checks or limits its argument, and the spawn and destruction counters move
 * independently of the totals. Nothing here resets the fields, so a new battle needs a freshly
 * constructed object or explicit assignments.
 */
#pragma once
// One battle's selection and statistics, carried from the lobby into the battle and back to the
// results. Never saved.
#include "core/Constants.h"

#include <array>
#include <cstdint>

class PlayData {
public:
    int32_t GetTotalEnemySpawnCount() const { return m_nTotalEnemySpawnCount; }
    void SetTotalEnemySpawnCount(int32_t nCount) { m_nTotalEnemySpawnCount = nCount; }
    int32_t GetEnemySpawnCount() const { return m_nEnemySpawnCount; }
    void SetEnemySpawnCount(int32_t nCount) { m_nEnemySpawnCount = nCount; }
    // Does not look at m_nTotalEnemySpawnCount, so a caller that wants the total as a limit must
    // compare before adding.
    void AddEnemySpawnCount() { ++m_nEnemySpawnCount; }
    int32_t GetEnemyDestructCount() const { return m_nEnemyDestructCount; }
    void SetEnemyDestructCount(int32_t nCount) { m_nEnemyDestructCount = nCount; }
    void AddEnemyDestructCount() { ++m_nEnemyDestructCount; }
    // The friend total has no setter, unlike the enemy total; changing it means writing the public
    // field.
    int32_t GetTotalFriendSpawnCount() const { return m_nTotalFriendSpawnCount; }
    int32_t GetFriendSpawnCount() const { return m_nFriendSpawnCount; }
    void SetFriendSpawnCount(int32_t nCount) { m_nFriendSpawnCount = nCount; }
    void AddFriendSpawnCount() { ++m_nFriendSpawnCount; }
    int32_t GetFriendDestructCount() const { return m_nFriendDestructCount; }
    void SetFriendDestructCount(int32_t nCount) { m_nFriendDestructCount = nCount; }
    void AddFriendDestructCount() { ++m_nFriendDestructCount; }

    int32_t m_nTotalEnemySpawnCount = 10;
    int32_t m_nEnemySpawnCount = 0;
    int32_t m_nEnemyDestructCount = 0;
    int32_t m_nTotalFriendSpawnCount = 2;
    int32_t m_nFriendSpawnCount = 0;
    int32_t m_nFriendDestructCount = 0;
    bool m_bZoom = false;
    // Sized by the same constant as the ItemInventory arrays, so both grow together.
    std::array<bool, PlayerTank::MAX_INVENTORY_ITEMS> m_bUsedInvenItem{};
    float m_fLoading = 0;
    int32_t m_nBattle = 0;  // wave-mode map 0..3
    // Counts from 1, while m_nBattle and m_nStage count from 0.
    int32_t m_nWave = 1;
    bool m_bWaveStart = true;
    int32_t m_nStage = 0;  // campaign mission 0..79
    float m_fVoiceDamage = 0;
    bool m_bVoiceDamage = false;
    float m_fVoiceMove = 0;
    bool m_bVoiceNove = false;
    float m_fVoiceRoger = 0;
    bool m_bVoiceRoger = false;
    float m_fVoiceReload = 0;
    bool m_bVoiceReload = false;
    int32_t m_nScore = 0;
    int32_t m_nKills = 0;
    int32_t m_nHit = 0;
    int32_t m_nTime = 99999;  // no battle times itself yet: 99999 reads as 1666:39
    int32_t m_nShoot = 0;
    int32_t m_nGolds = 0;
    int32_t m_nGems = 0;  // free cash
};
