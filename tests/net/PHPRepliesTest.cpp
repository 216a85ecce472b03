#include "net/RankBoard.h"
#include "tests/net/NetTestEnv.h"
#include "tests/platform/http/support/CannedServer.h"

using mgtest::CannedRequest;
using mgtest::CannedResponse;
using mgtest::CannedServer;

namespace {

// A ranking row has eight fields split by '!' and ends in a line feed: Row(1, "AAA") is
// "1!AAA!1003!2!5000!7!20!300". The line feed counts, as a row without it is not stored.
std::string Row(int rank, const std::string& name, int score = 5000)
{
    return std::to_string(rank) + "!" + name + "!1003!2!" + std::to_string(score) + "!7!20!300\n";
}

std::string Rows(int count)
{
    std::string out;
    for (int i = 0; i < count; ++i)
        out += Row(i, "P" + std::to_string(i));
    return out;
}

struct ReplyCase {
    const char* what;
    CannedResponse response;
    std::string script;  // what the request asked for, under the base URL
    bool answered;       // the reply ended the watch
    int32_t id;          // m_nMsgID afterwards (0: none was read)
    std::string payload;
    bool complete;
    int32_t rankTab;  // where rows should be, -1: nowhere
    int32_t rankLength;
};

const std::string kRead0 = "readRankList.php?id=a&option=0";
const std::string kRead2 = "readRankList.php?id=a&option=2";
const std::string kReport = "updateADS.php?id=a&type=1";

}  // namespace

TEST(PHPReplies, EachReplyEndsInTheRightFlagsAndRows)
{
    const std::string oneRow = Row(1, "AAA");
    const std::vector<ReplyCase> cases{
        {"id alone", {200, "1004"}, kReport, true, 1004, "", true, -1, 0},
        {"text after a second bar", {200, "1002|yes|ignored"}, kReport, true, 1002, "yes", true, -1, 0},
        {"unknown id", {200, "0|bad id"}, kReport, true, 0, "bad id", false, -1, 0},
        {"report stored", {200, "1|"}, kReport, true, 1, "", false, -1, 0},
        {"blanks around the id", {200, " 1003 \n|x"}, kReport, true, 1003, "x", true, -1, 0},
        {"one row", {200, "1001|" + oneRow}, kRead0, true, 1001, oneRow, true, 0, 1},
        {"row without its line feed",
         {200, "1001|" + oneRow.substr(0, oneRow.size() - 1)},
         kRead0,
         true,
         1001,
         oneRow.substr(0, oneRow.size() - 1),
         true,
         0,
         0},
        {"rows go to the tab asked for", {200, "1001|" + oneRow}, kRead2, true, 1001, oneRow, true, 2, 1},
        {"a bad row ends the rows",
         {200, "1001|" + Row(1, "A") + "2!B!1003!2!x!7!20!300\n" + Row(3, "C")},
         kRead0,
         true,
         1001,
         "",
         true,
         0,
         1},
        {"seven fields", {200, "1001|1!A!1003!2!5000!7!20\n"}, kRead0, true, 1001, "", true, 0, 0},
        {"nine fields", {200, "1001|1!A!1003!2!5000!7!20!300!9\n"}, kRead0, true, 1001, "", true, 0, 0},
        {"number past int32", {200, "1001|1!A!1003!2!99999999999!7!20!300\n"}, kRead0, true, 1001, "", true, 0, 0},
        {"more rows than the grid", {200, "1001|" + Rows(60)}, kRead0, true, 1001, "", true, 0, 50},
        {"rows for no tab", {200, "1001|" + oneRow}, "readRankList.php?id=a&option=7", true, 1001, oneRow, true, -1, 0},
        {"rank reply to another script", {200, "1001|" + oneRow}, kReport, true, 1001, oneRow, true, -1, 0},
        {"id not a number", {200, "abc|1"}, kReport, false, 0, "", false, -1, 0},
        {"id past int32", {200, "99999999999|x"}, kReport, false, 0, "", false, -1, 0},
        {"empty reply", {200, ""}, kReport, false, 0, "", false, -1, 0},
        {"HTTP error", {500, "1004|"}, kReport, false, 0, "", false, -1, 0},
        {"too long", {200, "1004|" + std::string(64 * 1024, 'x')}, kReport, false, 0, "", false, -1, 0},
    };
    for (const ReplyCase& c : cases) {
        SCOPED_TRACE(c.what);
        CannedServer server([&](const CannedRequest&) { return c.response; });
        NetTestEnv env;
        env.UseServer(server.Url("/mossgrove/"));
        env.m_DataManager.m_nRankOption = 1;  // the tab shown has no say in where rows go
        env.m_DataManager.m_RankList[3][0].strName = "kept";
        PHP& php = env.Php();
        php.SendPacket(server.Url("/mossgrove/" + c.script), false);
        ASSERT_TRUE(env.RunUntilIdle());

        EXPECT_EQ(php.m_bPacketSend, !c.answered);
        EXPECT_FALSE(php.m_bRecvMsg);
        EXPECT_EQ(php.m_nMsgID, c.id);
        if (!c.payload.empty() || c.id != 1001) {
            EXPECT_EQ(php.GetReqMsg(), c.payload);
        }
        EXPECT_EQ(php.m_bRecvComplete, c.complete);
        const DataManager& dm = env.m_DataManager;
        EXPECT_EQ(dm.m_nRankLength, c.rankLength);
        for (int32_t tab = 0; tab < 3; ++tab)
            EXPECT_EQ(RankBoard::RowCount(dm, tab), tab == c.rankTab ? c.rankLength : 0) << "tab " << tab;
        EXPECT_EQ(dm.m_RankList[3][0].strName, "kept");
    }
}

TEST(PHPReplies, ARankRowFillsEveryFieldAndANewReplyReplacesTheTab)
{
    CannedServer server([](const CannedRequest& r) {
        return CannedResponse{
            200, r.target.find("first") != std::string::npos ? "1001|" + Rows(3) : "1001|" + Row(1, "AAA")};
    });
    NetTestEnv env;
    PHP& php = env.Php();
    php.SendPacket(server.Url("/mossgrove/readRankList.php?id=first&option=0"), false);
    ASSERT_TRUE(env.RunUntilIdle());
    EXPECT_EQ(RankBoard::RowCount(env.m_DataManager, 0), 3);
    php.m_bRecvComplete = false;
    php.SendPacket(server.Url("/mossgrove/readRankList.php?id=second&option=0"), false);
    ASSERT_TRUE(env.RunUntilIdle());
    const RankListInfo expected{"AAA", 1, 1003, 2, 5000, 7, 20, 300};
    EXPECT_EQ(env.m_DataManager.m_RankList[0][0], expected);
    EXPECT_EQ(env.m_DataManager.m_RankList[0][1], RankListInfo{});  // nothing stale behind the new rows
    EXPECT_EQ(env.m_DataManager.m_nRankLength, 1);
    EXPECT_EQ(RankBoard::RowCount(env.m_DataManager, 0), 1);
}

TEST(PHPReplies, RepliesOfOneFrameReachTheConsumerOneAtATime)
{
    NetTestEnv env;
    PHP& php = env.Php();
    // The parser accepts text with a readable id and queues it, so three replies wait here before
    // the first frame, while "no id" is turned down.
    EXPECT_TRUE(php.ParketParsing("1002|"));
    EXPECT_TRUE(php.ParketParsing("1|"));
    EXPECT_TRUE(php.ParketParsing("1004|"));
    EXPECT_FALSE(php.ParketParsing("no id"));
    env.Step(0.1);
    EXPECT_TRUE(php.m_bRecvComplete);
    EXPECT_EQ(php.m_nMsgID, 1002);
    env.Step(0.1);  // not taken yet: the next waits for the consumer
    EXPECT_EQ(php.m_nMsgID, 1002);
    php.m_bRecvComplete = false;
    env.Step(0.1);
    // Id 1 is delivered without setting m_bRecvComplete, so nothing has to be taken and 1004
    // follows in the very next frame.
    EXPECT_EQ(php.m_nMsgID, 1);
    EXPECT_FALSE(php.m_bRecvComplete);
    env.Step(0.1);
    EXPECT_EQ(php.m_nMsgID, 1004);
    EXPECT_TRUE(php.m_bRecvComplete);
}
