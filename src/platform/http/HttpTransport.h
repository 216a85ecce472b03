#pragma once
// What the game needs of HTTP: send a request, get one completion later on the main thread. The
// program installs the curl client (HttpClient) in the registry as the HttpTransport; a test or a
// script may install another.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace mg {

using HttpRequestId = uint64_t;  // 0 is never a request

struct HttpResult {
    bool ok = false;  // a 2xx answer whose whole body was read
    long status = 0;  // the HTTP status, 0 when no answer arrived
    std::string body;
    std::string error;  // why it failed, for the log
};

using HttpCompletion = std::function<void(const HttpResult&)>;
using HttpForm = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
    std::string url;
    // Sent as an application/x-www-form-urlencoded POST; a GET when absent.
    std::optional<HttpForm> form;
    // When set, the completion is dropped once this has expired (its requester is gone); the
    // request itself still runs to its end.
    std::optional<std::weak_ptr<char>> owner;
};

class HttpTransport {
public:
    virtual ~HttpTransport() = default;

    // Queues the request. `done` runs exactly once, later, from the frame loop (never inside Send),
    // unless the owner has gone or the transport is destroyed first.
    virtual HttpRequestId Send(HttpRequest request, HttpCompletion done) = 0;
    // Requests queued or running.
    virtual std::size_t PendingCount() const = 0;
};

}  // namespace mg
