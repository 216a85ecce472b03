/*
 * Runs the HTTP client against a small server on the same machine that gives prepared replies, and
 * checks which replies count as success and how requests are ordered, dropped and abandoned. Send
 * only queues a request; its completion runs later, while the test waits in Drain. The tests
 * therefore count completions and look at the pending number before and after draining. Replies
 * that hang and ports without a listener supply the failures.
 */
#include "platform/engine/Time.h"
#include "platform/http/HttpClient.h"
#include "tests/platform/http/support/CannedServer.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace mg;
using mgtest::CannedRequest;
using mgtest::CannedResponse;
using mgtest::CannedServer;

namespace {

// The body limit expected of a client with default settings: 65536 bytes pass and 65537 fail.
constexpr size_t kCap = 64 * 1024;

// Sends one request and waits for its completion.
HttpResult Fetch(HttpClient& client, HttpRequest request)
{
    HttpResult out;
    int calls = 0;
    // The callback holds references to local variables, which is sound only because Drain settles
    // the request before this function returns.
    client.Send(std::move(request), [&](const HttpResult& r) {
        out = r;
        ++calls;
    });
    EXPECT_TRUE(client.Drain(10));
    EXPECT_EQ(calls, 1);
    return out;
}

HttpResult Fetch(HttpClient& client, const std::string& url) { return Fetch(client, HttpRequest{url, {}, {}}); }

// A loopback port with nobody listening.
int ClosedPort()
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    // The port in addr is 0, so the system picks a free one, and getsockname reads back which.
    // Closing the socket leaves a port number that refuses connections.
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    close(fd);
    return ntohs(addr.sin_port);
}

struct ReplyCase {
    const char* what;
    CannedResponse response;
    bool ok;
    const char* error;  // a piece of the error text
};

}  // namespace

TEST(HttpClient, AcceptsOnlyWholeSuccessfulReplies)
{
    const std::vector<ReplyCase> cases{
        {"plain", {200, "1004|", true, false}, true, ""},
        {"empty body", {200, "", true, false}, true, ""},
        {"no length, ends at close", {200, "1|abc", false, false}, true, ""},
        {"exactly the cap", {200, std::string(kCap, 'x'), true, false}, true, ""},
        {"one byte over the cap", {200, std::string(kCap + 1, 'x'), true, false}, false, "larger"},
        {"over the cap, no length", {200, std::string(kCap + 1, 'x'), false, false}, false, "larger"},
        {"not found", {404, "1004|", true, false}, false, "404"},
        {"server error", {503, "1|", true, false}, false, "503"},
        {"redirect is not followed", {301, "1|", true, false}, false, "301"},
    };
    // The path is the index of the case: "/4" loses its slash and selects cases[4].
    CannedServer server([&](const CannedRequest& r) { return cases[std::stoul(r.target.substr(1))].response; });
    HttpClient client;
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        const HttpResult r = Fetch(client, server.Url("/" + std::to_string(i)));
        EXPECT_EQ(r.ok, cases[i].ok);
        // The status is reported even for a refused reply: a body over the cap still shows 200
        // with ok false.
        EXPECT_EQ(r.status, cases[i].response.status);
        if (r.ok)
            EXPECT_EQ(r.body, cases[i].response.body);
        else {
            // A failed reply hands over no body, so the "1004|" sent with the 404 cannot be
            // mistaken for an answer.
            EXPECT_TRUE(r.body.empty());
            EXPECT_NE(r.error.find(cases[i].error), std::string::npos) << r.error;
        }
    }
}

TEST(HttpClient, RequestsToOneServerArriveAndCompleteInSendOrder)
{
    // The reply echoes the request's target, so the completed bodies can be compared directly with
    // what was sent.
    CannedServer server([](const CannedRequest& r) { return CannedResponse{200, r.target, true, false, 30}; });
    HttpClient client;
    std::vector<std::string> sent, completed;
    for (int i = 0; i < 6; ++i) {
        sent.push_back("/report?n=" + std::to_string(i));
        client.Send({server.Url(sent.back()), {}, {}}, [&](const HttpResult& r) { completed.push_back(r.body); });
    }
    // All six are still pending, as no completion runs inside Send.
    EXPECT_EQ(client.PendingCount(), 6u);
    ASSERT_TRUE(client.Drain(10));
    EXPECT_EQ(completed, sent);
    std::vector<std::string> arrived;
    for (const auto& r : server.Requests())
        arrived.push_back(r.target);
    EXPECT_EQ(arrived, sent);
    EXPECT_EQ(server.Overlaps(), 0);  // each waited for the one before
}

TEST(HttpClient, PostSendsAPercentEncodedForm)
{
    CannedServer server([](const CannedRequest&) { return CannedResponse{200, "1|"}; });
    HttpClient client;
    const HttpResult r =
        Fetch(client, HttpRequest{server.Url("/form"), HttpForm{{"name", "A&B=C"}, {"x", "\xc3\xa9 +"}}, {}});
    EXPECT_TRUE(r.ok);
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].method, "POST");
    // Separators within a value are escaped, & as %26 and = as %3D, or they would split the form.
    // The accented letter goes out as its two UTF-8 bytes, a space as %20 and a plus as %2B.
    EXPECT_EQ(server.Requests()[0].body, "name=A%26B%3DC&x=%C3%A9%20%2B");
}

TEST(HttpClient, ARequestOutlivesItsRequesterButItsCompletionIsDropped)
{
    CannedServer server([](const CannedRequest&) { return CannedResponse{200, "1|"}; });
    HttpClient client;
    auto requester = std::make_shared<char>(0);
    bool called = false;
    client.Send({server.Url("/gone"), {}, std::weak_ptr<char>(requester)}, [&](const HttpResult&) { called = true; });
    // The request holds only a weak pointer, so this ends the requester's life before the reply is
    // handled. The server must still get the request, but the callback must not run.
    requester.reset();
    EXPECT_TRUE(client.Drain(10));
    EXPECT_FALSE(called);
    EXPECT_EQ(server.Requests().size(), 1u);
}

TEST(HttpClient, FailuresCompleteOnceAndNeverInsideSend)
{
    HttpClient client;
    // An unsupported scheme, text that is no URL and a refused connection: even failures that
    // could be known at once get an id and are reported later, through Drain.
    for (const std::string& url : {std::string("ftp://127.0.0.1/x"), std::string("no url at all"),
                                   std::string("http://127.0.0.1:") + std::to_string(ClosedPort()) + "/x"}) {
        SCOPED_TRACE(url);
        int calls = 0;
        HttpResult result;
        const HttpRequestId id = client.Send({url, {}, {}}, [&](const HttpResult& r) {
            result = r;
            ++calls;
        });
        EXPECT_NE(id, 0u);
        EXPECT_EQ(calls, 0);
        EXPECT_TRUE(client.Drain(10));
        EXPECT_EQ(calls, 1);
        EXPECT_FALSE(result.ok);
        EXPECT_FALSE(result.error.empty());
    }
}

TEST(HttpClient, AHungTransferIsAbandonedAfterItsTimeout)
{
    CannedServer server([](const CannedRequest&) { return CannedResponse{200, "", true, true}; });
    HttpClientSettings settings;
    // Far shorter than the wait in Fetch, so it is the timeout that ends the transfer, and the
    // completion still runs once with a failure.
    settings.transferTimeoutSeconds = 0.3;
    HttpClient client(nullptr, settings);
    const HttpResult r = Fetch(client, server.Url("/hang"));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(client.PendingCount(), 0u);
}

TEST(HttpClient, DrainGivesUpOnWhatDoesNotFinishAndPacesWhileBusy)
{
    CannedServer server([](const CannedRequest&) { return CannedResponse{200, "", true, true}; });
    Time time;
    HttpClient client(&time);
    bool called = false;
    EXPECT_FALSE(time.WantsRealTimePace());
    client.Send({server.Url("/hang"), {}, {}}, [&](const HttpResult&) { called = true; });
    // This one goes to the same server and so waits behind the hung request; Drain must give up on
    // it too.
    client.Send({server.Url("/queued"), {}, {}}, [&](const HttpResult&) { called = true; });
    EXPECT_TRUE(time.WantsRealTimePace());
    EXPECT_FALSE(client.Drain(0.2));
    // Giving up in Drain drops the requests without calling their completions, unlike a transfer
    // timeout, which reports a failure.
    EXPECT_FALSE(called);
    EXPECT_EQ(client.PendingCount(), 0u);
    // With nothing pending the client no longer asks for real-time pace.
    EXPECT_FALSE(time.WantsRealTimePace());
}
