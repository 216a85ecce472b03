/*
 * Exercises the tank table loaded from XML: what TankData::Load accepts, how it words a refusal,
 * and what the lookups answer afterwards. The fixed ONE_TANK text is edited with Replace for
 * errors that must name an exact line, while TankElement and Catalogue generate as many rows as a
 * test needs. LoadOk turns such a text into a loaded table for the tests that expect success. The
 * refusal tests call Load themselves and check that the error starts with "tank_data.xml:<line>:
 * ".
 */
#include "core/TankData.h"

#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <string>

namespace {

constexpr const char* FILE_NAME = "tank_data.xml";

// Line numbers below count from this layout: the <tank> start tag is line 3, <comment> line 4 ... </tank> 15.
const std::string ONE_TANK = R"(<?xml version="1.0" encoding="utf-8"?>
<tanks>
  <tank id="1001" name="Sproutling" type="1" pic="ui_tank_sproutling" model="Sproutling" bill="0">
    <comment>A sturdy training tank.</comment>
    <comment_kr>튼튼한 훈련용 전차.</comment_kr>
    <piece>10</piece>
    <gold>500</gold>
    <cash>0</cash>
    <level>1</level>
    <hp>150</hp>
    <attack>100</attack>
    <accuracy>62.5</accuracy>
    <firespeed>20</firespeed>
    <movespeed>35.25</movespeed>
  </tank>
</tanks>
)";

// One <tank> element of exactly 13 lines, which the line arithmetic of the other tests depends on.
// The piece count is derived from the id, so 1003 gives 3 and a lookup that lands on the wrong row
// shows. Without `attributes` there is no type, pic, model or bill. The name goes in unescaped, so
// it must hold no XML special characters.
std::string TankElement(int id, const std::string& name, const std::string& attributes = "")
{
    return "<tank id=\"" + std::to_string(id) + "\" name=\"" + name + "\"" + attributes + ">\n" + "<comment>en " +
           name + "</comment>\n<comment_kr>kr " + name + "</comment_kr>\n" + "<piece>" + std::to_string(id - 1000) +
           "</piece>\n<gold>100</gold>\n<cash>10</cash>\n" +
           "<level>2</level>\n<hp>200</hp>\n<attack>90</attack>\n<accuracy>60</accuracy>\n" +
           "<firespeed>15</firespeed>\n<movespeed>30</movespeed>\n</tank>\n";
}

std::string Catalogue(int count, int firstId = 1001)
{
    std::string xml = "<tanks>\n";
    for (int i = 0; i < count; ++i)
        xml += TankElement(firstId + i, "T" + std::to_string(i));
    return xml + "</tanks>\n";
}

// Changes the first occurrence only. A `from` that is not found fails the test but hands the text
// back unchanged, so a fixture edited out of step with its cases is noticed here and not taken for
// a loader fault.
std::string Replace(std::string text, const std::string& from, const std::string& to)
{
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

// EXPECT and not ASSERT, because a fatal gtest assertion can only stand in a function returning
// void. After a failed load the caller therefore goes on with whatever the table holds.
TankData LoadOk(const std::string& xml)
{
    TankData data;
    std::string error;
    EXPECT_TRUE(data.Load(xml, FILE_NAME, error)) << error;
    return data;
}

}  // namespace

TEST(TankDataLoad, ReadsEveryFieldOfARowWithItsChildrenInOrder)
{
    const TankData data = LoadOk(ONE_TANK);
    // The designated initializers must follow the declaration order of TankStats. 62.5 and 35.25
    // are exact in binary, so comparing the floats with == is sound.
    const TankStats expected{.nID = 1001,
                             .strName = "Sproutling",
                             .nType = 1,
                             .strPicture = "ui_tank_sproutling",
                             .strModel = "Sproutling",
                             .nBill = 0,
                             .strComment = "A sturdy training tank.",
                             .strComment_kr = "튼튼한 훈련용 전차.",
                             .nPiece = 10,
                             .nGold = 500,
                             .nCash = 0,
                             .nLevel = 1,
                             .nHP = 150,
                             .nAttack = 100,
                             .fAccuracy = 62.5f,
                             .fFireSpeed = 20.0f,
                             .fMoveSpeed = 35.25f};
    ASSERT_EQ(data.GetTankCount(), 1);
    EXPECT_EQ(data.GetTankStats(1001), expected);
}

TEST(TankDataLoad, MissingAttributesReadAsZeroOrNull)
{
    // Takes out two neighbouring attributes, one integer and one text: the integer reads as 0 and
    // the text as nullopt, while the name before them is still read.
    const TankData data = LoadOk(Replace(ONE_TANK, R"( type="1" pic="ui_tank_sproutling")", ""));
    EXPECT_EQ(data.GetType(1001), 0);
    EXPECT_EQ(data.GetPicture(1001), std::nullopt);
    EXPECT_EQ(data.GetName(1001), "Sproutling");
}

TEST(TankDataLoad, RowsAreFoundAnywhereAndXmlCommentsAreIgnored)
{
    // The two rows sit in different groups, yet their ids must still run on in document order:
    // 1001, then 1002.
    const std::string xml = "<root><!-- light tanks --><group>\n" + TankElement(1001, "A") +
                            "</group><group><!-- note -->" + TankElement(1002, "B") + "</group></root>";
    const TankData data = LoadOk(xml);
    ASSERT_EQ(data.GetTankCount(), 2);
    EXPECT_EQ(data.GetID("B"), 1002);
}

TEST(TankDataLoad, RefusesABrokenRowNamingFileLineAndElement)
{
    // `from` is replaced by `to` in ONE_TANK; `line` is where the error must point after that
    // edit, and `element` and `reason` are pieces the message must contain.
    struct Case {
        const char* what;
        std::string from, to;
        int line;
        const char* element;
        const char* reason;
    };
    const Case cases[] = {
        {"last child missing", "    <movespeed>35.25</movespeed>\n", "", 13, "<tank id=\"1001\">",
         "missing <movespeed> after <firespeed>"},
        {"child left out", "    <cash>0</cash>\n", "", 8, "<level> in <tank id=\"1001\">", "expected <cash>"},
        {"children swapped", "<piece>10</piece>\n    <gold>500</gold>", "<gold>500</gold>\n    <piece>10</piece>", 6,
         "<gold> in <tank id=\"1001\">", "expected <piece>"},
        {"child misnamed", "<hp>150</hp>", "<health>150</health>", 10, "<health>", "expected <hp>"},
        {"child after the last", "</movespeed>\n", "</movespeed>\n    <speed>1</speed>\n", 15, "<speed>",
         "unexpected after <movespeed>"},
        {"self-closing child", "<cash>0</cash>", "<cash/>", 8, "<cash>", "without an end tag"},
        {"element inside a child", "training tank", "training <b>tank</b>", 4, "<comment>", "holds element <b>"},
        {"text between children", "</comment>\n", "</comment>\n    oops\n", 5, "text in <tank",
         "expected <comment_kr>"},
        {"integer not decimal", "<piece>10</piece>", "<piece>ten</piece>", 6, "<piece>", "not a decimal integer"},
        {"decimal comma", "<accuracy>62.5</accuracy>", "<accuracy>62,5</accuracy>", 12, "<accuracy>",
         "not a decimal number"},
        {"number not finite", "<movespeed>35.25</movespeed>", "<movespeed>inf</movespeed>", 14, "<movespeed>",
         "not a decimal number"},
        {"integer attribute not decimal", R"(type="1")", R"(type="heavy")", 3, "<tank id=\"1001\">",
         "attribute type=\"heavy\""},
        {"integer out of range", "<gold>500</gold>", "<gold>99999999999</gold>", 7, "<gold>", "not a decimal integer"},
    };
    for (const Case& c : cases) {
        // A fresh table for each case, so that the count of 0 below shows the refused row was not
        // kept.
        TankData data;
        std::string error;
        EXPECT_FALSE(data.Load(Replace(ONE_TANK, c.from, c.to), FILE_NAME, error)) << c.what;
        const std::string where = std::string(FILE_NAME) + ":" + std::to_string(c.line) + ": ";
        // rfind with start position 0 can match only at the very beginning, which makes it a
        // prefix test.
        EXPECT_EQ(error.rfind(where, 0), 0u) << c.what << ": " << error;
        EXPECT_NE(error.find(c.element), std::string::npos) << c.what << ": " << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
        EXPECT_EQ(data.GetTankCount(), 0) << c.what;
    }
}

TEST(TankDataLoad, RefusesAMissingOrMalformedDocument)
{
    const struct {
        const char* what;
        std::string xml;
        int line;
    } cases[] = {
        {"empty", "", 1},
        {"not XML", "tank 1001 Sproutling", 1},
        {"unclosed child", Replace(ONE_TANK, "<cash>0</cash>", "<cash>0"), 15},
        {"unclosed root", "<tanks>\n" + TankElement(1001, "A"), 14},
    };
    for (const auto& c : cases) {
        TankData data;
        std::string error;
        EXPECT_FALSE(data.Load(c.xml, FILE_NAME, error)) << c.what;
        EXPECT_EQ(error.rfind(std::string(FILE_NAME) + ":" + std::to_string(c.line) + ": ", 0), 0u)
            << c.what << ": " << error;
        EXPECT_NE(error.find("malformed XML"), std::string::npos) << c.what << ": " << error;
    }
}

TEST(TankDataLoad, LineNumbersSurviveAByteOrderMarkAndWindowsLineEnds)
{
    std::string xml = "\xEF\xBB\xBF" + Replace(ONE_TANK, "<piece>10</piece>", "<piece>x</piece>");
    // The search resumes at at + 2, past the inserted "\r\n". Resuming at at + 1 would find the
    // same '\n' again and never end.
    for (size_t at = xml.find('\n'); at != std::string::npos; at = xml.find('\n', at + 2))
        xml.replace(at, 1, "\r\n");
    TankData data;
    std::string error;
    ASSERT_FALSE(data.Load(xml, FILE_NAME, error));
    EXPECT_EQ(error.rfind("tank_data.xml:6: <piece>", 0), 0u) << error;
}

TEST(TankDataLoad, HoldsAtMostThirtyTanksWithIdsInSlotOrder)
{
    // 30 is the limit itself and must load; 31 is the first count refused.
    EXPECT_EQ(LoadOk(Catalogue(30)).GetTankCount(), 30);

    // The id must equal 1001 + slot. With the ids swapped, the first row already fails, having
    // 1002 in slot 0. A missing id reads as 0 like other absent integers and is refused by the
    // same rule.
    const struct {
        const char* what;
        std::string xml;
        const char* reason;
    } cases[] = {
        {"31 tanks", Catalogue(31), "more than 30 tanks"},
        {"first id not 1001", Catalogue(2, 1000), "id 1000 where 1001 was expected"},
        {"id skipped", "<tanks>" + TankElement(1001, "A") + TankElement(1003, "C") + "</tanks>",
         "id 1003 where 1002 was expected"},
        {"ids swapped", "<tanks>" + TankElement(1002, "B") + TankElement(1001, "A") + "</tanks>",
         "id 1002 where 1001 was expected"},
        {"id missing", Replace(ONE_TANK, R"(id="1001" )", ""), "id 0 where 1001 was expected"},
    };
    for (const auto& c : cases) {
        TankData data;
        std::string error;
        EXPECT_FALSE(data.Load(c.xml, FILE_NAME, error)) << c.what;
        EXPECT_EQ(error.rfind("tank_data.xml:", 0), 0u) << c.what << ": " << error;
        EXPECT_NE(error.find("<tank"), std::string::npos) << c.what << ": " << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }

    // The 31st <tank> starts on line 1 + 30 * 13 + 1.
    TankData data;
    std::string error;
    ASSERT_FALSE(data.Load(Catalogue(31), FILE_NAME, error));
    EXPECT_EQ(error.rfind("tank_data.xml:392: ", 0), 0u) << error;
}

TEST(TankDataLoad, AFailedLoadKeepsTheRowsAlreadyHeld)
{
    // The refusal comes only at the 31st tank, after 30 good rows have been read. The count must
    // still be 3, so rows may not reach the table before the whole text has passed.
    TankData data = LoadOk(Catalogue(3));
    std::string error;
    EXPECT_FALSE(data.Load(Catalogue(31), FILE_NAME, error));
    EXPECT_EQ(data.GetTankCount(), 3);
}

namespace {
// Decimal comma, as on a German or French phone.
struct CommaDecimal : std::numpunct<char> {
    // A number read through a stream with this facet would stop at the point, turning "62.5" into
    // 62.
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
};
}  // namespace

TEST(TankDataLoad, ReadsDecimalPointsUnderALocaleWithADecimalComma)
{
    // The locale takes ownership of the facet, so nothing deletes it here. A locale built this way
    // has no name and cannot be relied on to change the C locale, which is why setlocale is called
    // separately below.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    // Copied into a string because a later setlocale call may overwrite the buffer it returned.
    const std::string previousC = std::setlocale(LC_ALL, nullptr);
    // Stops at the first locale installed on the machine. If none is, the C locale stays as it was
    // and only the C++ side of the test has a decimal comma.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "ru_RU.UTF-8"})
        if (std::setlocale(LC_ALL, name))
            break;

    TankData data;
    std::string error;
    // Kept in a variable so that both locales are restored before anything is asserted; a failing
    // ASSERT returns at once and would leave the comma to later tests.
    const bool ok = data.Load(ONE_TANK, FILE_NAME, error);

    std::setlocale(LC_ALL, previousC.c_str());
    std::locale::global(previous);
    ASSERT_TRUE(ok) << error;
    EXPECT_EQ(data.GetAccuracy(1001), 62.5f);
    EXPECT_EQ(data.GetMoveSpeed(1001), 35.25f);
}

TEST(TankDataLookup, FindsTheFirstMatchingRow)
{
    // Two rows share the name "B", and only the second has a picture, so the lookups by name and
    // by id can be told apart.
    const TankData data = LoadOk("<tanks>" + TankElement(1001, "A") + TankElement(1002, "B") +
                                 TankElement(1003, "B", " pic=\"ui_b2\"") + "</tanks>");
    EXPECT_EQ(data.GetIndex(1003), 2);
    // GetID is overloaded: a number is a slot counted from 0, a string is a name.
    EXPECT_EQ(data.GetID(1), 1002);
    EXPECT_EQ(data.GetID("B"), 1002);
    EXPECT_EQ(data.GetPiece(1003), 3);
    EXPECT_EQ(data.GetPicture(1003), "ui_b2");
    EXPECT_EQ(data.GetComment(1002, SystemLanguage::Korean), "kr B");
    EXPECT_EQ(data.GetComment(1002, SystemLanguage::English), "en B");
    // A language code other than Korean falls back to the English comment.
    EXPECT_EQ(data.GetComment(1002, static_cast<SystemLanguage>(41)), "en B");
}

TEST(TankDataLookup, AnIdentifierNotInTheTableGetsTheFixedAnswers)
{
    const TankData data = LoadOk("<tanks>" + TankElement(1001, "A") + TankElement(1002, "B") + "</tanks>");
    constexpr int32_t unknown = 1005;

    // 0 is also the index of tank 1001, so this answer alone does not say that the id is missing.
    // A 0 from GetID does, because loaded ids start at 1001.
    EXPECT_EQ(data.GetIndex(unknown), 0);
    EXPECT_EQ(data.GetID("C"), 0);
    EXPECT_EQ(data.GetID(""), 0);
    // Names are matched with their case: the table holds "A".
    EXPECT_EQ(data.GetID("a"), 0);
    // With two rows, slot 2 is the first past the end.
    EXPECT_EQ(data.GetID(2), 0);
    EXPECT_EQ(data.GetID(-1), 0);

    using Text = std::optional<std::string> (TankData::*)(int32_t) const;
    // GetComment also has an overload taking a language. The cast picks the one-argument form,
    // without which the type of the list could not be deduced.
    for (Text get : {&TankData::GetName, &TankData::GetPicture, &TankData::GetModel,
                     static_cast<Text>(&TankData::GetComment), &TankData::GetComment_kr})
        EXPECT_EQ((data.*get)(unknown), std::nullopt);

    using Int = int32_t (TankData::*)(int32_t) const;
    for (Int get : {&TankData::GetType, &TankData::GetBill, &TankData::GetPiece, &TankData::GetGold, &TankData::GetCash,
                    &TankData::GetLevel, &TankData::GetHP, &TankData::GetAttack})
        EXPECT_EQ((data.*get)(unknown), 0);

    using Float = float (TankData::*)(int32_t) const;
    for (Float get : {&TankData::GetAccuracy, &TankData::GetFireSpeed, &TankData::GetMoveSpeed})
        EXPECT_EQ((data.*get)(unknown), 0.0f);

    // The last row, identifier included.
    EXPECT_EQ(data.GetTankStats(unknown), data.GetTankStats(1002));
    // Asked for 1005, the caller gets tank 1002, so nID has to be compared with the id wanted
    // before the row is relied on.
    EXPECT_EQ(data.GetTankStats(unknown).nID, 1002);
}

TEST(TankDataLookup, AnEmptyTableGivesAnAllZeroRow)
{
    const TankData data;
    EXPECT_EQ(data.GetTankCount(), 0);
    // There is no last row to fall back on here, so the answer is a default TankStats with null
    // texts.
    EXPECT_EQ(data.GetTankStats(1001), TankStats());
    EXPECT_EQ(data.GetTankStats(1001).strName, std::nullopt);
    EXPECT_EQ(data.GetIndex(1001), 0);
    EXPECT_EQ(data.GetID(0), 0);
}
