#pragma once
// An HTTP transport that keeps every request and never answers, for runs that never read a reply
// (or that test what happens when none comes).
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
    std::vector<std::string> m_Urls;
};

}  // namespace mgtest
