/*
 * Loads the tank catalogue from XML and answers lookups on it by identifier, row index or name.
 * Load gathers rows in a local list and replaces m_lst only once the whole document has been
 * accepted, so the getters never see a half-read table. The getters by identifier go through Find
 * and turn a missing tank into null or 0. GetTankStats differs by falling back to the last row.
 */
#include "core/TankData.h"

#include "core/XmlTableReader.h"
#include "platform/engine/Log.h"

#include <string>

namespace {

constexpr int32_t FIRST_TANK_ID = 1001;

// Attributes first, then the children in the one order the layout allows.
bool ReadTank(XmlTableRow& row, TankStats& st)
{
    // The && chain stops at the first read that fails, so the order of the calls is the order the
    // document must follow. A new child element has to be inserted here at its place in the
    // layout, and End comes last, after the final child.
    return row.Attribute("id", st.nID) && row.Attribute("name", st.strName) && row.Attribute("type", st.nType) &&
           row.Attribute("pic", st.strPicture) && row.Attribute("model", st.strModel) &&
           row.Attribute("bill", st.nBill) && row.Child("comment", st.strComment) &&
           row.Child("comment_kr", st.strComment_kr) && row.Child("piece", st.nPiece) && row.Child("gold", st.nGold) &&
           row.Child("cash", st.nCash) && row.Child("level", st.nLevel) && row.Child("hp", st.nHP) &&
           row.Child("attack", st.nAttack) && row.Child("accuracy", st.fAccuracy) &&
           row.Child("firespeed", st.fFireSpeed) && row.Child("movespeed", st.fMoveSpeed) && row.End();
}

}  // namespace

bool TankData::Load(std::string_view xmlText, std::string_view fileName, std::string& error)
{
    // Filled by the callback below; on failure it is dropped and m_lst stays as it was.
    std::vector<TankStats> rows;
    const bool ok = ReadXmlTableRows(
        xmlText, fileName, "tank",
        [&rows](XmlTableRow& row) {
            // The account maps slot i to tank 1001 + i, so the file order is the slot order.
            if (static_cast<int32_t>(rows.size()) >= PlayerTank::MAX_TANK)
                return row.Fail("more than " + std::to_string(PlayerTank::MAX_TANK) + " tanks");
            // A fresh row for each element, so no value carries over from the tank before.
            TankStats st;
            if (!ReadTank(row, st))
                return false;
            // The number of rows accepted so far gives the identifier due next: 1001 for the
            // first, 1004 after three. This rules out gaps and duplicates as well as a wrong
            // order.
            const int32_t nExpected = FIRST_TANK_ID + static_cast<int32_t>(rows.size());
            if (st.nID != nExpected)
                return row.Fail("id " + std::to_string(st.nID) + " where " + std::to_string(nExpected) +
                                " was expected (ids run 1001, 1002, ... in file order)");
            rows.push_back(std::move(st));
            return true;
        },
        error);
    if (!ok)
        return false;
    m_lst = std::move(rows);
    return true;
}

// The pointer refers into m_lst and is valid until the next successful Load, so the getters copy
// what they need and do not hand it out.
const TankStats* TankData::Find(int32_t nID) const
{
    for (const TankStats& st : m_lst)
        if (st.nID == nID)
            return &st;
    return nullptr;
}

int32_t TankData::GetIndex(int32_t nID) const
{
    for (size_t i = 0; i < m_lst.size(); ++i)
        if (m_lst[i].nID == nID)
            return static_cast<int32_t>(i);
    return 0;
}

int32_t TankData::GetID(int32_t nIndex) const
{
    if (nIndex < 0 || nIndex >= GetTankCount()) {
        mg::LogError("TankData::GetID: row ", nIndex, " outside the catalogue of ", GetTankCount(), " tanks");
        return 0;
    }
    return m_lst[static_cast<size_t>(nIndex)].nID;
}

int32_t TankData::GetID(std::string_view strName) const
{
    // A row without a name matches nothing, not even "".
    for (const TankStats& st : m_lst)
        if (st.strName && *st.strName == strName)
            return st.nID;
    return 0;
}

// Null can mean an unknown tank or a row without this text; the result does not tell which.
std::optional<std::string> TankData::GetName(int32_t nID) const
{
    const TankStats* st = Find(nID);
    return st ? st->strName : std::nullopt;
}

std::optional<std::string> TankData::GetPicture(int32_t nID) const
{
    const TankStats* st = Find(nID);
    return st ? st->strPicture : std::nullopt;
}

std::optional<std::string> TankData::GetModel(int32_t nID) const
{
    const TankStats* st = Find(nID);
    return st ? st->strModel : std::nullopt;
}

std::optional<std::string> TankData::GetComment(int32_t nID) const
{
    const TankStats* st = Find(nID);
    return st ? st->strComment : std::nullopt;
}

std::optional<std::string> TankData::GetComment_kr(int32_t nID) const
{
    const TankStats* st = Find(nID);
    return st ? st->strComment_kr : std::nullopt;
}

// A missing Korean comment comes back as null; there is no fallback to the English one.
std::optional<std::string> TankData::GetComment(int32_t nID, SystemLanguage eLanguage) const
{
    return IsKoreanLanguage(eLanguage) ? GetComment_kr(nID) : GetComment(nID);
}

// 0 is also a real weapon class, so this result alone does not show that the tank exists.
int32_t TankData::GetType(int32_t nID) const
{
    const TankStats* st = Find(nID);
    return st ? st->nType : 0;
}

// An unknown tank gives 0, which also means priced in gold. Check the identifier first where the
// difference matters.
int32_t TankData::GetBill(int32_t nID) const
{
    const TankStats* st = Find(nID);
    return st ? st->nBill : 0;
}

int32_t TankData::GetPiece(int32_t nID) const
{
    const TankStats* st = Find(nID);
    return st ? st->nPiece : 0;
}

int32_t TankData::GetGold(int32_t nID) const
{
    const TankStats* st = Find(nID);
    return st ? st->nGold : 0;
}

int32_t TankData::GetCash(int32_t nID) const
{
    const TankStats* st = Find(nID);
    return st ? st->nCash : 0;
}

int32_t TankData::GetLevel(int32_t nID) const
{
    const TankStats* st = Find(nID);
    return st ? st->nLevel : 0;
}

int32_t TankData::GetHP(int32_t nID) const
{
    const TankStats* st = Find(nID);
    return st ? st->nHP : 0;
}

int32_t TankData::GetAttack(int32_t nID) const
{
    const TankStats* st = Find(nID);
    return st ? st->nAttack : 0;
}

float TankData::GetAccuracy(int32_t nID) const
{
    const TankStats* st = Find(nID);
    return st ? st->fAccuracy : 0.0f;
}

float TankData::GetFireSpeed(int32_t nID) const
{
    const TankStats* st = Find(nID);
    return st ? st->fFireSpeed : 0.0f;
}

float TankData::GetMoveSpeed(int32_t nID) const
{
    const TankStats* st = Find(nID);
    return st ? st->fMoveSpeed : 0.0f;
}

// With tanks 1001 to 1008 loaded, asking for 2000 returns the row of 1008. Compare nID in the
// result to notice the substitution.
TankStats TankData::GetTankStats(int32_t nID) const
{
    if (const TankStats* st = Find(nID))
        return *st;
    return m_lst.empty() ? TankStats() : m_lst.back();
}
