#pragma once
// The monthly attendance board.
struct LobbyAttendance {
    bool m_bEnableAttendance = false;  // the board is open
};
