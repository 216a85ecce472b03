#pragma once
// Where the game server's scripts live. The program fills it from --server and installs it in the
// registry; without one the default local server is used.
#include "core/Constants.h"

#include <string>
#include <string_view>

class ServerSettings {
public:
    // False, with the reason in strError and the URL unchanged, for anything but an absolute http or
    // https URL without user name, query or fragment whose path ends with "mossgrove/".
    bool SetURL(std::string_view strURL, std::string& strError);
    const std::string& GetURL() const { return m_strURL; }

    // The installed settings' base URL, else the default.
    static std::string CurrentURL();

private:
    std::string m_strURL = Protocol::URL;
};
