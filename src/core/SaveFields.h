#pragma once
// The members of each save record in file order, with the kind each is stored as. The save codec
// encodes and decodes by walking these lists and the save tool dumps and loads by them, so none of
// them can disagree about names, kinds or order. A visitor has one method per kind: Text, Amount,
// Int, Bool, Float, Date, IntArray, BoolArray, Players, Inventory, Mercenary, MercenarySlots, Language.

template <class A, class V>
void VisitAccount(A& a, V& v)
{
    v.Text("m_strName", a.m_strName);
    v.Amount("m_strGold", a.m_strGold);
    v.Amount("m_strCash", a.m_strCash);
    v.Amount("m_strFreeCash", a.m_strFreeCash);
    v.Int("m_nStamina", a.m_nStamina);
    v.Int("m_nMaxStamina", a.m_nMaxStamina);
    v.Int("m_nCurrentTankSlot", a.m_nCurrentTankSlot);
    v.Int("m_nSelectTankSlot", a.m_nSelectTankSlot);
    v.IntArray("m_nMaxExp", a.m_nMaxExp);
    v.Date("m_tStaminaUsedTime", a.m_tStaminaUsedTime);
    v.Date("m_tAttendanceDate", a.m_tAttendanceDate);
    v.Date("m_tRandomBoxTime", a.m_tRandomBoxTime);
    v.Date("m_tRandomPiecesTime", a.m_tRandomPiecesTime);
    v.Date("m_tRandomMercenaryTime", a.m_tRandomMercenaryTime);
    v.Date("m_tAddCashTime", a.m_tAddCashTime);
    v.Date("m_tAddGoldTime", a.m_tAddGoldTime);
    v.Date("m_tRankTime", a.m_tRankTime);
    v.Int("m_nAttendanceCount", a.m_nAttendanceCount);
    v.Bool("m_bAttendanceReward2X", a.m_bAttendanceReward2X);
    v.Text("m_strLoc", a.m_strLoc);
    v.BoolArray("m_bOpenTank", a.m_bOpenTank);
    v.Players("m_Player", a.m_Player);
    v.Inventory("m_ItemInventory", a.m_ItemInventory);
    v.Mercenary("m_ItemMercenary", a.m_ItemMercenary);
    v.MercenarySlots("m_nMercenarySlot", a.m_nMercenarySlot);
    v.MercenarySlots("m_nMercenarySlotIndex", a.m_nMercenarySlotIndex);
    v.Int("m_nMercenarySelectCount", a.m_nMercenarySelectCount);
    v.Text("m_strdeviceUniqueIdentifier", a.m_strdeviceUniqueIdentifier);
    v.Int("m_nCount", a.m_nCount);
    v.BoolArray("m_bFreeBox", a.m_bFreeBox);
    v.Int("m_nPieceBoxView", a.m_nPieceBoxView);
    v.Int("m_nEmployBoxView", a.m_nEmployBoxView);
    v.Bool("m_bMusicOption", a.m_bMusicOption);
    v.Bool("m_bSoundOption", a.m_bSoundOption);
    v.Language("m_eLanguageOption", a.m_eLanguageOption);
    v.Int("m_nGraphics", a.m_nGraphics);
    v.Int("m_nSensitivity", a.m_nSensitivity);
    v.Int("m_nDay", a.m_nDay);
    v.Int("m_nNight", a.m_nNight);
    v.IntArray("m_nDayClear", a.m_nDayClear);
    v.IntArray("m_nNightClear", a.m_nNightClear);
    v.Bool("m_bADItemDrop2X", a.m_bADItemDrop2X);
    v.Amount("m_strHighScore", a.m_strHighScore);
    v.Bool("m_bAutoControl", a.m_bAutoControl);
    v.Int("m_nScore", a.m_nScore);
    v.Int("m_nWave", a.m_nWave);
    v.Int("m_nKills", a.m_nKills);
    v.Int("m_nTime", a.m_nTime);
}

template <class P, class V>
void VisitPlayer(P& p, V& v)
{
    v.Int("m_nID", p.m_nID);
    v.Int("m_nLevel", p.m_nLevel);
    v.Int("m_nExp", p.m_nExp);
    v.Int("m_nPiece", p.m_nPiece);
    v.IntArray("m_nPartsLevel", p.m_nPartsLevel);
    v.Int("m_nHP", p.m_nHP);
    v.Int("m_nAttack", p.m_nAttack);
    v.Float("m_fAccuracy", p.m_fAccuracy);
    v.Float("m_fFireSpeed", p.m_fFireSpeed);
    v.Float("m_fMoveSpeed", p.m_fMoveSpeed);
}

template <class I, class V>
void VisitInventory(I& i, V& v)
{
    v.IntArray("m_nID", i.m_nID);
    v.IntArray("m_nPrice", i.m_nPrice);
    v.IntArray("m_nCount", i.m_nCount);
    v.IntArray("m_nMaxCount", i.m_nMaxCount);
    v.BoolArray("m_bEquiped", i.m_bEquiped);
}

template <class M, class V>
void VisitMercenary(M& m, V& v)
{
    v.IntArray("m_nID", m.m_nID);
    v.IntArray("m_nCount", m.m_nCount);
    v.IntArray("m_nFuel", m.m_nFuel);
    v.BoolArray("m_bEquiped", m.m_bEquiped);
}
