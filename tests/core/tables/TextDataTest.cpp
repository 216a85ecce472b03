/*
 * Exercises the text table loaded from XML, with an English and a Korean column for each id. Most
 * tests load the shared TEXTS document through LoadOk and query the result by id or by language
 * code. The refusal test edits a copy of that document and checks the line and reason in the
 * error.
 */
#include "core/TextData.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr const char* FILE_NAME = "text_data.xml";

const std::string TEXTS = R"(<?xml version="1.0" encoding="utf-8"?>
<texts>
  <text id="2001">
    <comment>OK</comment>
    <comment_kr>확인</comment_kr>
  </text>
  <section>
    <text id="4004">
      <comment>&#10;Battlefield: </comment>
      <comment_kr>&#10;전장: </comment_kr>
    </text>
    <text id="2001">
      <comment>second</comment>
      <comment_kr>두 번째</comment_kr>
    </text>
  </section>
  <text id="1317">
    <comment> pcs</comment>
    <comment_kr></comment_kr>
  </text>
</texts>
)";

TextData LoadOk(const std::string& xml)
{
    TextData data;
    std::string error;
    EXPECT_TRUE(data.Load(xml, FILE_NAME, error)) << error;
    return data;
}

}  // namespace

TEST(TextDataLoad, KeepsTheTextsExactlyAsWritten)
{
    const TextData data = LoadOk(TEXTS);
    // Both 2001 rows are counted, although a lookup reaches only the first.
    ASSERT_EQ(data.GetTextCount(), 4);
    EXPECT_EQ(data.GetComment(4004), "\nBattlefield: ");
    EXPECT_EQ(data.GetComment_kr(4004), "\n전장: ");
    EXPECT_EQ(data.GetComment(1317), " pcs");
    // Empty, not null: the row exists.
    EXPECT_EQ(data.GetComment_kr(1317), "");
}

TEST(TextDataLookup, TakesTheFirstRowAndAnswersNullForAnUnknownIdentifier)
{
    const TextData data = LoadOk(TEXTS);
    EXPECT_EQ(data.GetComment(2001), "OK");
    EXPECT_EQ(data.GetComment_kr(2001), "확인");
    EXPECT_EQ(data.GetComment(2002), std::nullopt);
    EXPECT_EQ(data.GetComment_kr(2002), std::nullopt);
    EXPECT_EQ(data.GetText(2002, SystemLanguage::Korean), std::nullopt);
    EXPECT_EQ(TextData().GetComment(2001), std::nullopt);
}

TEST(TextDataLookup, OnlyKoreanReadsTheKoreanColumn)
{
    const TextData data = LoadOk(TEXTS);
    // Code 23 alone selects Korean. Its neighbour 22, 0 and the other codes listed all read the
    // English column.
    const struct {
        int32_t code;
        const char* expected;
    } cases[] = {{23, "확인"}, {10, "OK"}, {40, "OK"}, {41, "OK"}, {42, "OK"}, {0, "OK"}, {22, "OK"}};
    for (const auto& c : cases)
        EXPECT_EQ(data.GetText(2001, static_cast<SystemLanguage>(c.code)), c.expected) << c.code;
}

TEST(TextDataLoad, RefusesRowsThatBreakTheLayout)
{
    const struct {
        const char* what;
        std::string from, to;
        int line;
        const char* reason;
    } cases[] = {
        {"columns swapped", "<comment>OK</comment>\n    <comment_kr>확인</comment_kr>",
         "<comment_kr>확인</comment_kr>\n    <comment>OK</comment>", 4,
         "<comment_kr> in <text id=\"2001\">: expected <comment>"},
        {"Korean missing", "\n    <comment_kr>확인</comment_kr>", "", 4, "missing <comment_kr> after <comment>"},
        {"extra column", "<comment_kr>확인</comment_kr>", "<comment_kr>확인</comment_kr><comment_jp>x</comment_jp>", 5,
         "<comment_jp> in <text id=\"2001\">: unexpected"},
        {"malformed", "<comment>OK</comment>", "<comment>OK</comment", 5, "malformed XML"},
        {"bad id", R"(<text id="2001">)", R"(<text id="20O1">)", 3, "attribute id=\"20O1\""},
    };
    for (const auto& c : cases) {
        std::string xml = TEXTS;
        // If `from` is not in the text, find gives npos and replace throws out_of_range, so a
        // stale case fails instead of loading the unedited text.
        xml.replace(xml.find(c.from), c.from.size(), c.to);
        TextData data;
        std::string error;
        EXPECT_FALSE(data.Load(xml, FILE_NAME, error)) << c.what;
        EXPECT_EQ(error.rfind(std::string(FILE_NAME) + ":" + std::to_string(c.line) + ": ", 0), 0u)
            << c.what << ": " << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
}
