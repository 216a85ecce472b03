/*
 * Gives each address a token bucket, kept in a list ordered by last use and found through a map; a
 * refused request also counts as use.
 */
#include "server/RateLimiter.h"

#include <algorithm>

namespace mg::server {

RateLimiter::RateLimiter(int perSecond, std::size_t maxAddresses)
    : m_PerSecond(perSecond), m_MaxAddresses(std::max<std::size_t>(1, maxAddresses))
{
}

bool RateLimiter::Allow(std::string_view address, int64_t steadyMicros)
{
    if (m_PerSecond <= 0)
        return true;
    std::lock_guard lock(m_Mutex);
    auto it = m_Buckets.find(address);
    if (it == m_Buckets.end()) {
        if (m_Buckets.size() >= m_MaxAddresses) {
            // The map key is a view of the list node's string, so the map entry has to go before
            // the node.
            m_Buckets.erase(m_Recency.back().address);
            m_Recency.pop_back();
        }
        m_Recency.push_front({std::string(address), static_cast<double>(m_PerSecond), steadyMicros});
        it = m_Buckets.emplace(m_Recency.front().address, m_Recency.begin()).first;
    } else {
        m_Recency.splice(m_Recency.begin(), m_Recency, it->second);
    }
    Bucket& b = *it->second;
    // A time earlier than the last one adds nothing. At 5 per second, 0.2 seconds earns one token.
    const double elapsed = static_cast<double>(std::max<int64_t>(0, steadyMicros - b.lastMicros)) / 1e6;
    b.tokens = std::min(static_cast<double>(m_PerSecond), b.tokens + elapsed * m_PerSecond);
    b.lastMicros = steadyMicros;
    if (b.tokens < 1.0)
        return false;
    b.tokens -= 1.0;
    return true;
}

}  // namespace mg::server
