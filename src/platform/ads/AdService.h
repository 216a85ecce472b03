#pragma once
// The advertisement service, simulated on desktop: a rewarded video or an interstitial "loads" after a
// short delay (or fails, by the fill rate), shows an overlay with a countdown and a close button, and
// reports its events. Events fire on the main thread at the start of a frame; listeners subscribe by
// handle, so a scene that ends takes its subscriptions with it and never hears a later event.
#include "platform/engine/Application.h"
#include "platform/engine/Random.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace mg {

struct AdSettings {
    double loadDelay = 1.5;            // seconds until a requested ad is ready
    double fill = 1.0;                 // chance that a load succeeds
    double videoSeconds = 5.0;         // a rewarded video's length; the reward comes at its end
    double interstitialSeconds = 3.0;  // before an interstitial can be closed
    bool scripted = false;             // loads wait for ScriptLoaded / ScriptFailed (automation)
    uint64_t seed = 1;
};

enum class AdEvent { Loaded, FailedToLoad, Opened, Started, Rewarded, Closed, LeftApplication };

struct AdEventArgs {
    std::string message;  // why a load failed
    double amount = 0;    // reward amount
    std::string type;     // reward type
};

using AdHandler = std::function<void(const AdEventArgs&)>;

// Unsubscribes when it goes (or on Reset).
class AdSubscription {
public:
    AdSubscription() = default;
    explicit AdSubscription(std::function<void()> cancel) : m_Cancel(std::move(cancel)) {}
    AdSubscription(AdSubscription&& other) noexcept : m_Cancel(std::move(other.m_Cancel)) { other.m_Cancel = nullptr; }
    AdSubscription& operator=(AdSubscription&& other) noexcept;
    AdSubscription(const AdSubscription&) = delete;
    AdSubscription& operator=(const AdSubscription&) = delete;
    ~AdSubscription() { Reset(); }
    void Reset();
    bool Active() const { return static_cast<bool>(m_Cancel); }

private:
    std::function<void()> m_Cancel;
};

class AdService;

// What one simulated ad is doing.
enum class AdState { Idle, Loading, Loaded, Showing };

// The base of both kinds: loading, showing, listeners.
class AdUnit {
public:
    AdUnit(AdService& service, std::string unitId) : m_Service(service), m_UnitId(std::move(unitId)) {}
    virtual ~AdUnit() = default;
    AdUnit(const AdUnit&) = delete;
    AdUnit& operator=(const AdUnit&) = delete;

    const std::string& UnitId() const { return m_UnitId; }
    AdState State() const { return m_State; }
    bool IsLoaded() const { return m_State == AdState::Loaded; }
    bool IsShowing() const { return m_State == AdState::Showing; }
    AdSubscription Subscribe(AdEvent event, AdHandler handler);

    void Load(const std::string& unitId);
    void Show();

    // The overlay: seconds left before the reward / before it can be closed, and the close button.
    double CountdownLeft() const { return m_Countdown; }
    bool CanClose() const { return m_State == AdState::Showing && m_Countdown <= 0; }
    void PressClose();

protected:
    friend class AdService;
    virtual double ShowSeconds() const = 0;
    virtual bool Rewards() const = 0;
    void Emit(AdEvent event, const AdEventArgs& args = {});
    void Tick(double dt);
    void FinishLoad(bool ok, const std::string& why);
    void GrantReward();
    void Close();

    AdService& m_Service;
    std::string m_UnitId;
    AdState m_State = AdState::Idle;
    double m_LoadTimer = 0;
    double m_Countdown = 0;
    bool m_Rewarded = false;
    struct Listener {
        int id;
        AdEvent event;
        AdHandler handler;
    };
    std::vector<Listener> m_Listeners;
    int m_NextListener = 1;
    std::shared_ptr<char> m_Alive = std::make_shared<char>(0);
};

// The process-wide rewarded video: every scene shares it.
class RewardedVideo : public AdUnit {
public:
    using AdUnit::AdUnit;

protected:
    double ShowSeconds() const override;
    bool Rewards() const override { return true; }
};

// A new one per request; Destroy ends it.
class Interstitial : public AdUnit {
public:
    using AdUnit::AdUnit;
    void Destroy();
    bool Destroyed() const { return m_Destroyed; }

protected:
    double ShowSeconds() const override;
    bool Rewards() const override { return false; }

private:
    bool m_Destroyed = false;
};

class AdService : public FrameSystem {
public:
    explicit AdService(AdSettings settings = {});
    ~AdService() override;

    void Initialize(const std::string& appId);
    bool Initialized() const { return !m_AppId.empty(); }
    AdSettings& Settings() { return m_Settings; }

    RewardedVideo& RewardBasedVideo() { return *m_Video; }
    std::shared_ptr<Interstitial> CreateInterstitial(const std::string& unitId);

    // The ad on screen, or null: the overlay draws it and swallows the touches beneath.
    AdUnit* Showing();

    // Automation: settle every pending load, or act on the ad on screen.
    int ScriptLoaded();
    int ScriptFailed();
    bool ScriptReward();
    bool ScriptClose();

    void Run(FramePhase phase) override;

private:
    friend class AdUnit;
    std::vector<AdUnit*> Units();
    bool RollFill() { return m_Random.Range(0.0f, 1.0f) < m_Settings.fill || m_Settings.fill >= 1.0; }

    AdSettings m_Settings;
    std::string m_AppId;
    Random m_Random;
    std::unique_ptr<RewardedVideo> m_Video;
    std::vector<std::weak_ptr<Interstitial>> m_Interstitials;
};

class CommandTable;
// ad loaded|failed|reward|close
void RegisterAdCommands(CommandTable& table);

}  // namespace mg
