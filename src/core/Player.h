#pragma once
// One tank slot of the account. Fields are public and in save-file member order.
#include "core/Constants.h"

#include <array>
#include <cstdint>

struct TankStats;

class Player {
public:
    static constexpr int32_t MAX_TIER = 5;
    static constexpr int32_t MAX_PARTS_LEVEL = 10;

    Player() { m_nPartsLevel.fill(1); }

    // Identifier and tier from the catalogue row, experience 0, the parts-level-1 stats. Pieces and
    // part levels stay as they are.
    void SetPlayer(const TankStats& stTank);
    // The parts rule (PartsUpgrade) for the catalogue row of the tank.
    static float GetPartsLevelUpAbility(const TankStats& stTank, int32_t nTier, int32_t nParts, int32_t nPartsLevel);

    void SetID(int32_t nID) { m_nID = nID; }
    int32_t GetID() const { return m_nID; }
    void SetLevel(int32_t nLevel) { m_nLevel = nLevel; }
    int32_t GetLevel() const { return m_nLevel; }
    void SetLevelUp();
    void SetExp(int32_t nExp) { m_nExp = nExp; }
    int32_t GetExp() const { return m_nExp; }

    int32_t GetPiece() const { return m_nPiece; }
    void AddPiece(int32_t nPiece);  // no ceiling but the int32 limit
    bool RemovePiece(int32_t nPiece);

    int32_t GetPartsLevel(int32_t nIndex) const;
    bool AddPartsLevel(int32_t nIndex);
    void InitPartsLevel(int32_t nIndex);

    void SetHP(int32_t nHP) { m_nHP = nHP; }
    int32_t GetHP() const { return m_nHP; }
    void SetAttack(int32_t nAttack) { m_nAttack = nAttack; }
    int32_t GetAttack() const { return m_nAttack; }
    void SetAccuracy(float fAccuracy) { m_fAccuracy = fAccuracy; }
    float GetAccuracy() const { return m_fAccuracy; }
    void SetFireSpeed(float fFireSpeed) { m_fFireSpeed = fFireSpeed; }
    float GetFireSpeed() const { return m_fFireSpeed; }
    void SetMoveSpeed(float fMoveSpeed) { m_fMoveSpeed = fMoveSpeed; }
    float GetMoveSpeed() const { return m_fMoveSpeed; }

    friend bool operator==(const Player&, const Player&) = default;

    int32_t m_nID = 0;
    int32_t m_nLevel = 1;
    int32_t m_nExp = 0;
    int32_t m_nPiece = 0;
    std::array<int32_t, PlayerTank::MAX_PARTS> m_nPartsLevel{};  // 0 cannon, 1 turret, 2 armor, 3 engine
    int32_t m_nHP = 0;
    int32_t m_nAttack = 0;
    float m_fAccuracy = 0;
    float m_fFireSpeed = 0;
    float m_fMoveSpeed = 0;
};
