#include "net/ServerSettings.h"
#include "net/ServerScripts.h"
#include "core/Constants.h"
#include "platform/engine/Registry.h"

#include <gtest/gtest.h>

TEST(ServerSettings, TakesOnlyABaseUrlEndingInTheScriptsFolder)
{
    ServerSettings settings;
    std::string error;
    for (const char* good : {"http://127.0.0.1:8080/mossgrove/", "https://games.example.org/api/mossgrove/"}) {
        EXPECT_TRUE(settings.SetURL(good, error)) << good << ": " << error;
        EXPECT_EQ(settings.GetURL(), good);
    }
    for (const char* bad :
         {"", "127.0.0.1:8080/mossgrove/", "http://host/mossgrove", "http://host/other/", "ftp://host/mossgrove/",
          "http://user:secret@host/mossgrove/", "http://host/mossgrove/?a=1", "http://host/mossgrove/#top"}) {
        error.clear();
        EXPECT_FALSE(settings.SetURL(bad, error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
        EXPECT_EQ(settings.GetURL(), "https://games.example.org/api/mossgrove/") << bad;
    }
}

TEST(ServerSettings, RequestsUseTheInstalledUrlWhichStartsAsTheLocalDefault)
{
    mg::Registry registry;
    mg::ScopedRegistry scope(registry);
    ServerSettings settings;
    registry.Set(&settings);
    EXPECT_EQ(ServerScripts::BuildURL("updatePlay.php", {{"id", "a b"}}),
              std::string(Protocol::URL) + "updatePlay.php?id=a%20b");
    std::string error;
    ASSERT_TRUE(settings.SetURL("http://10.0.0.5:9000/game/mossgrove/", error));
    registry.Set(&settings);
    EXPECT_EQ(ServerScripts::BuildURL("readRankList.php", {{"id", "x"}, {"option", "2"}}),
              "http://10.0.0.5:9000/game/mossgrove/readRankList.php?id=x&option=2");
}
