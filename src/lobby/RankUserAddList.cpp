/*
 * Fills the ranking board from the DataManager's cached rows. SetRankUserList clears the old rows,
 * switches between the registration button and the player's own row, then sends row 0 to
 * SetPlayerRank and the others to AddUserList; both write their widgets through FillRow. Start
 * must run before the first fill, or the rows get no tank picture.
 */
#include "lobby/RankUserAddList.h"

#include "core/DataManager.h"
#include "core/TankData.h"
#include "lobby/LobbyText.h"
#include "lobby/LobbyWidgets.h"
#include "net/RankBoard.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Sprite.h"

#include <cstdio>

namespace {

constexpr int32_t TEXT_REGIST = 1102;

void SetLabel(mg::GameObject& row, std::string_view strPart, const std::string& strText)
{
    if (mg::Label* label = lobby::RowPart<mg::Label>(row, strPart))
        label->SetText(strText);
}

}  // namespace

// Keeps only a pointer, so the TankData must outlive this list.
void RankUserAddList::Start(const TankData& tanks)
{
    m_pTanks = &tanks;
    SetRegistCaption();
}

void RankUserAddList::SetRegistCaption() { lobby::SetText(m_lbRegist, GetLobbyText(TEXT_REGIST)); }

// The two digits are a minimum, so long times widen the text: the largest int32_t gives
// "35791394:07", well within the buffer.
std::string RankUserAddList::GetTime(int32_t nTime)
{
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", nTime / 60, nTime % 60);
    return text;
}

// The old rows go first, before the early returns, so an unnamed account or an invalid tab leaves
// the list empty.
void RankUserAddList::SetRankUserList(DataManager& data)
{
    RemoveAllList();
    const bool bNamed = !data.GetAccount().GetName().empty();
    lobby::SetShown(m_btnRegist, !bNamed);
    lobby::SetShown(m_objPlayerRank, bNamed);
    if (!bNamed)
        return;
    const int32_t nOption = data.m_nRankOption;
    // nOption is used as an array index below, so a value that is no tab must stop here.
    if (!RankBoard::IsTab(nOption))
        return;
    const auto& rows = data.m_RankList[static_cast<size_t>(nOption)];
    const int32_t nCount = RankBoard::RowCount(data, nOption);
    for (int32_t i = 0; i < nCount; ++i) {
        const RankListInfo& r = rows[static_cast<size_t>(i)];
        // The own entry shows its stored rank. The others show their index as the place, which
        // works because row 0 is not part of the board: row 1 is place 1.
        if (i == 0)
            SetPlayerRank(r.strName, r.nRank, r.nTank, r.nTier, r.nScore, r.nWave, r.nKill, r.nTime);
        else
            AddUserList(r.strName, i, r.nTank, r.nTier, r.nScore, r.nWave, r.nKill, r.nTime);
    }
    if (!m_objList)
        return;
    // The grid is laid out once, after all rows exist, and the scroll view, looked up on the
    // list's parent, returns to its start only after that.
    if (mg::Grid* grid = m_objList->GetComponent<mg::Grid>())
        grid->Reposition();
    if (mg::Transform* parent = m_objList->GetTransform().Parent())
        if (mg::ScrollView* scroll = parent->Owner().GetComponent<mg::ScrollView>())
            scroll->ResetToStart();
}

void RankUserAddList::SetPlayerRank(const std::string& strName, int32_t nRank, int32_t nTank, int32_t nTier,
                                    int32_t nScore, int32_t nWave, int32_t nKill, int32_t nTime)
{
    if (m_objPlayerRank)
        FillRow(*m_objPlayerRank, std::to_string(nRank), strName, nTank, nTier, nScore, nWave, nKill, nTime);
}

// A row that cannot be made, or a missing list, is logged and skipped without counting in
// m_nItemCount, and the remaining rows are still tried.
void RankUserAddList::AddUserList(const std::string& strName, int32_t nIndex, int32_t nTank, int32_t nTier,
                                  int32_t nScore, int32_t nWave, int32_t nKill, int32_t nTime)
{
    mg::GameObject* row =
        m_objList ? m_objList->GetScene().Instantiate(ROW_TEMPLATE, &m_objList->GetTransform()) : nullptr;
    if (!row) {
        mg::LogError("lobby: cannot make ranking row ", nIndex, " from \"", ROW_TEMPLATE, "\"");
        return;
    }
    row->SetName("RankRow_" + std::to_string(nIndex));
    FillRow(*row, std::to_string(nIndex), strName, nTank, nTier, nScore, nWave, nKill, nTime);
    ++m_nItemCount;
}

// The place arrives as text because its source differs: the stored rank for the own row, the index
// for the board's rows.
void RankUserAddList::FillRow(mg::GameObject& row, const std::string& strPlace, const std::string& strName,
                              int32_t nTank, int32_t nTier, int32_t nScore, int32_t nWave, int32_t nKill,
                              int32_t nTime) const
{
    SetLabel(row, "lb_Rank", strPlace);
    SetLabel(row, "lb_Tier", "Tier." + std::to_string(nTier));
    SetLabel(row, "lb_Name", strName);
    SetLabel(row, "lb_Score", DataManager::GetThousandCommaText(nScore));
    SetLabel(row, "lb_Wave", std::to_string(nWave));
    SetLabel(row, "lb_Kill", std::to_string(nKill));
    SetLabel(row, "lb_Time", GetTime(nTime));
    // A tank without a known picture gets an empty sprite name, so the row does not keep the
    // picture of an earlier fill.
    if (mg::Sprite* tank = lobby::RowPart<mg::Sprite>(row, "spr_Tank"); tank && m_pTanks)
        tank->SetSpriteName(m_pTanks->GetPicture(nTank).value_or(std::string()));
}

void RankUserAddList::RemoveAllList()
{
    if (m_objList) {
        mg::Transform& list = m_objList->GetTransform();
        // The loop counts upward and so relies on Destroy leaving the child list unchanged.
        // DetachChildren then empties it, so GetListCount gives 0 before new rows are added.
        for (int i = 0; i < list.ChildCount(); ++i)
            m_objList->GetScene().Destroy(list.Child(i)->Owner());
        list.DetachChildren();
    }
    m_nItemCount = 0;
}

int32_t RankUserAddList::GetListCount() const
{
    return m_objList ? static_cast<int32_t>(m_objList->GetTransform().ChildCount()) : 0;
}
