/*
 * Checks and holds the base address to which script names are appended, and lets callers read the
 * installed one.
 */
#include "net/ServerSettings.h"

#include "platform/engine/Registry.h"
#include "platform/http/HttpUrl.h"

bool ServerSettings::SetURL(std::string_view strURL, std::string& strError)
{
    // A bare "?" or "#" at the end parses to an empty query or fragment, so the raw text is
    // searched as well. The closing slash matters because BuildURL joins the script name on
    // directly.
    const auto url = mg::ParseHttpUrl(strURL);
    if (!url)
        strError = "the server URL must be an absolute http:// or https:// URL";
    else if (url->hasUserInfo)
        strError = "the server URL must not carry a user name or password";
    else if (!url->query.empty() || !url->fragment.empty() || strURL.find('?') != std::string_view::npos ||
             strURL.find('#') != std::string_view::npos)
        strError = "the server URL must not have a query or fragment";
    else if (!url->path.ends_with("mossgrove/"))
        strError = "the server URL's path must end with mossgrove/";
    else {
        m_strURL = std::string(strURL);
        return true;
    }
    return false;
}

std::string ServerSettings::CurrentURL() { return mg::Registry::Current().Get<ServerSettings>().m_strURL; }
