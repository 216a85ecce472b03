#pragma once
// The save record's fields by name, in file order, for code that walks them all (JSON dump and load).
// visit(name, field) is called once per field.
#include "core/SaveData.h"

template <class Visit>
void VisitFields(Visit& visit, Player& p)
{
    visit("m_nID", p.m_nID);
    visit("m_nLevel", p.m_nLevel);
    visit("m_nExp", p.m_nExp);
    visit("m_nPiece", p.m_nPiece);
    visit("m_nPartsLevel", p.m_nPartsLevel);
    visit("m_nHP", p.m_nHP);
    visit("m_nAttack", p.m_nAttack);
    visit("m_fAccuracy", p.m_fAccuracy);
    visit("m_fFireSpeed", p.m_fFireSpeed);
    visit("m_fMoveSpeed", p.m_fMoveSpeed);
}

template <class Visit>
void VisitFields(Visit& visit, ItemInventory& inv)
{
    visit("m_nID", inv.m_nID);
    visit("m_nPrice", inv.m_nPrice);
    visit("m_nCount", inv.m_nCount);
    visit("m_nMaxCount", inv.m_nMaxCount);
    visit("m_bEquiped", inv.m_bEquiped);
}

template <class Visit>
void VisitFields(Visit& visit, ItemMercenary& merc)
{
    visit("m_nID", merc.m_nID);
    visit("m_nCount", merc.m_nCount);
    visit("m_nFuel", merc.m_nFuel);
    visit("m_bEquiped", merc.m_bEquiped);
}

template <class Visit>
void VisitFields(Visit& visit, Account& a)
{
    visit("m_strName", a.m_strName);
    visit("m_strGold", a.m_strGold);
    visit("m_strCash", a.m_strCash);
    visit("m_strFreeCash", a.m_strFreeCash);
    visit("m_nStamina", a.m_nStamina);
    visit("m_nMaxStamina", a.m_nMaxStamina);
    visit("m_nCurrentTankSlot", a.m_nCurrentTankSlot);
    visit("m_nSelectTankSlot", a.m_nSelectTankSlot);
    visit("m_nMaxExp", a.m_nMaxExp);
    visit("m_tStaminaUsedTime", a.m_tStaminaUsedTime);
    visit("m_tAttendanceDate", a.m_tAttendanceDate);
    visit("m_tRandomBoxTime", a.m_tRandomBoxTime);
    visit("m_tRandomPiecesTime", a.m_tRandomPiecesTime);
    visit("m_tRandomMercenaryTime", a.m_tRandomMercenaryTime);
    visit("m_tAddCashTime", a.m_tAddCashTime);
    visit("m_tAddGoldTime", a.m_tAddGoldTime);
    visit("m_tRankTime", a.m_tRankTime);
    visit("m_nAttendanceCount", a.m_nAttendanceCount);
    visit("m_bAttendanceReward2X", a.m_bAttendanceReward2X);
    visit("m_strLoc", a.m_strLoc);
    visit("m_bOpenTank", a.m_bOpenTank);
    visit("m_Player", a.m_Player);
    visit("m_ItemInventory", a.m_ItemInventory);
    visit("m_ItemMercenary", a.m_ItemMercenary);
    visit("m_nMercenarySlot", a.m_nMercenarySlot);
    visit("m_nMercenarySlotIndex", a.m_nMercenarySlotIndex);
    visit("m_nMercenarySelectCount", a.m_nMercenarySelectCount);
    visit("m_strdeviceUniqueIdentifier", a.m_strdeviceUniqueIdentifier);
    visit("m_nCount", a.m_nCount);
    visit("m_bFreeBox", a.m_bFreeBox);
    visit("m_nPieceBoxView", a.m_nPieceBoxView);
    visit("m_nEmployBoxView", a.m_nEmployBoxView);
    visit("m_bMusicOption", a.m_bMusicOption);
    visit("m_bSoundOption", a.m_bSoundOption);
    visit("m_eLanguageOption", a.m_eLanguageOption);
    visit("m_nGraphics", a.m_nGraphics);
    visit("m_nSensitivity", a.m_nSensitivity);
    visit("m_nDay", a.m_nDay);
    visit("m_nNight", a.m_nNight);
    visit("m_nDayClear", a.m_nDayClear);
    visit("m_nNightClear", a.m_nNightClear);
    visit("m_bADItemDrop2X", a.m_bADItemDrop2X);
    visit("m_strHighScore", a.m_strHighScore);
    visit("m_bAutoControl", a.m_bAutoControl);
    visit("m_nScore", a.m_nScore);
    visit("m_nWave", a.m_nWave);
    visit("m_nKills", a.m_nKills);
    visit("m_nTime", a.m_nTime);
}

template <class Visit>
void VisitFields(Visit& visit, SaveData& save)
{
    visit("m_Account", save.m_Account);
}
