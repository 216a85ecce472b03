/*
 * Looks up lobby texts in the account's language and formats numbers by integer arithmetic.
 */
#include "lobby/LobbyText.h"

#include "core/DataManager.h"
#include "core/TextData.h"
#include "platform/engine/Log.h"

#include <algorithm>
#include <cmath>

std::string GetLobbyText(int32_t nID)
{
    DataManager& data = DataManager::Instance();
    const SystemLanguage eLanguage = data.GetAccount().m_eLanguageOption;
    if (auto text = data.GetTextData().GetText(nID, eLanguage))
        return *text;
    mg::LogError("lobby: the text table has no row ", nID);
    return {};
}

std::string GetN2Text(double fNumber)
{
    if (!std::isfinite(fNumber))
        return "0.00";
    // Hundredths as a whole number, so no locale and no binary fraction decides the digits.
    const double fHundredths = std::clamp(std::round(fNumber * 100.0), -9.2e18, 9.2e18);
    // The clamp above keeps this cast inside int64_t, whose limit is about 9.22e18; beyond it the
    // conversion would be undefined.
    const auto nHundredths = static_cast<int64_t>(fHundredths);
    const uint64_t nMagnitude =
        nHundredths < 0 ? 0 - static_cast<uint64_t>(nHundredths) : static_cast<uint64_t>(nHundredths);
    const std::string strWhole = DataManager::GetThousandCommaText(static_cast<int64_t>(nMagnitude / 100));
    const unsigned nCents = static_cast<unsigned>(nMagnitude % 100);
    // The sign comes from the rounded hundredths: -0.004 gives "0.00" without a minus, while -0.05
    // keeps one although its whole part is 0.
    std::string out = nHundredths < 0 ? "-" : "";
    out += strWhole;
    out += '.';
    // Writing both digits keeps the leading zero: 5 hundredths read "05".
    out += static_cast<char>('0' + nCents / 10);
    out += static_cast<char>('0' + nCents % 10);
    return out;
}
