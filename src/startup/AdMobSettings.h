#pragma once
// The advertisement identifiers, a deployment setting like the server's URL: the application id and
// the two unit ids the lobby asks for, the pair the battle's result screen and exit ask for, and the
// separate set of the standalone AdMobManager. The
// program may install its own in the registry; without one the defaults below are used.
#include <string>

struct AdMobIds {
    std::string strAppId;
    std::string strRewardId;
    std::string strInterstitialId;
};

class AdMobSettings {
public:
    AdMobIds m_Lobby{"mossgrove-app", "mossgrove-lobby-reward", "mossgrove-lobby-interstitial"};
    AdMobIds m_Battle{"mossgrove-app", "mossgrove-battle-reward", "mossgrove-battle-interstitial"};
    AdMobIds m_Manager{"mossgrove-app", "mossgrove-manager-reward", "mossgrove-manager-interstitial"};

    // The installed settings, else the defaults.
    static const AdMobSettings& Current();
};
