/*
 * Simulates app-open and native ads by posting load results and ad events on a shared queue.
 * DesktopMobileAds delivers an app-open ad through the load callback, and hands out native loaders
 * that raise their own loaded or failed signals. Ads and loaders hold the queue weakly and cancel
 * their own pending events when destroyed, so they can be dropped at any time, even after the
 * queue is gone. Fill counters live outside the single ad or loader, so each new load continues
 * its format's sequence.
 */
#include "platform/DesktopMobileAds.h"

#include <algorithm>

#include "engine/core/TraceBus.h"

namespace platform {

namespace {

void TraceEvent(AdKind kind, const char* event) {
    engine::TraceBus::Emit("ad_event",
                           {{"kind", AdKindName(kind)}, {"event", event}, {"placement", ""}});
}

// "" when the load fills, else why not; advances the kind's fill sequence.
std::string NextFill(const AdUnitBehaviour& behaviour, const std::string& expectedUnitId,
                     int& loads, const std::string& adUnitId) {
    // A wrong id fails without using up an entry of the sequence.
    if (!expectedUnitId.empty() && adUnitId != expectedUnitId) {
        return "Unknown ad unit id \"" + adUnitId + "\"";
    }
    const std::vector<bool>& fills = behaviour.fills;
    // The index stops at the last entry, which then repeats: with fills {true, false}, loads 0
    // fills, while 1, 2 and later ones fail. The sequence must not be empty.
    const std::size_t index =
        std::min<std::size_t>(static_cast<std::size_t>(loads), fills.size() - 1);
    ++loads;
    return fills[index] ? "" : "No fill";
}

// The ad and the native loader may outlive the runtime (a process-wide manager holds the ad), so
// they keep a copy of their behaviour and only a weak hold on the queue.
class DesktopAppOpenAd : public AppOpenAd {
public:
    DesktopAppOpenAd(const AdUnitBehaviour& behaviour, std::weak_ptr<EventQueue> queue)
        : behaviour_(behaviour), queue_(std::move(queue)) {}
    // Pending events capture this ad, so they are cancelled here; if the queue is already gone,
    // there is nothing left to cancel.
    ~DesktopAppOpenAd() override {
        if (auto queue = queue_.lock()) {
            queue->CancelOwner(this);
        }
    }

    void Show() override {
        TraceEvent(AdKind::AppOpen, "show");
        const std::shared_ptr<EventQueue> queue = queue_.lock();
        // Without a queue the show is traced but raises no event.
        if (!queue) {
            return;
        }
        // An ad can be shown once, and a failed attempt counts. With showFails set, the first call
        // reports code 1 and the second reports code 3, because shown_ is set only after the error
        // has been built.
        if (shown_ || behaviour_.showFails) {
            const MobileAdError error{
                shown_ ? 3 : 1, shown_ ? "The ad was already shown" : "The ad failed to present"};
            queue->Post(
                0.0,
                [this, error] {
                    TraceEvent(AdKind::AppOpen, "failed_to_present");
                    failedToPresent.Raise(error);
                },
                this);
            shown_ = true;
            return;
        }
        // Set during the call, so a second Show fails even before the presented event has run.
        shown_ = true;
        // One queued event per ad event: a handler that drops the last hold on the ad cancels
        // the ones still to come instead of running them on a freed ad.
        queue->Post(
            0.0,
            [this] {
                TraceEvent(AdKind::AppOpen, "presented");
                presented.Raise();
            },
            this);
        queue->Post(
            0.0,
            [this] {
                TraceEvent(AdKind::AppOpen, "impression_recorded");
                impressionRecorded.Raise();
            },
            this);
        queue->Post(
            0.0,
            [this] {
                TraceEvent(AdKind::AppOpen, "paid");
                paid.Raise(AdValue{"USD", 1000});
            },
            this);
        queue->Post(
            behaviour_.showSeconds,
            [this] {
                TraceEvent(AdKind::AppOpen, "dismissed");
                dismissed.Raise();
            },
            this);
    }

    // Clears the handlers but cancels nothing: events already queued still write their trace
    // lines. Cancelling is left to the destructor.
    void Destroy() override {
        presented.Clear();
        failedToPresent.Clear();
        dismissed.Clear();
        impressionRecorded.Clear();
        paid.Clear();
    }

private:
    AdUnitBehaviour behaviour_;
    std::weak_ptr<EventQueue> queue_;
    bool shown_ = false;
};

// Every native ad has the same fixed content. Registering a view stores nothing and succeeds for
// any non-null pointer.
class DesktopNativeAd : public NativeAd {
public:
    std::string GetHeadlineText() const override { return "Wingshot Pro"; }
    std::string GetCallToActionText() const override { return "Install"; }
    std::string GetAdvertiserText() const override { return "Desktop Ads"; }
    AdImage GetIconTexture() const override { return {"native_icon", 128, 128}; }
    AdImage GetAdChoicesLogoTexture() const override { return {"native_adchoices", 32, 32}; }
    bool RegisterIconImageGameObject(engine::GameObject* view) override { return view != nullptr; }
    bool RegisterAdChoicesLogoGameObject(engine::GameObject* view) override {
        return view != nullptr;
    }
    bool RegisterHeadlineTextGameObject(engine::GameObject* view) override {
        return view != nullptr;
    }
    bool RegisterCallToActionTextGameObject(engine::GameObject* view) override {
        return view != nullptr;
    }
    bool RegisterAdvertiserTextGameObject(engine::GameObject* view) override {
        return view != nullptr;
    }
};

class DesktopNativeAdLoader : public NativeAdLoader {
public:
    // Copies what it needs from the config, so the loader may outlive it. The load counter is
    // shared with the other loaders from the same DesktopMobileAds, so a second loader carries on
    // the fill sequence instead of restarting it.
    DesktopNativeAdLoader(const ServicesConfig& config, std::weak_ptr<EventQueue> queue,
                          std::string adUnitId, std::shared_ptr<int> loads)
        : behaviour_(config.native),
          expectedUnitId_(config.settings.nativeUnitId),
          queue_(std::move(queue)),
          adUnitId_(std::move(adUnitId)),
          loads_(std::move(loads)) {}
    ~DesktopNativeAdLoader() override {
        if (auto queue = queue_.lock()) {
            queue->CancelOwner(this);
        }
    }

    // Must come before LoadAd, which otherwise fails; returns the loader itself so calls can be
    // chained.
    NativeAdLoader& ForNativeAd() override {
        forNative_ = true;
        return *this;
    }

    void LoadAd(const AdRequest&) override {
        engine::TraceBus::Emit("ad_request", {{"kind", AdKindName(AdKind::Native)}});
        const std::shared_ptr<EventQueue> queue = queue_.lock();
        if (!queue) {
            return;
        }
        // The outcome is settled now and delivered after the latency. A loader not set up for
        // native ads uses up no fill entry.
        const std::string failure = forNative_
                                        ? NextFill(behaviour_, expectedUnitId_, *loads_, adUnitId_)
                                        : "The loader is not set up for native ads";
        queue->Post(
            behaviour_.latency,
            [this, failure] {
                if (!failure.empty()) {
                    TraceEvent(AdKind::Native, "load_failed");
                    failedToLoad.Raise(MobileAdError{3, failure});
                    return;
                }
                TraceEvent(AdKind::Native, "loaded");
                // Each successful load makes a new ad, which lives as long as some handler keeps a
                // hold on it.
                loaded.Raise(std::make_shared<DesktopNativeAd>());
            },
            this);
    }

private:
    AdUnitBehaviour behaviour_;
    std::string expectedUnitId_;
    std::weak_ptr<EventQueue> queue_;
    std::string adUnitId_;
    std::shared_ptr<int> loads_;
    bool forNative_ = false;
};

}  // namespace

DesktopMobileAds::DesktopMobileAds(const ServicesConfig& config, std::shared_ptr<EventQueue> queue)
    : config_(config), queue_(std::move(queue)), nativeLoads_(std::make_shared<int>(0)) {}

// Covers only the app-open loads still pending; ads and loaders post under their own pointers and
// cancel for themselves.
DesktopMobileAds::~DesktopMobileAds() {
    queue_->CancelOwner(this);
}

// Orientation and request are ignored. The completion gets either an ad or an error, with the
// other pointer null, and an empty completion is allowed, though the load still uses up a fill
// entry.
void DesktopMobileAds::LoadAppOpenAd(const std::string& adUnitId, ScreenOrientation,
                                     const AdRequest&, AppOpenLoadCallback completion) {
    engine::TraceBus::Emit("ad_request", {{"kind", AdKindName(AdKind::AppOpen)}});
    const std::string failure =
        NextFill(config_.appOpen, config_.settings.appOpenUnitId, appOpenLoads_, adUnitId);
    queue_->Post(
        config_.appOpen.latency,
        [this, failure, completion = std::move(completion)] {
            if (!failure.empty()) {
                TraceEvent(AdKind::AppOpen, "load_failed");
                const MobileAdError error{3, failure};
                if (completion) {
                    // The error is a local, so the pointer is valid only during the callback; a
                    // receiver that needs it later must copy it.
                    completion(nullptr, &error);
                }
                return;
            }
            TraceEvent(AdKind::AppOpen, "loaded");
            if (completion) {
                // The completion must keep the shared pointer, or the ad is destroyed once the
                // callback returns.
                completion(std::make_shared<DesktopAppOpenAd>(config_.appOpen, queue_), nullptr);
            }
        },
        this);
}

std::unique_ptr<NativeAdLoader> DesktopMobileAds::CreateNativeAdLoader(
    const std::string& adUnitId) {
    return std::make_unique<DesktopNativeAdLoader>(config_, queue_, adUnitId, nativeLoads_);
}

}  // namespace platform
