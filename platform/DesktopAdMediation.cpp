/*
 * Plays the part of an ad SDK by turning each call into events posted on the queue with configured
 * delays. Initialisation opens the way for loads; a load draws its outcome from the format's fill
 * sequence and, when it fills, marks the unit id ready; a show spends that ready ad. Interstitial
 * and rewarded share Load and Show, each through its own Format record, while one flag keeps both
 * from being on screen together. Banners draw from a fill sequence too, but keep no ready ad.
 */
#include "platform/DesktopAdMediation.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/TraceBus.h"

namespace platform {

namespace {

void TraceEvent(AdKind kind, const char* event, const std::string& placement = "") {
    engine::TraceBus::Emit(
        "ad_event", {{"kind", AdKindName(kind)}, {"event", event}, {"placement", placement}});
}

void TraceRequest(const char* kind) {
    engine::TraceBus::Emit("ad_request", {{"kind", kind}});
}

const AdError kNotInitialized{-1, "The SDK is not initialised"};
const AdError kNoFill{204, "No fill"};
const AdError kNotReady{-24, "No ad is ready to show"};
const AdError kBusy{-23, "Another ad is on screen"};

}  // namespace

// Each Format points at an event set of the AdMediation base, which is constructed before these
// members. The config and queue are held by reference, so both must outlive this object.
DesktopAdMediation::DesktopAdMediation(const ServicesConfig& config, EventQueue& queue)
    : config_(config),
      queue_(queue),
      interstitialFormat_{AdKind::Interstitial, &interstitial, 0, {}},
      rewardedFormat_{AdKind::Rewarded, &rewarded, 0, {}} {}

// Queued callbacks capture this object or one of its Format members, so those still waiting must
// go before the members do.
DesktopAdMediation::~DesktopAdMediation() {
    queue_.CancelOwner(this);
}

void DesktopAdMediation::SetSdkKey(const std::string& key) {
    sdkKey_ = key;
}

// A repeated call is traced but starts nothing, whether initialisation is pending or done. A key
// mismatch leaves both flags false, so a later call with the right key can still succeed.
void DesktopAdMediation::InitializeSdk() {
    TraceRequest("sdk");
    if (initialized_ || initializing_) {
        return;
    }
    const std::string& expected = config_.settings.mediationKey;
    if (!expected.empty() && sdkKey_ != expected) {
        engine::Log::Warning(
            "Ad mediation: the SDK key is not the configured one; not initialising");
        return;
    }
    // With no latency configured, initialisation never completes and raises nothing, and later
    // loads answer as not initialised.
    if (!config_.sdkInitLatency) {
        return;
    }
    initializing_ = true;
    queue_.Post(
        *config_.sdkInitLatency,
        [this] {
            // Both flags change before the signal is raised, so a handler can load ads straight
            // away.
            initializing_ = false;
            initialized_ = true;
            engine::TraceBus::Emit("ad_event",
                                   {{"kind", "sdk"}, {"event", "initialized"}, {"placement", ""}});
            initialized.Raise();
        },
        this);
}

// An id mismatch returns before the counter moves, so it uses up no entry. After the last entry,
// that entry repeats: with fills {false, true}, loads 0 fails, 1 fills, and 2 gives min(2, 1) = 1
// and fills again. The sequence needs at least one entry.
std::string DesktopAdMediation::NextFill(AdKind kind, int& loads,
                                         const std::string& adUnitId) const {
    const std::string& expected = config_.settings.UnitId(kind);
    if (!expected.empty() && adUnitId != expected) {
        return "Unknown ad unit id \"" + adUnitId + "\"";
    }
    const std::vector<bool>& fills = config_.Behaviour(kind).fills;
    const std::size_t index =
        std::min<std::size_t>(static_cast<std::size_t>(loads), fills.size() - 1);
    ++loads;
    return fills[index] ? "" : kNoFill.message;
}

void DesktopAdMediation::Load(Format& format, const std::string& adUnitId) {
    TraceRequest(AdKindName(format.kind));
    const AdKind kind = format.kind;
    FullScreenAdEvents* events = format.events;
    // A load before initialisation still gets its answer through the queue, and leaves the fill
    // sequence where it was.
    if (!initialized_) {
        queue_.Post(
            0.0,
            [kind, events, adUnitId] {
                TraceEvent(kind, "load_failed");
                events->loadFailed.Raise(adUnitId, kNotInitialized);
            },
            this);
        return;
    }
    // The outcome is drawn when the load is requested, so entries go to loads in call order; the
    // callback only delivers it.
    const std::string failure = NextFill(kind, format.loads, adUnitId);
    queue_.Post(
        config_.Behaviour(kind).latency,
        [&format, adUnitId, failure] {
            if (!failure.empty()) {
                TraceEvent(format.kind, "load_failed");
                format.events->loadFailed.Raise(adUnitId, AdError{kNoFill.code, failure});
                return;
            }
            // The SDK caches one ad per unit id; a second fill replaces the first.
            format.ready[adUnitId] = 1;
            TraceEvent(format.kind, "loaded");
            format.events->loaded.Raise(adUnitId, AdInfo{adUnitId, "", 0.0});
        },
        this);
}

bool DesktopAdMediation::IsReady(const Format& format, const std::string& adUnitId) const {
    // Looks up with find, so asking about an unknown id adds no entry to the map.
    const auto it = format.ready.find(adUnitId);
    return it != format.ready.end() && it->second > 0;
}

void DesktopAdMediation::Show(Format& format, const std::string& adUnitId,
                              const std::string& placement) {
    TraceEvent(format.kind, "show", placement);
    const AdInfo info{adUnitId, placement, 0.0};
    const AdUnitBehaviour& behaviour = config_.Behaviour(format.kind);
    if (!IsReady(format, adUnitId) || behaviour.showFails || fullScreenShowing_) {
        // A missing ad is reported ahead of a busy screen, and a busy screen ahead of the
        // configured failure.
        const AdError error = !IsReady(format, adUnitId) ? kNotReady
                              : fullScreenShowing_       ? kBusy
                                                         : AdError{-1, "The ad failed to display"};
        // A configured display failure uses the ad up, while a busy screen alone leaves the count
        // as it was: a ready count of 1 stays 1 and can be shown later.
        format.ready[adUnitId] = behaviour.showFails ? 0 : format.ready[adUnitId];
        queue_.Post(
            0.0,
            [&format, adUnitId, error, info] {
                TraceEvent(format.kind, "display_failed", info.placement);
                format.events->displayFailed.Raise(adUnitId, error, info);
            },
            this);
        return;
    }
    // The ad is spent and the screen taken during the call, before the displayed event is
    // delivered, so a second show in the same frame already fails.
    format.ready[adUnitId] = 0;
    fullScreenShowing_ = true;
    queue_.Post(
        0.0,
        [&format, adUnitId, info] {
            TraceEvent(format.kind, "displayed", info.placement);
            format.events->displayed.Raise(adUnitId, info);
        },
        this);
    queue_.Post(
        0.0,
        [&format, adUnitId, info] {
            TraceEvent(format.kind, "revenue_paid", info.placement);
            format.events->revenuePaid.Raise(adUnitId, AdInfo{adUnitId, info.placement, 0.001});
        },
        this);
    // The reward and hidden events share the same delay, so the reward is posted first to keep its
    // promised place before hidden.
    if (format.kind == AdKind::Rewarded && behaviour.rewards) {
        queue_.Post(
            behaviour.showSeconds,
            [&format, adUnitId, info] {
                TraceEvent(format.kind, "reward", info.placement);
                format.events->receivedReward.Raise(adUnitId, Reward{"reward", 1}, info);
            },
            this);
    }
    queue_.Post(
        behaviour.showSeconds,
        [this, &format, adUnitId, info] {
            // Cleared before hidden is raised, so a handler may show the next ad at once; a show
            // from the reward handler still finds the screen busy.
            fullScreenShowing_ = false;
            TraceEvent(format.kind, "hidden", info.placement);
            format.events->hidden.Raise(adUnitId, info);
        },
        this);
}

void DesktopAdMediation::LoadInterstitial(const std::string& adUnitId) {
    Load(interstitialFormat_, adUnitId);
}
bool DesktopAdMediation::IsInterstitialReady(const std::string& adUnitId) const {
    return IsReady(interstitialFormat_, adUnitId);
}
void DesktopAdMediation::ShowInterstitial(const std::string& adUnitId,
                                          const std::string& placement) {
    Show(interstitialFormat_, adUnitId, placement);
}

void DesktopAdMediation::LoadRewardedAd(const std::string& adUnitId) {
    Load(rewardedFormat_, adUnitId);
}
bool DesktopAdMediation::IsRewardedAdReady(const std::string& adUnitId) const {
    return IsReady(rewardedFormat_, adUnitId);
}
void DesktopAdMediation::ShowRewardedAd(const std::string& adUnitId, const std::string& placement) {
    Show(rewardedFormat_, adUnitId, placement);
}

// The position is ignored. Before initialisation the failure is posted without delay and no fill
// entry is used.
void DesktopAdMediation::CreateBanner(const std::string& adUnitId, BannerPosition) {
    TraceRequest("banner");
    std::string failure =
        initialized_ ? NextFill(AdKind::Banner, bannerLoads_, adUnitId) : kNotInitialized.message;
    queue_.Post(
        initialized_ ? config_.banner.latency : 0.0,
        [this, adUnitId, failure] {
            if (!failure.empty()) {
                TraceEvent(AdKind::Banner, "load_failed");
                banner.loadFailed.Raise(adUnitId, AdError{kNoFill.code, failure});
                return;
            }
            TraceEvent(AdKind::Banner, "loaded");
            banner.loaded.Raise(adUnitId, AdInfo{adUnitId, "", 0.0});
        },
        this);
}

// The unit id is ignored: one set of parameters serves all banners, and a repeated key overwrites
// its value.
void DesktopAdMediation::SetBannerExtraParameter(const std::string&, const std::string& key,
                                                 const std::string& value) {
    bannerParameters_[key] = value;
}

// Needs no created or loaded banner; only the flag and the trace change.
void DesktopAdMediation::ShowBanner(const std::string&) {
    bannerShown_ = true;
    TraceEvent(AdKind::Banner, "show");
}

void DesktopAdMediation::HideBanner(const std::string&) {
    bannerShown_ = false;
    TraceEvent(AdKind::Banner, "hide");
}

}  // namespace platform
