/*
 * Pays one price through MoneyReport, then either saves the account or raises a notice, so a
 * caller needs only the returned flag.
 */
#include "lobby/LobbyPurchase.h"

#include "core/DataManager.h"
#include "lobby/LobbyContext.h"
#include "lobby/LobbyMessageBox.h"
#include "lobby/LobbyText.h"
#include "net/MoneyReport.h"

namespace {

constexpr int32_t kNoGold = 1009;
constexpr int32_t kNoGems = 1010;

}  // namespace

bool CalcBuyItem(LobbyContext& context, int32_t nRemoveMoney, bool bUseCash)
{
    Account& account = context.GetAccount();
    const bool bPaid =
        bUseCash ? MoneyReport::PayCash(account, nRemoveMoney) : MoneyReport::PayGold(account, nRemoveMoney);
    if (!bPaid) {
        LobbyMessageBox& box = context.MessageBox();
        box.m_strMessage = GetLobbyText(bUseCash ? kNoGems : kNoGold);
        // Type e_None has no button, so the notice goes away by itself.
        context.SetMessageBox(true, MessageBoxType::e_None, box.m_strMessage, MESSAGE_TYPE::e_None);
        return false;
    }
    // Covers the charge only; PressBox, for one, grants the goods after this and saves again.
    context.GetData().SaveAccount();
    return true;
}
