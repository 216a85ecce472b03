#pragma once
// What the advertisement tests share: a transport that records every request the game sends (nothing
// answers), the requests read back as "script?params" without the base URL and the id, and the saves
// counted from the file layer's renames onto mg.bin.
#include "platform/http/HttpTransport.h"
#include "tests/support/FaultyFiles.h"

#include <algorithm>
#include <string>
#include <vector>

namespace lobbytest {

class RecordingTransport : public mg::HttpTransport {
public:
    mg::HttpRequestId Send(mg::HttpRequest request, mg::HttpCompletion) override
    {
        m_URLs.push_back(request.url);
        return m_URLs.size();
    }
    std::size_t PendingCount() const override { return 0; }

    // "updateMoney.php?type=0&money=500" for each request since the last call.
    std::vector<std::string> Take()
    {
        std::vector<std::string> out;
        for (const std::string& url : m_URLs) {
            std::string s = url.substr(url.rfind('/') + 1);
            const size_t id = s.find("id=");
            if (id != std::string::npos) {
                const size_t end = s.find('&', id);
                s.erase(id - 1, end == std::string::npos ? std::string::npos : end - id + 2);
                if (end != std::string::npos)
                    s.insert(id - 1, "?");
            }
            out.push_back(s);
        }
        m_URLs.clear();
        return out;
    }

    std::vector<std::string> m_URLs;
};

// The files of the data folder, counting each save (the rename of a new file onto mg.bin).
class CountingFiles : public mgtest::FaultyFiles {
public:
    int Saves() const
    {
        return static_cast<int>(std::count_if(Log().begin(), Log().end(), [](const std::string& step) {
            return step.starts_with("rename ") && step.ends_with(" mg.bin");
        }));
    }
};

}  // namespace lobbytest
