#pragma once
// The tank catalogue read from the "tank_data" resource: one row per collectable tank, in account slot
// order (row i is the tank 1001 + i). Read-only once loaded; lookups scan from the first row and take
// the first match, and each has a fixed answer for an identifier the catalogue does not hold.
#include "core/Constants.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One catalogue row. Texts are null when their attribute is absent.
struct TankStats {
    int32_t nID = 0;
    std::optional<std::string> strName;
    int32_t nType = 0;  // weapon class: the machine gun's damage divisor (0: 20, 1: 25, 2: 30)
    std::optional<std::string> strPicture;
    std::optional<std::string> strModel;
    int32_t nBill = 0;  // 0: priced in gold (nGold), 1: priced in cash (nCash)
    std::optional<std::string> strComment;
    std::optional<std::string> strComment_kr;
    int32_t nPiece = 0;
    int32_t nGold = 0;
    int32_t nCash = 0;
    int32_t nLevel = 0;  // tier when first owned, 1..5
    int32_t nHP = 0;
    int32_t nAttack = 0;
    float fAccuracy = 0;
    float fFireSpeed = 0;  // shots per minute
    float fMoveSpeed = 0;

    bool operator==(const TankStats&) const = default;
};

class TankData {
public:
    // Replaces the rows with those of xmlText. A malformed document, a row whose children are missing or
    // out of order, more than MAX_TANK rows or identifiers other than 1001, 1002, ... in file order are
    // refused with "fileName:line: <element>: reason" in error; the table then keeps its old rows.
    bool Load(std::string_view xmlText, std::string_view fileName, std::string& error);

    int32_t GetTankCount() const { return static_cast<int32_t>(m_lst.size()); }
    const std::vector<TankStats>& GetList() const { return m_lst; }

    // Row index of the tank; 0 when there is none (the same as the first row).
    int32_t GetIndex(int32_t nID) const;
    // Identifier of row nIndex, no search; 0 (and a log line) for an index outside the table.
    int32_t GetID(int32_t nIndex) const;
    // Identifier of the first row named exactly strName; 0 when there is none.
    int32_t GetID(std::string_view strName) const;

    // Texts of the tank; null when there is none.
    std::optional<std::string> GetName(int32_t nID) const;
    std::optional<std::string> GetPicture(int32_t nID) const;
    std::optional<std::string> GetModel(int32_t nID) const;
    std::optional<std::string> GetComment(int32_t nID) const;
    std::optional<std::string> GetComment_kr(int32_t nID) const;
    // The comment in the account's language: Korean for Korean, English for every other code.
    std::optional<std::string> GetComment(int32_t nID, SystemLanguage eLanguage) const;

    // Numbers of the tank; 0 when there is none.
    int32_t GetType(int32_t nID) const;
    int32_t GetBill(int32_t nID) const;
    int32_t GetPiece(int32_t nID) const;
    int32_t GetGold(int32_t nID) const;
    int32_t GetCash(int32_t nID) const;
    int32_t GetLevel(int32_t nID) const;
    int32_t GetHP(int32_t nID) const;
    int32_t GetAttack(int32_t nID) const;
    float GetAccuracy(int32_t nID) const;
    float GetFireSpeed(int32_t nID) const;
    float GetMoveSpeed(int32_t nID) const;

    // A copy of the tank's row; for an unknown identifier a copy of the last row, and an all-zero row
    // with null texts when the table is empty.
    TankStats GetTankStats(int32_t nID) const;

private:
    const TankStats* Find(int32_t nID) const;

    std::vector<TankStats> m_lst;
};
