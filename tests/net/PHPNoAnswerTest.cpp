/*
 * Checks when a request without a reply raises the no-answer flag. The fixture's server keeps
 * silent while frames of one simulated second pass, so two minutes go by without real waiting.
 */
#include "tests/net/NetTestEnv.h"
#include "tests/platform/http/support/CannedServer.h"

using mgtest::CannedRequest;
using mgtest::CannedResponse;
using mgtest::CannedServer;

namespace {

struct Silent : ::testing::Test {
    // The server is declared before env and so outlives it, along with the requests env still has
    // open.
    CannedServer server{[](const CannedRequest&) { return CannedResponse{200, "", true, true}; }};
    NetTestEnv env;
    std::string Url() const { return server.Url("/mossgrove/updatePlay.php?id=a"); }

    // Frames of one second; the seconds (1-based) at which the no-answer flag was raised.
    std::vector<int> Run(int seconds, int sendSecondAt = -1)
    {
        std::vector<int> raised;
        for (int s = 1; s <= seconds; ++s) {
            // The request goes out before this second's step; the default -1 never matches,
            // because s starts at 1.
            if (s == sendSecondAt)
                env.Php().SendPacket(Url(), false);
            env.Step(1.0);
            if (env.Php().m_bNoAnswer) {
                raised.push_back(s);
                env.Php().m_bNoAnswer = false;  // the consumer clears it
            }
        }
        return raised;
    }
};

}  // namespace

TEST_F(Silent, AWatchedRequestWithoutReplyRaisesNoAnswerOnceAfterThirtySeconds)
{
    env.Php().SendPacket(Url(), false);
    // Thirty steps pass without the flag and the 31st raises it. The other 89 show that it does
    // not come back.
    EXPECT_EQ(Run(120), std::vector<int>{31});
    EXPECT_FALSE(env.Php().m_bPacketSend);
}

TEST_F(Silent, AnUnwatchedRequestNeverRaisesIt)
{
    env.Php().SendPacket(Url(), true);
    EXPECT_TRUE(Run(120).empty());
}

TEST_F(Silent, ASecondRequestRestartsTheCount)
{
    env.Php().SendPacket(Url(), false);
    // Twenty seconds have passed when the second request goes out, so the flag comes at 20 + 31 =
    // 51 and not at 31.
    EXPECT_EQ(Run(120, 21), std::vector<int>{51});
}
