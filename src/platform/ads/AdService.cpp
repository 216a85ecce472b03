/*
 * Simulates advertisements as a small state machine: Idle, Loading, Loaded, Showing, and back to
 * Idle on close or a failed load. Run ticks the shared video and the live interstitials; Tick
 * counts down the load or the showing and reports progress through Emit to the subscribed
 * handlers. The Script methods, reached through the "ad" command, drive the same transitions by
 * hand. Handlers run inside these calls and may act on the ad again, so its state is set before an
 * event goes out.
 */
#include "platform/ads/AdService.h"

#include "platform/automation/CommandTable.h"
#include "platform/engine/Log.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Time.h"

#include <algorithm>

namespace mg {

AdSubscription& AdSubscription::operator=(AdSubscription&& other) noexcept
{
    // Self-assignment must be skipped, since Reset would cancel the subscription being kept. The
    // source is emptied explicitly because a moved-from std::function has no guaranteed state, and
    // a leftover callback would cancel twice.
    if (this != &other) {
        Reset();
        m_Cancel = std::move(other.m_Cancel);
        other.m_Cancel = nullptr;
    }
    return *this;
}

void AdSubscription::Reset()
{
    if (m_Cancel) {
        // The callback leaves the member before it runs, so a Reset reached again from inside it
        // finds nothing to cancel.
        auto cancel = std::move(m_Cancel);
        m_Cancel = nullptr;
        cancel();
    }
}

// ---------------------------------------------------------------- AdUnit

AdSubscription AdUnit::Subscribe(AdEvent event, AdHandler handler)
{
    const int id = m_NextListener++;
    m_Listeners.push_back({id, event, std::move(handler)});
    // The handle may outlive the ad. The weak pointer expires with the ad's m_Alive, and the
    // cancel then leaves the dangling this untouched.
    std::weak_ptr<char> alive = m_Alive;
    return AdSubscription([this, alive, id] {
        if (!alive.expired())
            std::erase_if(m_Listeners, [id](const Listener& l) { return l.id == id; });
    });
}

void AdUnit::Emit(AdEvent event, const AdEventArgs& args)
{
    // A handler may unsubscribe others (or itself): call only those still listening.
    std::vector<int> ids;
    for (const Listener& l : m_Listeners)
        if (l.event == event)
            ids.push_back(l.id);
    // Guards against a handler that releases the ad itself: once m_Alive is gone, no member may be
    // read.
    std::weak_ptr<char> alive = m_Alive;
    for (int id : ids) {
        if (alive.expired())
            return;
        auto it = std::find_if(m_Listeners.begin(), m_Listeners.end(), [id](const Listener& l) { return l.id == id; });
        if (it != m_Listeners.end()) {
            // A copy, because the handler may unsubscribe itself or add a listener, either of
            // which can destroy or move the stored one while it runs.
            AdHandler handler = it->handler;
            handler(args);
        }
    }
}

void AdUnit::Load(const std::string& unitId)
{
    if (!unitId.empty())
        m_UnitId = unitId;
    // Only an Idle ad starts a load; a repeated call changes at most the unit id.
    if (m_State == AdState::Loading || m_State == AdState::Loaded || m_State == AdState::Showing)
        return;
    m_State = AdState::Loading;
    m_LoadTimer = m_Service.m_Settings.loadDelay;
}

void AdUnit::FinishLoad(bool ok, const std::string& why)
{
    if (m_State != AdState::Loading)
        return;
    m_State = ok ? AdState::Loaded : AdState::Idle;
    if (ok)
        Emit(AdEvent::Loaded);
    else
        Emit(AdEvent::FailedToLoad, AdEventArgs{why, 0, ""});
}

void AdUnit::Show()
{
    if (m_State != AdState::Loaded)
        return;
    m_State = AdState::Showing;
    m_Countdown = ShowSeconds();
    m_Rewarded = false;
    Emit(AdEvent::Opened);
    Emit(AdEvent::Started);
}

void AdUnit::GrantReward()
{
    // Pays at most once per showing, so a scripted reward and the end of the countdown cannot both
    // count. Interstitials stop here too, as Rewards is false for them.
    if (m_State != AdState::Showing || m_Rewarded || !Rewards())
        return;
    m_Rewarded = true;
    m_Countdown = 0;
    Emit(AdEvent::Rewarded, AdEventArgs{"", 1, "reward"});
}

// Ignores the countdown, unlike PressClose; a video closed early this way emits Closed with no
// Rewarded before it.
void AdUnit::Close()
{
    if (m_State != AdState::Showing)
        return;
    m_State = AdState::Idle;
    m_Countdown = 0;
    Emit(AdEvent::Closed);
}

void AdUnit::PressClose()
{
    if (CanClose())
        Close();
}

void AdUnit::Tick(double dt)
{
    if (m_State == AdState::Loading && !m_Service.m_Settings.scripted) {
        // With the default delay of 1.5 and frames of 0.5 seconds the timer goes 1.0, 0.5, 0, and
        // the third tick settles the load.
        m_LoadTimer -= dt;
        if (m_LoadTimer <= 0) {
            const bool ok = m_Service.RollFill();
            FinishLoad(ok, ok ? "" : "No fill");
        }
    } else if (m_State == AdState::Showing && m_Countdown > 0) {
        m_Countdown = std::max(0.0, m_Countdown - dt);
        if (m_Countdown <= 0)
            GrantReward();  // a video that played to its end earns its reward
    }
}

double RewardedVideo::ShowSeconds() const { return m_Service.Settings().videoSeconds; }
double Interstitial::ShowSeconds() const { return m_Service.Settings().interstitialSeconds; }

// Emits no Closed event: the listeners are simply dropped, and Units skips the ad from then on.
void Interstitial::Destroy()
{
    m_Destroyed = true;
    m_State = AdState::Idle;
    m_Listeners.clear();
}

// ---------------------------------------------------------------- AdService

AdService::AdService(AdSettings settings)
    : m_Settings(settings), m_Random(settings.seed), m_Video(std::make_unique<RewardedVideo>(*this, ""))
{
}

AdService::~AdService() = default;

void AdService::Initialize(const std::string& appId)
{
    if (m_AppId.empty())
        LogInfo("advertisements: simulated service for ", appId.empty() ? std::string("(no app id)") : appId);
    m_AppId = appId.empty() ? std::string("simulated") : appId;
}

std::shared_ptr<Interstitial> AdService::CreateInterstitial(const std::string& unitId)
{
    auto ad = std::make_shared<Interstitial>(*this, unitId);
    std::erase_if(m_Interstitials, [](const auto& w) { return w.expired(); });
    m_Interstitials.push_back(ad);
    return ad;
}

// The pointers own nothing; an interstitial's is good only while someone else holds the ad.
std::vector<AdUnit*> AdService::Units()
{
    std::vector<AdUnit*> units{m_Video.get()};
    for (const auto& w : m_Interstitials)
        if (auto ad = w.lock(); ad && !ad->Destroyed())
            units.push_back(ad.get());
    return units;
}

AdUnit* AdService::Showing()
{
    for (AdUnit* unit : Units())
        if (unit->IsShowing())
            return unit;
    return nullptr;
}

void AdService::Run(FramePhase)
{
    // Unscaled time keeps ads running while the game's time is slowed or stopped.
    const double dt = Registry::Current().Get<Time>().UnscaledDeltaTime();
    std::vector<std::shared_ptr<Interstitial>> keep;  // alive through their own events
    for (const auto& w : m_Interstitials)
        if (auto ad = w.lock())
            keep.push_back(ad);
    for (AdUnit* unit : Units())
        unit->Tick(dt);
}

int AdService::ScriptLoaded()
{
    int settled = 0;
    for (AdUnit* unit : Units())
        if (unit->State() == AdState::Loading) {
            unit->FinishLoad(true, "");
            ++settled;
        }
    return settled;
}

int AdService::ScriptFailed()
{
    int settled = 0;
    for (AdUnit* unit : Units())
        if (unit->State() == AdState::Loading) {
            unit->FinishLoad(false, "No fill");
            ++settled;
        }
    return settled;
}

bool AdService::ScriptReward()
{
    AdUnit* unit = Showing();
    if (!unit || !unit->Rewards())
        return false;
    unit->GrantReward();
    // True even when the reward had already been granted and nothing was emitted.
    return true;
}

bool AdService::ScriptClose()
{
    AdUnit* unit = Showing();
    if (!unit)
        return false;
    unit->Close();
    return true;
}

void RegisterAdCommands(CommandTable& table)
{
    table.Register("ad", "ad loaded|failed|reward|close", [](CommandCall& c) {
        if (!c.ArgCount(1, 1))
            return Step::Fail;
        AdService* ads = Registry::Current().Find<AdService>();
        if (!ads) {
            c.error = "no advertisement service";
            return Step::Fail;
        }
        const std::string& what = c.args[0];
        if (what == "loaded" || what == "failed") {
            // Settling nothing is fine: the game may not have asked yet.
            what == "loaded" ? ads->ScriptLoaded() : ads->ScriptFailed();
            return Step::Done;
        }
        if (what == "reward" || what == "close") {
            const bool ok = what == "reward" ? ads->ScriptReward() : ads->ScriptClose();
            if (!ok)
                c.error = what == "reward" ? "no rewarded video on screen" : "no advertisement on screen";
            return ok ? Step::Done : Step::Fail;
        }
        c.error = Str("'", what, "' is not loaded, failed, reward or close");
        return Step::Fail;
    });
}

}  // namespace mg
