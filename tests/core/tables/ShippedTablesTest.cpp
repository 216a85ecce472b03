// The catalogue and text table that ship in resources/, held to what the game's screens and rules
// rely on.
#include "core/Constants.h"
#include "core/TankData.h"
#include "core/TextData.h"
#include "platform/engine/Resources.h"
#include "tests/core/tables/TextIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Works for a table type that has a Load taking text, file name and error. Failures are recorded
// without stopping, so the caller goes on with whatever the table holds.
template <class Table>
Table LoadShipped(const char* fileName)
{
    Table table;
    const auto text = mg::ReadTextFile(std::string(MG_SOURCE_DIR) + "/resources/" + fileName);
    EXPECT_TRUE(text.has_value()) << fileName;
    std::string error;
    EXPECT_TRUE(table.Load(text.value_or(""), fileName, error)) << error;
    return table;
}

// Code points of a UTF-8 text; false when the bytes are not UTF-8.
bool DecodeUtf8(const std::string& s, std::vector<char32_t>& out)
{
    // The loop header has no increment because a character may take up to four bytes; the index
    // moves by that length at the end.
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The leading bits give the length: 110 means two bytes, 1110 three, 11110 four. A stray
        // continuation byte matches none of them, gets 0 and is refused, as is a character cut off
        // by the end of the text.
        const int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > s.size())
            return false;
        // The mask keeps the payload bits of the first byte, and each continuation byte adds six
        // more. For ED 95 9C the steps are D, then 355, then D55C in hex, a Hangul syllable.
        char32_t cp = len == 1 ? b : b & (0x7F >> len);
        for (int k = 1; k < len; ++k) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            if ((c >> 6) != 2)
                return false;
            cp = (cp << 6) | (c & 0x3F);
        }
        out.push_back(cp);
        i += len;
    }
    return true;
}

// Looks for at least one precomposed syllable, U+AC00 to U+D7A3; separate letters outside that
// block do not count. Malformed UTF-8 also gives false.
bool HasHangul(const std::string& s)
{
    std::vector<char32_t> cps;
    return DecodeUtf8(s, cps) &&
           std::any_of(cps.begin(), cps.end(), [](char32_t c) { return c >= 0xAC00 && c <= 0xD7A3; });
}

bool IsUtf8(const std::string& s)
{
    std::vector<char32_t> cps;
    return DecodeUtf8(s, cps);
}

// A stat after the parts rule: base times the tier's rate for each level above 1, in float.
float Upgraded(float base, float rate, int level)
{
    // Level 1 leaves the base as it is and level 10 multiplies nine times. With a rate of 1.5, a
    // base of 100 at level 3 becomes 225.
    for (int i = 1; i < level; ++i)
        base *= rate;
    return base;
}

// The four rate tables are indexed by tier minus 1, so their entries must stay in tier order.
constexpr float CANNON_RATE[] = {PartsUpRule::CANNON_TIER1, PartsUpRule::CANNON_TIER2, PartsUpRule::CANNON_TIER3,
                                 PartsUpRule::CANNON_TIER4, PartsUpRule::CANNON_TIER5};
constexpr float TURRET_RATE[] = {PartsUpRule::TURRET_TIER1, PartsUpRule::TURRET_TIER2, PartsUpRule::TURRET_TIER3,
                                 PartsUpRule::TURRET_TIER4, PartsUpRule::TURRET_TIER5};
constexpr float ARMOR_RATE[] = {PartsUpRule::ARMOR_TIER1, PartsUpRule::ARMOR_TIER2, PartsUpRule::ARMOR_TIER3,
                                PartsUpRule::ARMOR_TIER4, PartsUpRule::ARMOR_TIER5};
constexpr float ENGINE_RATE[] = {PartsUpRule::ENGINE_TIER1, PartsUpRule::ENGINE_TIER2, PartsUpRule::ENGINE_TIER3,
                                 PartsUpRule::ENGINE_TIER4, PartsUpRule::ENGINE_TIER5};

}  // namespace

TEST(ShippedCatalogue, FillsEverySlotInOrder)
{
    const auto data = LoadShipped<TankData>("tank_data.xml");
    ASSERT_EQ(data.GetTankCount(), PlayerTank::MAX_TANK);
    // Ids follow the position without gaps: index 0 holds 1001, index 1 holds 1002.
    for (int32_t i = 0; i < data.GetTankCount(); ++i)
        EXPECT_EQ(data.GetID(i), 1001 + i);
}

TEST(ShippedCatalogue, NamesFindTheirTankFromListsAndTemplates)
{
    const auto data = LoadShipped<TankData>("tank_data.xml");
    std::set<std::string> names, pictures;
    for (const TankStats& st : data.GetList()) {
        const std::string name = st.strName.value_or("");
        SCOPED_TRACE(name);
        // Lists find a tank by its name; battle templates are cut at their first "_" to find it.
        ASSERT_FALSE(name.empty());
        EXPECT_TRUE(
            std::all_of(name.begin(), name.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); }));
        // Inserting into the set reports false when the name is already there, which makes the set
        // a duplicate check.
        EXPECT_TRUE(names.insert(name).second) << "duplicate name";
        EXPECT_EQ(data.GetID(name), st.nID);
        const std::string model = st.strModel.value_or("");
        // Without an underscore the search gives npos and the whole model name is compared, so a
        // bare tank name passes too.
        EXPECT_EQ(model.substr(0, model.find('_')), name) << "model " << model;
        EXPECT_FALSE(st.strPicture.value_or("").empty());
        EXPECT_TRUE(pictures.insert(st.strPicture.value_or("")).second) << "duplicate picture";
    }
}

TEST(ShippedCatalogue, PricesPiecesAndTiersSuitTheGarage)
{
    const auto data = LoadShipped<TankData>("tank_data.xml");
    std::set<int32_t> bills, tiers, types;
    for (const TankStats& st : data.GetList()) {
        SCOPED_TRACE(st.nID);
        EXPECT_TRUE(st.nBill == 0 || st.nBill == 1);
        // The bill value picks the currency, 1 for cash and 0 for gold, and a positive price is
        // required in that one alone.
        EXPECT_GT(st.nBill == 1 ? st.nCash : st.nGold, 0) << "a tank for sale has a price in its currency";
        EXPECT_LE(st.nGold, Contents::MAX_GOLD) << "more gold than an account can hold";
        EXPECT_GE(st.nPiece, 1);
        EXPECT_TRUE(st.nLevel >= 1 && st.nLevel <= 5);
        EXPECT_TRUE(st.nType >= 0 && st.nType <= 2) << "the machine gun divides its damage by the type";
        bills.insert(st.nBill);
        tiers.insert(st.nLevel);
        types.insert(st.nType);
    }
    // The checks in the loop only limit the ranges. The sets show that both currencies, all five
    // tiers and all three types really occur among the tanks.
    EXPECT_EQ(bills, (std::set<int32_t>{0, 1}));
    EXPECT_EQ(tiers, (std::set<int32_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(types, (std::set<int32_t>{0, 1, 2}));
}

TEST(ShippedCatalogue, StatsStayInsideTheStatBarsAtEveryTierAndPartLevel)
{
    const auto data = LoadShipped<TankData>("tank_data.xml");
    for (const TankStats& st : data.GetList()) {
        SCOPED_TRACE(st.nID);
        EXPECT_GT(st.nHP, 0);
        EXPECT_GT(st.nAttack, 0);
        EXPECT_GT(st.fAccuracy, 0.0f);
        // The cannon reloads in 60 / fire speed seconds.
        EXPECT_GT(st.fFireSpeed, 0.0f);
        EXPECT_LE(st.fFireSpeed, 100.0f);
        EXPECT_GT(st.fMoveSpeed, 0.0f);
        // A tank is tried at all five tiers, whatever its own level, and with parts at level 10,
        // the highest used here.
        for (int tier = 1; tier <= 5; ++tier) {
            const size_t t = static_cast<size_t>(tier - 1);
            // Attack is scaled by tier and by 0.75 before the upgrades: a base of 50 at tier 2
            // starts from 75 and is then raised nine times by that tier's cannon rate.
            const float attack = Upgraded(static_cast<float>(tier * st.nAttack) * 0.75f, CANNON_RATE[t], 10);
            const float hp = Upgraded(static_cast<float>(tier * st.nHP), ARMOR_RATE[t], 10);
            EXPECT_LE(attack, 800.0f) << "tier " << tier;
            EXPECT_LE(hp, 1000.0f) << "tier " << tier;
            // Accuracy is a percentage of full damage and of hits.
            EXPECT_LE(Upgraded(st.fAccuracy, TURRET_RATE[t], 10), 100.0f) << "tier " << tier;
            EXPECT_LE(Upgraded(st.fMoveSpeed, ENGINE_RATE[t], 10), 100.0f) << "tier " << tier;
        }
    }
}

TEST(ShippedCatalogue, DescribesEveryTankInBothLanguages)
{
    const auto data = LoadShipped<TankData>("tank_data.xml");
    for (const TankStats& st : data.GetList()) {
        SCOPED_TRACE(st.nID);
        // A missing comment is read as an empty text, so it fails the checks below instead of
        // being dereferenced.
        const std::string en = st.strComment.value_or(""), kr = st.strComment_kr.value_or("");
        EXPECT_FALSE(en.empty());
        EXPECT_FALSE(HasHangul(en));
        EXPECT_TRUE(HasHangul(kr)) << kr;
    }
}

TEST(ShippedTexts, HoldEveryShownIdInBothLanguages)
{
    const auto data = LoadShipped<TextData>("text_data.xml");
    for (const TextIdRange& range : SHOWN_TEXT_IDS) {
        // Both ends of a range belong to it.
        for (int32_t id = range.nFirst; id <= range.nLast; ++id) {
            SCOPED_TRACE(std::to_string(id) + " (" + range.strWhere + ")");
            const auto en = data.GetComment(id);
            const auto kr = data.GetComment_kr(id);
            // Has to stop the test on a missing row, because the lines below dereference both
            // values.
            ASSERT_TRUE(en.has_value() && kr.has_value()) << "no row";
            EXPECT_FALSE(en->empty());
            EXPECT_FALSE(kr->empty());
            EXPECT_FALSE(HasHangul(*en)) << *en;
            EXPECT_TRUE(HasHangul(*kr)) << *kr;
        }
    }
}

// The reverse of the previous test: there each shown id needs a row, here each row needs a shown
// id.
TEST(ShippedTexts, HoldNoStrayOrDuplicateRows)
{
    const auto data = LoadShipped<TextData>("text_data.xml");
    std::map<int32_t, int> seen;
    for (const TextLayers& text : data.GetList()) {
        SCOPED_TRACE(text.nID);
        // The counter starts at 0 for a new id, so the first row gives 1 and a repeated one gives
        // 2 or more.
        EXPECT_EQ(++seen[text.nID], 1) << "duplicate id: only the first row is ever shown";
        EXPECT_TRUE(std::any_of(std::begin(SHOWN_TEXT_IDS), std::end(SHOWN_TEXT_IDS), [&](const TextIdRange& r) {
            return text.nID >= r.nFirst && text.nID <= r.nLast;
        })) << "no screen shows this id";
        EXPECT_TRUE(IsUtf8(text.strComment.value_or("")) && IsUtf8(text.strComment_kr.value_or("")));
    }
}
