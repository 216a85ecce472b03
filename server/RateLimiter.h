#pragma once
// Requests per second per client address: a token bucket of `perSecond` tokens refilled
// continuously, so a burst up to the limit passes and a steady flood above it is refused.
// Addresses idle for a minute are forgotten; the table is bounded so spoofed floods cannot grow it.
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace mg::server {

class RateLimiter {
public:
    explicit RateLimiter(int perSecond, std::size_t maxAddresses = 100000);

    // True when the request may go ahead; 0 requests per second turns the limit off.
    bool Allow(std::string_view address, int64_t steadyMicros);

private:
    struct Bucket {
        double tokens = 0;
        int64_t lastMicros = 0;
    };
    void Prune(int64_t steadyMicros);

    int m_PerSecond;
    std::size_t m_MaxAddresses;
    int64_t m_LastPrune = 0;
    std::mutex m_Mutex;
    std::unordered_map<std::string, Bucket> m_Buckets;
};

}  // namespace mg::server
