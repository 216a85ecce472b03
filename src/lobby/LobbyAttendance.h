#pragma once
// The monthly attendance board: once a calendar day the player checks in, marking the next of 28
// cells and earning that day's reward (gold, gems, an item box or a piece box, AttendanceRules), and
// may then watch a video for the same reward again. The count starts again each month. The board is
// an overlay over the lobby opened from the top menu; its money rewards show on the boxes' item panel.
#include "lobby/AttendanceButton.h"
#include "lobby/LobbyMenu.h"

#include <array>
#include <cstdint>

namespace mg {
class Button;
class Label;
class Sprite;
}  // namespace mg

class LobbyAttendance : public LobbyMenu {
public:
    static constexpr int32_t CELLS = 28;

    explicit LobbyAttendance(LobbyContext& context) : LobbyMenu(context, "UI Root") {}

    void Bind(LobbyBinder& binder) override;
    std::span<const LobbyRoute> Routes() const override;
    void Init() override { InitAttendance(); }
    // The cells' parts and the notices' pulse.
    void Update() override;
    // The second reward's video.
    void OnReward(ADS_REWARD eKind) override;
    bool IsPopupOpen() const override { return isPopupAttendance(); }

    // The month's reset, the board's state and today's check-in on offer.
    void InitAttendance();
    void OnPressAttendance();
    void EnableAttendance(bool bEnable);
    void OnPressAttendanceCheck();
    void OnPressAttendanceReward();
    // Pays the reward of day m_nAttendanceCount.
    void AttendanceReward();
    void AttendRewardGold(int32_t nGold);
    void AttendRewardCash(int32_t nCash);
    bool isPopupAttendance() const { return m_bEnableAttendance; }

    bool m_bEnableAttendance = false;
    bool m_bAttendanceNotifyBlink = false;  // the notices' pulse: true while fading in
    mg::Ref<mg::GameObject> m_objAttendance;
    std::array<mg::Ref<mg::GameObject>, CELLS> m_objAttendanceCell;
    std::array<AttendanceButton, CELLS> m_btnAttendance;
    mg::Ref<mg::Button> m_btnAttendanceCheck, m_btnAttendanceReward;
    mg::Ref<mg::Label> m_lbAttendance, m_lbAttendanceCheck, m_lbAttendanceReward2X, m_lbAttendanceClose;
    mg::Ref<mg::Sprite> m_sprAttendanceNew, m_sprAttendCheckNew, m_sprAttendRewardNew;

private:
    // The stored count held to the board, so no cell outside it is ever indexed.
    int32_t Count();
};
