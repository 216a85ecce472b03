#pragma once
// The ranking board's list: one row per board entry under the grid m_objRankGrid, made from
// "UI/Lobby/RankOnPlayer" (children "lb_Rank", "lb_Tier", "lb_Name", "lb_Score", "lb_Wave",
// "lb_Kill", "lb_Time", then "spr_Back", "spr_Tank"), and the fixed row of the player's own entry
// m_objPlayerRank beside it, with the registration button in its place while no name is registered.
// A redraw always starts from an empty list, so rows of an earlier reply never stay under a new one.
#include "platform/engine/Ref.h"

#include <cstdint>
#include <string>

class DataManager;
class TankData;

namespace mg {
class Button;
class GameObject;
class Label;
}  // namespace mg

class RankUserAddList {
public:
    inline static constexpr const char* ROW_TEMPLATE = "UI/Lobby/RankOnPlayer";

    // Tank pictures from tanks; the registration button's caption.
    void Start(const TankData& tanks);
    // The registration button's caption, in the account's language.
    void SetRegistCaption();
    // The board of the data manager's m_nRankOption from its cached rows: row 0 is the player's own
    // entry, the rest the board in order. Without a registered name only the registration button.
    void SetRankUserList(DataManager& data);
    void SetPlayerRank(const std::string& strName, int32_t nRank, int32_t nTank, int32_t nTier, int32_t nScore,
                       int32_t nWave, int32_t nKill, int32_t nTime);
    void AddUserList(const std::string& strName, int32_t nIndex, int32_t nTank, int32_t nTier, int32_t nScore,
                     int32_t nWave, int32_t nKill, int32_t nTime);
    // Destroys and detaches every row at once, so the list can be refilled in the same frame.
    void RemoveAllList();
    // Rows under the list now.
    int32_t GetListCount() const;
    // "mm:ss" with at least two digits of minutes: 75 gives "01:15", 99999 "1666:39".
    static std::string GetTime(int32_t nTime);

    mg::Ref<mg::GameObject> m_objList;  // m_objRankGrid
    mg::Ref<mg::GameObject> m_objPlayerRank;
    mg::Ref<mg::Label> m_lbRegist;
    mg::Ref<mg::Button> m_btnRegist;
    int32_t m_nItemCount = 0;

private:
    const TankData* m_pTanks = nullptr;
    // The seven labels and the tank picture of a row.
    void FillRow(mg::GameObject& row, const std::string& strPlace, const std::string& strName, int32_t nTank,
                 int32_t nTier, int32_t nScore, int32_t nWave, int32_t nKill, int32_t nTime) const;
};
