/*
 * Takes payments out of the account and reports each change of money to the server through PHP.
 * PayCash and PayGold check the price and the balance, change the account, then send.
 */
#include "net/MoneyReport.h"

#include "core/Account.h"
#include "net/PHP.h"
#include "net/ServerScripts.h"
#include "platform/engine/Log.h"

#include <algorithm>

// Holding 30 free cash, a price of 50 gives free cash -30 and cash 30 - 50 = -20. nFreeCash must
// not be negative, or the first report would be a gain.
std::vector<MoneyChange> MoneyReport::CashPayment(int32_t nFreeCash, int32_t nPrice)
{
    if (nFreeCash >= nPrice)
        return {{MoneyType::FREECASH, -nPrice}};
    return {{MoneyType::FREECASH, -nFreeCash}, {MoneyType::CASH, nFreeCash - nPrice}};
}

void MoneyReport::Send(int32_t nType, int32_t nMoney)
{
    PHP::Instance().SendPacket(ServerScripts::UpdateMoney(nType, nMoney));
}

void MoneyReport::SendCashPayment(int32_t nFreeCash, int32_t nPrice)
{
    for (const MoneyChange& change : CashPayment(nFreeCash, nPrice))
        Send(change.nType, change.nMoney);
}

void MoneyReport::SendGoldPayment(int32_t nPrice) { Send(MoneyType::GOLD, -nPrice); }

// The sum is made in 64 bits because two large int32_t balances could overflow together.
bool MoneyReport::CanPayCash(const Account& account, int32_t nPrice)
{
    // A stored amount below zero (a damaged save) counts as nothing to spend.
    return int64_t{std::max(0, account.GetFreeCash())} + std::max(0, account.GetCash()) >= nPrice;
}

bool MoneyReport::PayCash(Account& account, int32_t nPrice)
{
    if (nPrice < 0) {
        mg::LogError("MoneyReport: refused a negative cash price ", nPrice);
        return false;
    }
    if (!CanPayCash(account, nPrice))
        return false;
    // Read before anything is removed: the split and the reports both need the balance from before
    // the payment.
    const int32_t nFreeCash = std::max(0, account.GetFreeCash());
    if (nFreeCash >= nPrice) {
        account.RemoveFreeCash(nPrice);
    } else {
        account.RemoveFreeCash(nFreeCash);
        account.RemoveCash(nPrice - nFreeCash);
    }
    SendCashPayment(nFreeCash, nPrice);
    return true;
}

bool MoneyReport::PayGold(Account& account, int32_t nPrice)
{
    if (nPrice < 0) {
        mg::LogError("MoneyReport: refused a negative gold price ", nPrice);
        return false;
    }
    // A gold balance below zero fails here without clamping, since nPrice is at least 0.
    if (account.GetGold() < nPrice)
        return false;
    account.RemoveGold(nPrice);
    SendGoldPayment(nPrice);
    return true;
}
