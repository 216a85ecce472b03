#pragma once
// An HTTP transport that keeps every request the game sends and never answers, for tests of what is
// sent and in which order, and for runs that never read a reply (or test what happens when none comes).
#include "platform/http/HttpTransport.h"

#include <string>
#include <vector>

namespace mgtest {

class RecordingTransport : public mg::HttpTransport {
public:
    mg::HttpRequestId Send(mg::HttpRequest request, mg::HttpCompletion) override
    {
        m_Urls.push_back(request.url);
        return m_Urls.size();
    }
    std::size_t PendingCount() const override { return 0; }

    // The requests since the last call as "script?params", without the base URL and the id:
    // "updateMoney.php?type=0&money=500".
    std::vector<std::string> Take()
    {
        std::vector<std::string> out;
        for (const std::string& url : m_Urls) {
            std::string s = url.substr(url.rfind('/') + 1);
            const size_t id = s.find("?id=");
            if (id != std::string::npos) {
                const size_t end = s.find('&', id);
                s.erase(id + 1, end == std::string::npos ? std::string::npos : end - id);
                if (s.back() == '?')
                    s.pop_back();
            }
            out.push_back(s);
        }
        m_Urls.clear();
        return out;
    }

    std::vector<std::string> m_Urls;
};

}  // namespace mgtest
