// Clients that misbehave on purpose, over real sockets: none may grow the server's memory without
// bound or keep others from being served.
#include "tests/server/ServerTestSupport.h"

#include <sys/resource.h>

using namespace mg::server;
using namespace mg::test;

namespace {

class HostileClientsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_Store = OpenStorage("sqlite:" + (m_Dir.Path() / "server.db").string(), m_Log.Log());
        ASSERT_TRUE(m_Store);
        HttpSettings settings;
        settings.port = 0;
        settings.rateLimit = 0;
        settings.threads = 4;
        settings.timeoutSeconds = 1;
        m_Server = std::make_unique<TestServer>(*m_Store, m_Clock, m_Log.Log(), settings);
        ASSERT_GT(m_Server->Port(), 0);
    }

    int Port() const { return m_Server->Port(); }

    TempDir m_Dir;
    CapturedLog m_Log;
    ManualClock m_Clock{20240301};
    std::unique_ptr<Storage> m_Store;
    std::unique_ptr<TestServer> m_Server;
};

std::string ManyRanges(int count)
{
    std::string ranges = "bytes=";
    for (int i = 0; i < count; ++i)
        ranges += (i ? "," : "") + std::to_string(i) + "-" + std::to_string(i);
    return ranges;
}

TEST_F(HostileClientsTest, OversizedHeadersAreRefusedAndRangesIgnored)
{
    std::string endless = "GET /mossgrove/ HTTP/1.1\r\nHost: x\r\n";
    for (int i = 0; i < 20000; ++i)
        endless += "X-Pad-" + std::to_string(i) + ": y\r\n";  // no blank line ever comes
    struct Case {
        const char* what;
        std::string request;
        int status;
    };
    const Case cases[] = {
        {"endless header lines", endless, 431},
        {"one huge header", "GET /mossgrove/ HTTP/1.1\r\nHost: x\r\nCookie: " + std::string(100000, 'c') + "\r\n\r\n",
         431},
        {"many ranges", "GET /mossgrove/ HTTP/1.1\r\nHost: x\r\nRange: " + ManyRanges(400) + "\r\n\r\n", 200},
        {"one range", "GET /mossgrove/ HTTP/1.1\r\nHost: x\r\nRange: bytes=0-9\r\n\r\n", 200},
        {"a range of a script", "GET /mossgrove/updatePlay.php?id=r HTTP/1.1\r\nHost: x\r\nRange: bytes=0-0\r\n\r\n",
         200},
    };
    for (const auto& c : cases) {
        RawConnection connection(Port());
        ASSERT_TRUE(connection.Connected());
        connection.Send(c.request);  // the server may hang up before it is all sent
        const auto reply = connection.ReadReply(10);
        EXPECT_EQ(reply.status, c.status) << c.what;
        if (c.status == 200) {
            EXPECT_EQ(reply.head.find("Content-Range"), std::string::npos) << c.what;
            EXPECT_TRUE(reply.body.ends_with("</html>\n") || reply.body == "1|") << c.what;
        }
    }
    EXPECT_EQ(HttpGet(Port(), "/mossgrove/updatePlay.php?id=after").body, "1|");
    int refusals = 0;
    for (const auto& line : m_Log.Lines())
        refusals += line.find(" 127.0.0.1 - - 431 - ") != std::string::npos;
    EXPECT_EQ(refusals, 2);  // each refused request is in the log too
}

TEST_F(HostileClientsTest, IdleAndSlowClientsLeaveServiceForOthers)
{
    // More idle sockets than the default open-file limit allows, and far more than request threads.
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
    const int idleCount = files.rlim_cur > 5000 ? 2000 : static_cast<int>(files.rlim_cur / 3);

    std::vector<std::unique_ptr<RawConnection>> hostile;
    for (int i = 0; i < idleCount; ++i)
        hostile.push_back(std::make_unique<RawConnection>(Port()));
    for (int i = 0; i < 100; ++i) {  // a request that never ends
        hostile.push_back(std::make_unique<RawConnection>(Port()));
        hostile.back()->Send("GET /mossgrove/updatePlay.php?id=slow HTTP/1.1\r\nHo");
    }
    for (int i = 0; i < 50; ++i) {  // kept alive after one answer
        hostile.push_back(std::make_unique<RawConnection>(Port()));
        hostile.back()->Send("GET /mossgrove/updatePlay.php?id=kept HTTP/1.1\r\nHost: x\r\n\r\n");
        ASSERT_EQ(hostile.back()->ReadReply(10).status, 200) << i;
    }
    for (const auto& h : hostile)
        ASSERT_TRUE(h->Connected());
    // A player arriving now is answered at once, not after the others time out.
    const auto reply = HttpGet(Port(), "/mossgrove/updatePlay.php?id=player", 3);
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.body, "1|");
}

TEST_F(HostileClientsTest, ARequestDribbledByteByByteIsCutOffAtTheDeadline)
{
    RawConnection slow(Port());
    ASSERT_TRUE(slow.Send("GET /mossgrove/updatePlay.php?id=slow HTTP/1.1\r\n"));
    bool closed = false;
    for (int i = 0; i < 40 && !closed; ++i) {  // 4 s of dribbling against a 1 s deadline
        slow.Send("X");
        closed = slow.ClosedByServer(100);
    }
    EXPECT_TRUE(closed);
}

}  // namespace
