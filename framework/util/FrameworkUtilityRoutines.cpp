// FrameworkUtility: callbacks deferred by frames, fixed steps or scaled seconds, as routines on a
// host component.

#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Awaiters.h"
#include "framework/util/FrameworkUtility.h"

namespace {

// Runs a callback later: at the end of the frame, after a number of frames or fixed steps, or
// after some seconds, once or repeatedly. The methods whose names end in Coroutine only build the
// routine, for callers that start it themselves. The others check the host, start such a routine
// on it and return its handle. A null or destroyed host throws before anything is started. An
// empty callback is accepted, and the routine then just waits.
engine::Component& Host(engine::Component* self, const char* who) {
    if (self == nullptr) {
        throw engine::ArgumentError(std::string("FrameworkUtility::") + who + " needs a host");
    }
    self->ThrowIfDestroyed();
    return *self;
}

void Run(const std::function<void()>& callback) {
    if (callback) {
        callback();
    }
}

// The interval routine checks a component that need not be its host, so it holds it weakly.
engine::Routine IntervalRoutine(engine::Ref<engine::Component> self, float seconds, float interval,
                                std::function<void()> callback) {
    // This first wait comes on top of the interval: with seconds 2 and interval 0.5, the callback
    // runs at about 2.5, 3.0, 3.5 and so on.
    co_await engine::Delay(static_cast<double>(seconds));
    while (true) {
        // Tested once per round, before the interval's wait. A component that is destroyed or
        // inactive at this point ends the loop, and this is the loop's only exit.
        engine::Component* component = self.Get();
        if (component == nullptr || !component->GetGameObject()->IsActiveInHierarchy()) {
            co_return;
        }
        co_await engine::Delay(static_cast<double>(interval));
        Run(callback);
    }
}

}  // namespace

engine::Routine FrameworkUtility::EndOfFrameCoroutine(std::function<void()> Callback) {
    // The callback is a by-value parameter, so it lives in the coroutine's frame and survives the
    // wait after the caller has returned.
    co_await engine::EndOfFrame();
    Run(Callback);
}

engine::Routine FrameworkUtility::InUpdatesCoroutine(int updates, std::function<void()> Callback) {
    // One wait per frame: updates = 3 resumes three times before the callback. With zero or a
    // negative count the loop is skipped and the callback runs as soon as the routine does.
    for (int i = 0; i < updates; ++i) {
        co_await engine::NextFrame();
    }
    Run(Callback);
}

engine::Routine FrameworkUtility::InFixedUpdatesCoroutine(int ticks,
                                                          std::function<void()> Callback) {
    // Counts fixed steps, not frames, so a single frame may cover several of them or none. A count
    // of zero or less does not wait, as in InUpdatesCoroutine.
    for (int i = 0; i < ticks; ++i) {
        co_await engine::NextFixedStep();
    }
    Run(Callback);
}

engine::Routine FrameworkUtility::InSecondsCoroutine(float seconds,
                                                     std::function<void()> Callback) {
    // The time is in scaled seconds, so it stretches or shrinks with the time scale.
    co_await engine::Delay(static_cast<double>(seconds));
    Run(Callback);
}

engine::Routine FrameworkUtility::InSecondsIntervalCoroutine(engine::Component* self, float seconds,
                                                             float interval,
                                                             std::function<void()> Callback) {
    // Not a coroutine itself, so the check throws at the call. self is the component whose
    // activity is watched, and it may differ from the host the caller starts the routine on.
    return IntervalRoutine(&Host(self, "InSecondsIntervalCoroutine"), seconds, interval,
                           std::move(Callback));
}

engine::RoutineHandle FrameworkUtility::OnEndOfFrame(engine::Component* self,
                                                     std::function<void()> Callback) {
    return engine::Routines::Start(Host(self, "OnEndOfFrame"),
                                   EndOfFrameCoroutine(std::move(Callback)));
}

engine::RoutineHandle FrameworkUtility::OnUpdate(engine::Component* self,
                                                 std::function<void()> Callback) {
    // The single-frame case of InUpdates: the callback runs once, not on every update.
    return InUpdates(self, 1, std::move(Callback));
}

engine::RoutineHandle FrameworkUtility::InUpdates(engine::Component* self, int updates,
                                                  std::function<void()> Callback) {
    return engine::Routines::Start(Host(self, "InUpdates"),
                                   InUpdatesCoroutine(updates, std::move(Callback)));
}

engine::RoutineHandle FrameworkUtility::OnFixedUpdate(engine::Component* self,
                                                      std::function<void()> Callback) {
    // Also a single call, after the next fixed step.
    return InFixedUpdates(self, 1, std::move(Callback));
}

engine::RoutineHandle FrameworkUtility::InFixedUpdates(engine::Component* self, int ticks,
                                                       std::function<void()> Callback) {
    return engine::Routines::Start(Host(self, "InFixedUpdates"),
                                   InFixedUpdatesCoroutine(ticks, std::move(Callback)));
}

engine::RoutineHandle FrameworkUtility::InSeconds(engine::Component* self, float seconds,
                                                  std::function<void()> Callback) {
    // The callback fires once. For repeated calls use InSecondsInterval.
    return engine::Routines::Start(Host(self, "InSeconds"),
                                   InSecondsCoroutine(seconds, std::move(Callback)));
}

engine::RoutineHandle FrameworkUtility::InSecondsInterval(engine::Component* self, float seconds,
                                                          float interval,
                                                          std::function<void()> Callback) {
    engine::Component& host = Host(self, "InSecondsInterval");
    // Here the host has two roles: it runs the routine and is also the component whose active
    // state decides whether the interval goes on.
    return engine::Routines::Start(
        host, InSecondsIntervalCoroutine(&host, seconds, interval, std::move(Callback)));
}
