#pragma once
// The money reports ("updateMoney.php") every purchase and reward sends after it changed the
// account. A payment in cash spends free cash first and reports it that way: the free cash part,
// then the rest in cash.
#include <cstdint>
#include <vector>

class Account;

struct MoneyChange {
    int32_t nType = 0;   // MoneyType
    int32_t nMoney = 0;  // signed: a gain is positive, a spending negative

    friend bool operator==(const MoneyChange&, const MoneyChange&) = default;
};

class MoneyReport {
public:
    // The reports of paying nPrice in cash while holding nFreeCash free cash (before the payment):
    // free cash alone when it covers the price, else free cash -f and then cash f - nPrice.
    static std::vector<MoneyChange> CashPayment(int32_t nFreeCash, int32_t nPrice);

    // One report.
    static void Send(int32_t nType, int32_t nMoney);
    static void SendCashPayment(int32_t nFreeCash, int32_t nPrice);
    static void SendGoldPayment(int32_t nPrice);

    // Whether the account can pay nPrice in cash (free cash and cash together; a balance below zero
    // counts as nothing).
    static bool CanPayCash(const Account& account, int32_t nPrice);

    // The purchase step: takes nPrice from the account (free cash first, for cash) and sends its
    // reports. False, with nothing taken and nothing sent, when the account cannot pay or the price is
    // negative. The caller saves the account.
    static bool PayCash(Account& account, int32_t nPrice);
    static bool PayGold(Account& account, int32_t nPrice);
};
