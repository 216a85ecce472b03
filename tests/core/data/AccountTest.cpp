/*
 * Checks the account record and the parts it is built from: player tanks, item and mercenary
 * inventories, and the Base64 text in which amounts and the location are kept. Most tests start
 * from a default object, change it through its methods and read it back, looking hardest at the
 * edges: ceilings, floors, int32 overflow and slots out of range. Two rules run through them.
 * Additions saturate instead of wrapping, and removals of pieces, items or fuel either happen in
 * full or are refused with nothing changed, while money and stamina removals stop at zero.
 */
#include "DataTestEnv.h"
#include "core/Account.h"
#include "core/Base64.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace {
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
}  // namespace

TEST(Account, NewAccountHoldsTheStartingValues)
{
    const Account a;
    EXPECT_EQ(a.GetGold(), 0);
    EXPECT_EQ(a.GetCash(), 0);
    EXPECT_EQ(a.GetFreeCash(), 0);
    // The raw fields differ although both read as 0: gold starts as empty text and the high score
    // as a plain "0" that is not Base64. The decoder has to accept both.
    EXPECT_EQ(a.m_strGold, std::string());
    EXPECT_EQ(a.m_strHighScore, std::string("0"));
    EXPECT_EQ(a.GetHighScore(), 0);
    EXPECT_EQ(a.GetStamina(), 5);
    EXPECT_EQ(a.GetMaxStamina(), 5);
    EXPECT_EQ(a.m_nCurrentTankSlot, 1);
    EXPECT_EQ(a.m_nSelectTankSlot, 0);
    EXPECT_EQ(a.m_strdeviceUniqueIdentifier, std::nullopt);
    EXPECT_EQ(a.m_nCount, 999);
    EXPECT_TRUE(a.m_bMusicOption && a.m_bSoundOption && a.m_bADItemDrop2X);
    EXPECT_EQ(a.m_nGraphics, 4);
    EXPECT_EQ(a.m_nSensitivity, 50);
    EXPECT_EQ(a.m_nWave, 1);
    EXPECT_EQ(a.m_nTime, 99999);
    EXPECT_EQ(a.m_tRankTime, DateTime(0, DateTimeKind::Unspecified));
    EXPECT_EQ(a.GetLocation(), "0");
    // Tank ids follow the slot, from 1001 in slot 0 upwards, and only the first tank starts open.
    // Part 7 is the last of the eight parts, so it stands for the far end of that array.
    for (int i = 0; i < PlayerTank::MAX_TANK; ++i) {
        EXPECT_EQ(a.m_bOpenTank[i], i == 0) << i;
        EXPECT_EQ(a.GetPlayer(i).GetID(), 1001 + i);
        EXPECT_EQ(a.GetPlayer(i).GetLevel(), 1);
        EXPECT_EQ(a.GetPlayer(i).GetPartsLevel(7), 1);
    }
    EXPECT_EQ(a.m_nMaxExp.front(), 500);
    EXPECT_EQ(a.m_nMaxExp.back(), 5493463);
    EXPECT_EQ(a.GetMaxExp(3), 3750);
    // Item ids use the same base of 1001, so slot 99 holds 1100.
    EXPECT_EQ(a.GetItemInventory().GetID(99), 1100);
    EXPECT_EQ(a.GetItemInventory().GetPrice(42), 1500);
    EXPECT_EQ(a.GetItemInventory().GetMaxCount(0), 99);
    // A null pointer is a possible result of this getter, so the test stops here before the lines
    // below dereference it.
    ASSERT_NE(a.GetItemMercenary(), nullptr);
    EXPECT_EQ(a.GetItemMercenary()->GetID(29), 1030);
    EXPECT_EQ(a.GetItemMercenary()->GetFuel(3), 100);
}

TEST(Account, CreateNewTakesLevelOneStatsFromTheCatalogue)
{
    const Account a = Account::CreateNew(SmallCatalogue(), SystemLanguage::Korean);
    EXPECT_EQ(a.m_eLanguageOption, SystemLanguage::Korean);
    const Player& p = a.GetPlayer(1);  // tier 3, hp 250, attack 7
    EXPECT_EQ(p.GetID(), 1002);
    EXPECT_EQ(p.GetLevel(), 3);
    // Health is the base value times the level: 250 * 3 = 750.
    EXPECT_EQ(p.GetHP(), 750);
    EXPECT_EQ(p.GetAttack(), 15);  // 21 * 0.75 = 15.75, truncated
    EXPECT_FLOAT_EQ(p.GetAccuracy(), 0.75f);
    EXPECT_FLOAT_EQ(p.GetFireSpeed(), 12.5f);
    EXPECT_FLOAT_EQ(p.GetMoveSpeed(), 3.25f);
    // Truncated like the attack above, so rounding to the nearest whole number would give 124 and
    // fail.
    EXPECT_EQ(a.GetPlayer(2).GetAttack(), 123);  // 165 * 0.75 = 123.75
    // Slots past the catalogue keep their bare records.
    EXPECT_EQ(a.GetPlayer(3), [] {
        Player q;
        q.SetID(1004);
        return q;
    }());
}

// SetPlayer loads the stats of a catalogue tank over an existing record. Pieces and part levels
// survive it, while experience goes back to 0, here from 40. The part level of 2 is the starting 1
// plus the single AddPartsLevel.
TEST(Account, SetPlayerKeepsPiecesAndPartLevels)
{
    const TankData tanks = SmallCatalogue();
    Player p;
    p.AddPiece(7);
    p.AddPartsLevel(0);
    p.SetExp(40);
    p.SetPlayer(tanks.GetTankStats(1003));
    EXPECT_EQ(p.GetPiece(), 7);
    EXPECT_EQ(p.GetPartsLevel(0), 2);
    EXPECT_EQ(p.GetExp(), 0);
    EXPECT_EQ(p.GetHP(), 2000);
}

// One row of the table below: start prepares a fresh account, change makes the single call under
// test, and read picks the balance that is compared with expected.
struct MoneyCase {
    const char* name;
    std::function<void(Account&)> start;
    std::function<void(Account&)> change;
    std::function<int32_t(const Account&)> read;
    int32_t expected;
};

TEST(Account, CurrenciesClampAsTheirRulesSay)
{
    auto gold = [](const Account& a) { return a.GetGold(); };
    auto cash = [](const Account& a) { return a.GetCash(); };
    auto free = [](const Account& a) { return a.GetFreeCash(); };
    // Gold stops at 1000000 and free cash at 120000, whether added or set, while cash is bounded
    // only by int32. The sums must not wrap: 10 plus the int32 maximum would turn negative in 32
    // bits, yet the result has to be the gold ceiling. Removing the int32 minimum from 3 cash is
    // really an addition, 3 + 2147483648, which ends at the int32 maximum. Stamina may pass its
    // own maximum of 5: 5 + 3 gives 8.
    const MoneyCase cases[] = {
        {"gold up to the ceiling", [](Account& a) { a.SetGold(999995); }, [](Account& a) { a.AddGold(10); }, gold,
         1000000},
        {"gold set above ceiling", [](Account&) {}, [](Account& a) { a.SetGold(5000000); }, gold, 1000000},
        {"gold removal floors at 0", [](Account& a) { a.SetGold(30); }, [](Account& a) { a.RemoveGold(100); }, gold, 0},
        {"gold add past int32", [](Account& a) { a.SetGold(10); }, [](Account& a) { a.AddGold(kMax); }, gold, 1000000},
        {"cash has no ceiling", [](Account& a) { a.SetCash(900000); }, [](Account& a) { a.AddCash(200000); }, cash,
         1100000},
        {"cash stops at int32", [](Account& a) { a.SetCash(kMax - 5); }, [](Account& a) { a.AddCash(200000); }, cash,
         kMax},
        {"cash removal floors at 0", [](Account& a) { a.SetCash(3); }, [](Account& a) { a.RemoveCash(kMax); }, cash, 0},
        {"cash removal of int32 min", [](Account& a) { a.SetCash(3); }, [](Account& a) { a.RemoveCash(kMin); }, cash,
         kMax},
        {"free cash ceiling", [](Account&) {}, [](Account& a) { a.AddFreeCash(200000); }, free, 120000},
        {"free cash set above ceiling", [](Account&) {}, [](Account& a) { a.SetFreeCash(130000); }, free, 120000},
        {"free cash removal", [](Account& a) { a.SetFreeCash(50); }, [](Account& a) { a.RemoveFreeCash(50); }, free, 0},
        {"stamina stops at int32", [](Account& a) { a.SetStamina(kMax); }, [](Account& a) { a.AddStamina(1); },
         [](const Account& a) { return a.GetStamina(); }, kMax},
        {"stamina floors at 0", [](Account&) {}, [](Account& a) { a.RemoveStamina(9); },
         [](const Account& a) { return a.GetStamina(); }, 0},
        {"stamina beyond max", [](Account&) {}, [](Account& a) { a.AddStamina(3); },
         [](const Account& a) { return a.GetStamina(); }, 8},
    };
    for (const MoneyCase& c : cases) {
        // A new account for every row, so no balance carries over into the next case.
        Account a;
        c.start(a);
        c.change(a);
        EXPECT_EQ(c.read(a), c.expected) << c.name;
    }
}

TEST(Account, AmountsAreStoredAsBase64OfTheDecimalText)
{
    Account a;
    a.SetGold(1500);
    EXPECT_EQ(a.m_strGold, Base64Encode("1500"));
    EXPECT_EQ(a.m_strGold, std::string("MTUwMA=="));
    // The setter lets a negative amount through unclamped, and it survives the round trip: the
    // text "-5" is stored as LTU=.
    a.SetCash(-5);
    EXPECT_EQ(a.m_strCash, std::string("LTU="));
    EXPECT_EQ(a.GetCash(), -5);
    a.SetHighScore(123456);
    EXPECT_EQ(a.m_strHighScore, Base64Encode("123456"));

    // One stored text with what decoding should make of it. A null text is a case of its own
    // beside an empty one.
    struct Stored {
        std::optional<std::string> text;
        bool ok;
        int32_t value;
    };
    // Null, empty and plain "0" all count as a valid zero. Otherwise the decoded text must be a
    // whole int32 and nothing more: 2147483647 passes and 2147483648 does not, nor do trailing
    // letters or a leading space. "MTUwMA=" is the text for 1500 with one padding character short.
    const Stored cases[] = {
        {std::string(), true, 0},
        {std::string("0"), true, 0},
        {std::nullopt, true, 0},
        {Base64Encode("2147483647"), true, kMax},
        {Base64Encode("-2147483648"), true, kMin},
        {Base64Encode("2147483648"), false, 0},  // past int32
        {Base64Encode("12a"), false, 0},
        {Base64Encode(" 12"), false, 0},
        {Base64Encode(""), true, 0},
        {std::string("MTUwMA="), false, 0},
        {std::string("not base64!"), false, 0},
    };
    for (const Stored& c : cases) {
        // Starts at -1 so that a failed decode has to write 0 itself; a function that left the
        // output alone on failure would be noticed.
        int32_t v = -1;
        EXPECT_EQ(Account::TryDecodeAmount(c.text, v), c.ok) << c.text.value_or("(null)");
        EXPECT_EQ(v, c.value) << c.text.value_or("(null)");
    }
    // The getter has no way to report a failure, so text that cannot be decoded simply reads as 0.
    a.m_strGold = "garbage";
    EXPECT_EQ(a.GetGold(), 0);
}

TEST(Account, LocationIsBase64AndReadsZeroWhenEmpty)
{
    Account a;
    EXPECT_EQ(a.GetLocation(), "0");
    a.SetLocation("kr");
    EXPECT_EQ(a.m_strLoc, std::string("a3I="));
    EXPECT_EQ(a.GetLocation(), "kr");
    EXPECT_EQ(a.GetstrLoc(), "kr");
    // Null, the plain "0" and malformed text all end in "0", so a reader of the location gets a
    // usable string in each case.
    a.m_strLoc = std::nullopt;
    EXPECT_EQ(a.GetLocation(), "0");
    EXPECT_EQ(Account::Base64Decoding("0"), "0");
    EXPECT_EQ(Account::Base64Decoding("%%%%"), "0");
}

TEST(Account, GetPlayerFollowsTheSelectedSlot)
{
    Account a;
    // Addresses are compared, not values, to show that the call without an index hands out the
    // selected slot's own record and not a copy.
    EXPECT_EQ(&a.GetPlayer(), &a.GetPlayer(0));
    a.m_nSelectTankSlot = 17;
    EXPECT_EQ(&a.GetPlayer(), &a.GetPlayer(17));
    EXPECT_EQ(a.GetPlayer().GetID(), 1018);
    a.m_nSelectTankSlot = 30;  // out of range: the first slot, not a stray read
    EXPECT_EQ(&a.GetPlayer(), &a.GetPlayer(0));
    // An explicit index gets the same fallback as a stored selection: below the range it also
    // lands on slot 0.
    EXPECT_EQ(&a.GetPlayer(-1), &a.GetPlayer(0));
}

TEST(Account, InitItemMercenaryDataRepairsAMissingInventory)
{
    Account a;
    a.m_ItemMercenary = std::nullopt;
    // A non-zero value, so that the reset to 0 at the end shows that the repair clears this field
    // along with building a default inventory.
    a.m_nEmployBoxView = 4;
    EXPECT_EQ(a.GetItemMercenary(), nullptr);
    a.InitItemMercenaryData();
    ASSERT_NE(a.GetItemMercenary(), nullptr);
    EXPECT_EQ(*a.GetItemMercenary(), ItemMercenary());
    EXPECT_EQ(a.m_nEmployBoxView, 0);
}

TEST(Player, RefusalsAndCaps)
{
    Player p;
    // Parts start at level 1, so eight raises reach 9, the ninth reaches the cap of 10, and the
    // tenth is refused.
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(p.AddPartsLevel(0));
    EXPECT_EQ(p.GetPartsLevel(0), 9);
    EXPECT_TRUE(p.AddPartsLevel(0));
    EXPECT_EQ(p.GetPartsLevel(0), 10);
    EXPECT_FALSE(p.AddPartsLevel(0));
    EXPECT_EQ(p.GetPartsLevel(0), 10);
    p.InitPartsLevel(0);
    EXPECT_EQ(p.GetPartsLevel(0), 1);
    EXPECT_FALSE(p.AddPartsLevel(8));  // out of range: refused, nothing else touched
    // Reading a part out of range gives 0, a level that no real part shows here, since they start
    // at 1.
    EXPECT_EQ(p.GetPartsLevel(8), 0);
    EXPECT_EQ(p.m_nPartsLevel, (std::array<int32_t, 8>{1, 1, 1, 1, 1, 1, 1, 1}));

    p.SetLevel(4);
    p.SetLevelUp();
    EXPECT_EQ(p.GetLevel(), 5);
    // Level 5 is the cap. A further call is silently ignored, unlike AddPartsLevel, which reports
    // its refusal.
    p.SetLevelUp();
    EXPECT_EQ(p.GetLevel(), 5);

    p.AddPiece(7);
    // Asking for 8 of 7 pieces takes none at all; the count is not lowered to 0.
    EXPECT_FALSE(p.RemovePiece(8));
    EXPECT_EQ(p.GetPiece(), 7);
    EXPECT_TRUE(p.RemovePiece(7));
    EXPECT_EQ(p.GetPiece(), 0);
    p.AddPiece(kMax);
    // The second addition would overflow int32, so the count has to stay at the maximum.
    p.AddPiece(kMax);
    EXPECT_EQ(p.GetPiece(), kMax);
}

TEST(ItemInventory, CountsCapAtTheItemMaximum)
{
    ItemInventory inv;
    inv.SetCount(5, 97);
    // 97 + 5 would be 102, which is cut to the item's maximum of 99. Adding the int32 maximum on
    // top must not wrap to a negative count.
    inv.AddCount(5, 5);
    EXPECT_EQ(inv.GetCount(5), 99);
    inv.AddCount(5, kMax);
    EXPECT_EQ(inv.GetCount(5), 99);
    EXPECT_FALSE(inv.RemoveCount(6));
    EXPECT_EQ(inv.GetCount(6), 0);
    inv.SetCount(6, 2);
    EXPECT_TRUE(inv.RemoveCount(6));
    EXPECT_EQ(inv.GetCount(6), 1);
    inv.SetEquiped(6, true);
    EXPECT_TRUE(inv.IsEquiped(6));
    inv.SetCount(100, 3);  // out of range: ignored
    EXPECT_EQ(inv.GetCount(100), 0);
    // Compares the whole inventory with one built from the expected changes only, so a write for
    // slot 100 that strayed into another slot would show.
    EXPECT_EQ(inv, [] {
        ItemInventory i;
        i.SetCount(5, 99);
        i.SetCount(6, 1);
        i.SetEquiped(6, true);
        return i;
    }());
}

TEST(ItemMercenary, CountsFuelAndLookup)
{
    ItemMercenary m;
    m.SetCount(2, 95);
    m.AddCount(2, 10);
    EXPECT_EQ(m.GetCount(2), 99);
    EXPECT_FALSE(m.RemoveCount(3));

    m.SetFuel(4, 19);
    // One unit short is enough for a refusal, and the 19 units stay. With exactly 20 the removal
    // succeeds and leaves 0.
    EXPECT_FALSE(m.RemoveFuel(4, 20));
    EXPECT_EQ(m.GetFuel(4), 19);
    EXPECT_EQ(m.SetFuel(4, 20), 20);
    EXPECT_TRUE(m.RemoveFuel(4, 20));
    EXPECT_EQ(m.GetFuel(4), 0);
    m.SetFuel(5, 30);
    EXPECT_FALSE(m.RemoveFuel(5, 50));  // would go below empty
    EXPECT_EQ(m.GetFuel(5), 30);
    // 30 + 90 would be 120, and the tank holds 100.
    m.AddFuel(5, 90);
    EXPECT_EQ(m.GetFuel(5), 100);

    EXPECT_EQ(m.GetIndex(1001), 0);
    EXPECT_EQ(m.GetIndex(1005), 4);
    // An unknown id gives 0, the same answer as for the first mercenary, so the result alone does
    // not tell whether the id exists.
    EXPECT_EQ(m.GetIndex(4242), 0);
}

TEST(Base64, MatchesTheStandardAndRefusesMalformedText)
{
    // Input lengths of one, two and three bytes past a multiple of three cover both paddings and
    // none. The last pair uses bytes above 127 and yields the slash of the alphabet, which would
    // go wrong if chars were sign-extended.
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"\xff\xfe", "//4="},
    };
    for (auto [plain, encoded] : vectors) {
        EXPECT_EQ(Base64Encode(plain), encoded);
        std::string back;
        EXPECT_TRUE(Base64Decode(encoded, back)) << encoded;
        EXPECT_EQ(back, plain);
    }
    // Decoding is strict: wrong length, padding at the start or in the middle, foreign characters
    // and spaces are all refused. "Zh==" looks valid, but the bits of its second character that
    // belong to no byte are not zero; the proper text for "f" is "Zg==".
    for (const char* bad : {"Zg=", "Zg==Zg==", "Zh==", "Z===", "Zm9v!", "Zm 9v", "=Zm9"}) {
        std::string out;
        EXPECT_FALSE(Base64Decode(bad, out)) << bad;
    }
}
