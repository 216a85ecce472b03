/*
 * Decides per address whether a request may pass. Allow, under one lock, finds or creates the
 * address's bucket, refills it for the time since its last request and takes one token if a whole
 * one is there; when due, Prune first drops idle buckets.
 */
#include "server/RateLimiter.h"

#include <algorithm>

namespace mg::server {

namespace {
constexpr int64_t kForgetMicros = 60'000'000;
}

RateLimiter::RateLimiter(int perSecond, std::size_t maxAddresses)
    : m_PerSecond(perSecond), m_MaxAddresses(maxAddresses)
{
}

bool RateLimiter::Allow(std::string_view address, int64_t steadyMicros)
{
    if (m_PerSecond <= 0)
        return true;
    std::lock_guard lock(m_Mutex);
    const int64_t sincePrune = steadyMicros - m_LastPrune;
    // A full table is scanned at most about once a second, since each Prune walks all of it.
    if (sincePrune > kForgetMicros || (m_Buckets.size() >= m_MaxAddresses && sincePrune > 1'000'000))
        Prune(steadyMicros);
    auto it = m_Buckets.find(std::string(address));
    if (it == m_Buckets.end()) {
        if (m_Buckets.size() >= m_MaxAddresses)
            return false;  // under a flood of addresses, new ones wait until old ones are forgotten
        it = m_Buckets.emplace(std::string(address), Bucket{static_cast<double>(m_PerSecond), steadyMicros}).first;
    }
    Bucket& b = it->second;
    const double elapsed = static_cast<double>(std::max<int64_t>(0, steadyMicros - b.lastMicros)) / 1e6;
    // At 100 per second, 20 ms adds 2 tokens; the cap stops idle time from piling up a larger
    // burst.
    b.tokens = std::min(static_cast<double>(m_PerSecond), b.tokens + elapsed * m_PerSecond);
    b.lastMicros = steadyMicros;
    if (b.tokens < 1.0)
        return false;
    b.tokens -= 1.0;
    return true;
}

void RateLimiter::Prune(int64_t steadyMicros)
{
    m_LastPrune = steadyMicros;
    std::erase_if(m_Buckets, [&](const auto& entry) { return steadyMicros - entry.second.lastMicros > kForgetMicros; });
}

}  // namespace mg::server
