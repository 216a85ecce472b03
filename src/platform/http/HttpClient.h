#pragma once
// The HTTP client of the game: libcurl's multi interface, stepped once per frame on the main thread
// (no threads). Requests to one origin go out one at a time in the order they were sent, so reports
// reach the server in the order the game made them. Completions run from its frame phase.
#include "platform/engine/Application.h"
#include "platform/http/HttpTransport.h"

#include <cstddef>
#include <memory>

namespace mg {

class Time;

struct HttpClientSettings {
    double transferTimeoutSeconds = 60;  // a transfer is abandoned after this, so nothing lingers
    double connectTimeoutSeconds = 10;
    std::size_t maxBodyBytes = 64 * 1024;  // a larger reply is an error
};

class HttpClient final : public HttpTransport, public FrameSystem {
public:
    // `pace`, when given, is asked for real-time pace while any request is pending, so a headless
    // run does not outrun the network.
    explicit HttpClient(Time* pace = nullptr, HttpClientSettings settings = {});
    ~HttpClient() override;  // abandons what is still pending; no completion runs
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    HttpRequestId Send(HttpRequest request, HttpCompletion done) override;
    std::size_t PendingCount() const override;

    void Run(FramePhase) override { Poll(); }
    // Moves the transfers on and runs the completions of those that ended. Never blocks.
    void Poll();
    // Program exit: waits up to `seconds` for everything pending, then abandons the rest (logged).
    // True when nothing had to be abandoned.
    bool Drain(double seconds);

private:
    struct Impl;
    std::unique_ptr<Impl> m_Impl;
};

}  // namespace mg
