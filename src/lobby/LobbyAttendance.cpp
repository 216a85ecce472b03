/*
 * Answers whether the attendance board is open from the board's own flag.
 */
#include "lobby/LobbyAttendance.h"

#include "lobby/LobbyScene.h"

void LobbyScene::InitAttendance() {}

bool LobbyScene::isPopupAttendance() const { return m_Attendance.m_bEnableAttendance; }
