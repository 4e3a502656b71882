/*
 * Moves configuration values through three maps: defaults, fetched and active. A fetch fills the
 * fetched map, activation copies it over the active one, and lookup tries active before defaults.
 * Answers go through the event queue, so callbacks run in a later frame and not inside the call
 * that asked for them.
 */
#include "platform/DesktopRemoteConfig.h"

#include "engine/core/TraceBus.h"

namespace platform {

namespace {

void Trace(nlohmann::json fields) {
    engine::TraceBus::Emit("remote_config", fields);
}

const char* OutcomeName(FetchOutcome outcome) {
    switch (outcome) {
        case FetchOutcome::Ok:
            return "ok";
        case FetchOutcome::Fail:
            return "fail";
        case FetchOutcome::Throttled:
            return "throttled";
        case FetchOutcome::Pending:
            return "pending";
    }
    return "?";
}

}  // namespace

DesktopRemoteConfig::DesktopRemoteConfig(const ServicesConfig& config, EventQueue& queue)
    : config_(config), queue_(queue) {}

DesktopRemoteConfig::~DesktopRemoteConfig() {
    // Queued fetch and activation answers use this object. Dropping them also means that their
    // callbacks, and those of the other waiting calls, never run.
    queue_.CancelOwner(this);
}

void DesktopRemoteConfig::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
    Trace({{"event", "check"}});
    // The flag is read at the call, so the answer is already settled while it waits in the queue.
    if (!config_.dependenciesAvailable) {
        // The check of a device that never gets the service still answers, with a failure.
        queue_.Post(
            config_.remoteLatency,
            [done = std::move(done)] {
                Trace({{"event", "check_done"}, {"status", "UnavailableOther"}});
                if (done) {
                    done(DependencyStatus::UnavailableOther);
                }
            },
            this);
        return;
    }
    queue_.Post(
        config_.remoteLatency,
        [done = std::move(done)] {
            Trace({{"event", "check_done"}, {"status", "Available"}});
            if (done) {
                done(DependencyStatus::Available);
            }
        },
        this);
}

void DesktopRemoteConfig::CreateDefaultApp() {
    Trace({{"event", "default_app"}});
}

void DesktopRemoteConfig::SetDefaults(const std::map<std::string, RemoteValue>& defaults,
                                      std::function<void(TaskState)> done) {
    Trace({{"event", "set_defaults"}, {"count", defaults.size()}});
    // Defaults take effect at once, as the client keeps them locally; only the answer waits.
    for (const auto& [key, value] : defaults) {
        // Merges into earlier defaults: a repeated key is overwritten, and a key missing from this
        // call keeps its old value.
        defaults_[key] = value;
    }
    queue_.Post(
        0.0,
        [done = std::move(done)] {
            if (done) {
                done(TaskState::Completed);
            }
        },
        this);
}

// The cache expiration is ignored, so each call queues a fetch, even right after a successful one.
void DesktopRemoteConfig::FetchAsync(double, std::function<void(TaskState)> done) {
    Trace({{"event", "fetch"}});
    info_.lastFetchStatus = LastFetchStatus::Pending;
    queue_.Post(
        config_.remoteLatency,
        [this, done = std::move(done)] {
            TaskState state = TaskState::Completed;
            // The outcome is read on delivery, unlike that of the dependency check. The failing
            // cases leave the fetched values and the activation flag alone, so values from an
            // earlier success can still be activated.
            switch (config_.fetch) {
                case FetchOutcome::Ok:
                    info_.lastFetchStatus = LastFetchStatus::Success;
                    info_.fetchTime = engine::DateTime::Now();
                    // Replaces the whole fetched map but not the active one, so GetValue keeps its
                    // old answers until ActivateAsync has been delivered.
                    fetched_ = config_.remoteValues;
                    hasUnactivated_ = true;
                    break;
                case FetchOutcome::Fail:
                    info_.lastFetchStatus = LastFetchStatus::Failure;
                    info_.lastFetchFailureReason = FetchFailureReason::Error;
                    state = TaskState::Faulted;
                    break;
                case FetchOutcome::Throttled:
                    info_.lastFetchStatus = LastFetchStatus::Failure;
                    info_.lastFetchFailureReason = FetchFailureReason::Throttled;
                    info_.throttledEndTime = engine::DateTime::Now().AddHours(1);
                    state = TaskState::Faulted;
                    break;
                case FetchOutcome::Pending:
                    // The task still ends as Completed here, so a caller has to read the status in
                    // Info() to tell this from a success.
                    info_.lastFetchStatus = LastFetchStatus::Pending;
                    break;
            }
            Trace({{"event", "fetch_done"}, {"outcome", OutcomeName(config_.fetch)}});
            if (done) {
                done(state);
            }
        },
        this);
}

void DesktopRemoteConfig::ActivateAsync(std::function<void(bool activated)> done) {
    Trace({{"event", "activate"}});
    queue_.Post(
        0.0,
        [this, done = std::move(done)] {
            // Saved before the flag is cleared, since it is the answer. A second activation with
            // no successful fetch in between reports false.
            const bool activated = hasUnactivated_;
            if (hasUnactivated_) {
                // The active map is replaced, not merged: a key absent from the latest fetch falls
                // back to its default.
                active_ = fetched_;
                hasUnactivated_ = false;
            }
            Trace({{"event", "activated"}, {"changed", activated}});
            if (done) {
                done(activated);
            }
        },
        this);
}

// With a default of 30 and a fetched 45, this gives 30 as Default until activation and 45 as
// Remote after it. A key in neither map gives 0.0 as Static, so callers can tell an unknown key
// from a configured zero by its source.
ConfigValue DesktopRemoteConfig::GetValue(const std::string& key) const {
    if (const auto it = active_.find(key); it != active_.end()) {
        return {it->second, ValueSource::Remote};
    }
    if (const auto it = defaults_.find(key); it != defaults_.end()) {
        return {it->second, ValueSource::Default};
    }
    return {0.0, ValueSource::Static};
}

}  // namespace platform
