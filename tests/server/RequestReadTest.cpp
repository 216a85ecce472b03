// A request read from raw bytes as a connection reads it: decoded, or refused with the status the
// connection answers.
#include "server/HttpServer.h"

#include <gtest/gtest.h>

#include <string>

using namespace mg::server;

// ReadRequest gets the whole input at once and yields either a decoded request or a refusal
// status.
TEST(RequestRead, DecodesTheTargetOrRefusesLikeAConnection)
{
    const HttpSettings settings;
    // As long as the connection's whole memory budget, so the header that carries it is too big
    // whatever the default is.
    const std::string big(settings.connectionMemory, 'a');
    const struct {
        const char* what;
        std::string bytes;
        // 0 stands for no input at all: there is no request, but also no error status to send.
        int refusal;  // -1: a request
    } cases[] = {
        {"a script call", "GET /mossgrove/updateName.php?id=a&name=%EB%AA%A8+x HTTP/1.1\r\nHost: x\r\n\r\n", -1},
        {"not HTTP", "\x16\x03\x01\x02\x00 hello\r\n\r\n", 400},
        {"headers past the connection's memory", "GET / HTTP/1.1\r\nX: " + big + "\r\n\r\n", 431},
        {"a body past its limit", "POST / HTTP/1.1\r\nContent-Length: 5000\r\n\r\n" + std::string(5000, 'b'), 413},
        {"cut off in the headers", "GET / HTTP/1.1\r\nHost:", 400},
        {"nothing at all", "", 0},
    };
    for (const auto& c : cases) {
        const HttpServer::ReadResult read = HttpServer::ReadRequest(c.bytes, settings);
        if (c.refusal >= 0) {
            EXPECT_FALSE(read.request) << c.what;
            EXPECT_EQ(read.refusal.status, c.refusal) << c.what;
            continue;
        }
        ASSERT_TRUE(read.request) << c.what;
        EXPECT_EQ(read.request->path, "/mossgrove/updateName.php");
        // %EB%AA%A8 is the UTF-8 form of 모, and '+' in a query decodes to a space.
        EXPECT_EQ(read.request->params.Single("name"), "모 x");
        EXPECT_EQ(read.request->params.Single("id"), "a");
    }
}
