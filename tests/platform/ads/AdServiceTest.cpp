#include "platform/ads/AdService.h"
#include "platform/automation/CommandTable.h"
#include "platform/automation/ScriptRunner.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Registry.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"

#include <gtest/gtest.h>

using namespace mg;

namespace {

struct Ads : ::testing::Test {
    Time time;
    Clock clock;
    SceneManager scenes;
    Application app{time, clock, scenes};
    AdService ads;
    Registry registry;
    std::unique_ptr<ScopedRegistry> scope;
    std::vector<std::string> events;
    std::vector<AdSubscription> subs;

    void SetUp() override
    {
        registry.Set(&time);
        registry.Set(&ads);
        scope = std::make_unique<ScopedRegistry>(registry);
        app.AddSystem(FramePhase::EarlyUpdate, ads);
        app.SetFixedFrameStep(true);
        ads.Initialize("app");
    }
    void Listen(AdUnit& unit)
    {
        const std::pair<AdEvent, const char*> kinds[] = {
            {AdEvent::Loaded, "loaded"},   {AdEvent::FailedToLoad, "failed"}, {AdEvent::Opened, "opened"},
            {AdEvent::Started, "started"}, {AdEvent::Rewarded, "rewarded"},   {AdEvent::Closed, "closed"}};
        for (auto [kind, name] : kinds)
            subs.push_back(unit.Subscribe(kind, [this, name = std::string(name)](const AdEventArgs& a) {
                events.push_back(a.message.empty() ? name : name + ":" + a.message);
            }));
    }
    void Seconds(double s)
    {
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i)
            app.RunFrame();
    }
};

}  // namespace

TEST_F(Ads, RewardedVideoLoadsShowsRewardsAtItsEndAndCloses)
{
    RewardedVideo& video = ads.RewardBasedVideo();
    Listen(video);
    video.Load("unit");
    video.Show();  // not loaded yet: nothing
    Seconds(ads.Settings().loadDelay + 0.1);
    ASSERT_TRUE(video.IsLoaded());
    video.Show();
    EXPECT_EQ(ads.Showing(), &video);
    video.PressClose();  // the close button waits for the countdown
    EXPECT_TRUE(video.IsShowing());
    Seconds(ads.Settings().videoSeconds + 0.1);
    EXPECT_TRUE(video.CanClose());
    video.PressClose();
    EXPECT_EQ(ads.Showing(), nullptr);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opened", "started", "rewarded", "closed"}));
}

TEST_F(Ads, NoFillFailsAndUnsubscribedHandlersHearNothing)
{
    ads.Settings().fill = 0;
    RewardedVideo& video = ads.RewardBasedVideo();
    Listen(video);
    video.Load("unit");
    Seconds(2);
    EXPECT_EQ(events, (std::vector<std::string>{"failed:No fill"}));
    subs.clear();  // the scene that listened has ended
    video.Load("unit");
    Seconds(2);
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(Ads, ScriptedLoadsWaitForTheScriptAndActOnTheAdOnScreen)
{
    ads.Settings().scripted = true;
    CommandTable table;
    RegisterAdCommands(table);
    Driver d(app, table);
    RewardedVideo& video = ads.RewardBasedVideo();
    Listen(video);
    video.Load("unit");
    Seconds(10);
    EXPECT_FALSE(video.IsLoaded());
    EXPECT_FALSE(d.Do("ad reward"));
    ASSERT_TRUE(d.Do("ad loaded"));
    video.Show();
    ASSERT_TRUE(d.Do("ad reward"));
    ASSERT_TRUE(d.Do("ad close"));
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opened", "started", "rewarded", "closed"}));

    // A video closed early earns nothing.
    events.clear();
    video.Load("unit");
    ASSERT_TRUE(d.Do("ad loaded"));
    video.Show();
    ASSERT_TRUE(d.Do("ad close"));
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opened", "started", "closed"}));
    EXPECT_FALSE(d.Do("ad skip"));
}

TEST_F(Ads, InterstitialsCloseAndDieWithoutTakingListenersAlong)
{
    auto ad = ads.CreateInterstitial("inter");
    Listen(*ad);
    ad->Load("");
    Seconds(2);
    ad->Show();
    Seconds(ads.Settings().interstitialSeconds + 0.1);
    ad->PressClose();
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opened", "started", "closed"}));
    ad.reset();
    subs.clear();  // unsubscribing after the ad is gone is harmless
    Seconds(1);
}
