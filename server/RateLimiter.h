#pragma once
// Requests per second per client address: a token bucket of `perSecond` tokens refilled
// continuously, so a burst up to the limit passes and a steady flood above it is refused.
// The table is bounded so spoofed floods cannot grow it: when it is full, the address heard from
// least recently makes room, so a newcomer is never locked out.
#include <cstdint>
#include <list>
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
        std::string address;
        double tokens = 0;
        int64_t lastMicros = 0;
    };
    using Recency = std::list<Bucket>;  // most recently heard from first

    int m_PerSecond;
    std::size_t m_MaxAddresses;
    std::mutex m_Mutex;
    Recency m_Recency;
    std::unordered_map<std::string_view, Recency::iterator> m_Buckets;  // keys point into m_Recency
};

}  // namespace mg::server
