/*
 * Checks how a price is split between free and paid cash, and that each accepted payment reaches
 * the server as ledger entries. The first test covers the split alone. The second pays from a live
 * account, counts the queued requests, then lets them finish and compares the ledger.
 */
#include "net/MoneyReport.h"
#include "net/ServerScripts.h"
#include "tests/net/RealServer.h"

using mg::server::LedgerKind;

TEST(MoneyReport, CashIsPaidFromFreeCashFirst)
{
    struct Case {
        int32_t freeCash, price;
        std::vector<MoneyChange> reports;
    };
    // Free cash is used up before paid cash is touched: 100 free against a price of 300 leaves 200
    // to pay. With no free cash the list still begins with a zero FREECASH entry, and a paid entry
    // appears only if something is left over.
    const std::vector<Case> cases{
        {100, 300, {{MoneyType::FREECASH, -100}, {MoneyType::CASH, -200}}},
        {300, 300, {{MoneyType::FREECASH, -300}}},
        {500, 300, {{MoneyType::FREECASH, -300}}},
        {0, 300, {{MoneyType::FREECASH, 0}, {MoneyType::CASH, -300}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MoneyReport::CashPayment(c.freeCash, c.price), c.reports) << c.freeCash << " for " << c.price;
}

TEST_F(RealServer, PaymentsReachTheServerInOrderAndARefusedOneSendsNothing)
{
    env.m_DataManager.SetIdentifier(std::string("payer"));
    Account& account = env.m_DataManager.GetAccount();
    account.SetFreeCash(100);
    account.SetCash(500);
    account.SetGold(1000);

    // Takes the 100 free and 200 of the 500 paid cash, which makes two reports.
    EXPECT_TRUE(MoneyReport::PayCash(account, 300));
    EXPECT_EQ(account.GetFreeCash(), 0);
    EXPECT_EQ(account.GetCash(), 300);
    account.SetFreeCash(300);
    EXPECT_TRUE(MoneyReport::PayCash(account, 300));
    EXPECT_EQ(account.GetFreeCash(), 0);
    EXPECT_EQ(account.GetCash(), 300);
    EXPECT_TRUE(MoneyReport::PayGold(account, 250));
    EXPECT_EQ(account.GetGold(), 750);

    // Each price is just one above what is held, 300 cash and 750 gold. A negative price is
    // refused as well, since subtracting it would add gold.
    EXPECT_FALSE(MoneyReport::PayCash(account, 301));
    EXPECT_FALSE(MoneyReport::PayGold(account, 751));
    EXPECT_FALSE(MoneyReport::PayGold(account, -5));
    EXPECT_EQ(account.GetCash(), 300);
    EXPECT_EQ(account.GetGold(), 750);
    // No frame has run yet, so all requests are still pending: two from the first payment, one
    // from the second and one for gold.
    EXPECT_EQ(env.m_Http.PendingCount(), 4u);  // the refusals sent nothing

    ASSERT_TRUE(env.RunUntilIdle());
    const int32_t money = static_cast<int32_t>(LedgerKind::Money);
    EXPECT_EQ(Brief(Ledger("payer")), (std::vector<Entry>{{money, MoneyType::FREECASH, -100},
                                                          {money, MoneyType::CASH, -200},
                                                          {money, MoneyType::FREECASH, -300},
                                                          {money, MoneyType::GOLD, -250}}));
}
