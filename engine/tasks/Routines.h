#pragma once
// Routines: coroutines hosted on a component. A routine is a Task<> started on a host; it runs at
// once, inside Start, up to its first wait, and then resumes at its waits' wake points (Awaiters.h:
// NextFrame, WaitFrames, EndOfFrame, NextFixedStep, Delay in either time base). It ends with its
// body, when stopped through its handle or with StopAll, and when the host's object is deactivated
// or destroyed, or the host itself destroyed. Disabling the host does not stop it. A stopped
// routine never resumes; one that stops itself runs on to its next wait and ends there. An
// exception escaping a routine is logged with the host and ends that routine.
//
//     Routine Blink::Run(int times) {
//         for (int i = 0; i < times; ++i) {
//             co_await Delay(0.1);
//             Toggle();
//         }
//     }
//     handle = Routines::Start(*this, Run(3));

#include <memory>

#include "engine/tasks/Task.h"

namespace engine {

class Component;

namespace detail {
struct Job;
}

using Routine = Task<>;

// Weak handle of a started routine; a default-made handle refers to nothing.
class RoutineHandle {
public:
    RoutineHandle() = default;
    // False once the routine ended, was stopped or never started.
    bool IsRunning() const;

private:
    friend class Routines;
    explicit RoutineHandle(std::weak_ptr<detail::Job> job) : job_(std::move(job)) {}

    std::weak_ptr<detail::Job> job_;
};

class Routines {
public:
    // Starts `body` on the host. MissingReferenceError when the host is destroyed (or not
    // attached); ArgumentError for an empty or used body. A host whose object is inactive in the
    // hierarchy is refused with an error log and an empty handle, and the body does not run.
    static RoutineHandle Start(Component& host, Routine body);
    // Stops the routine; nothing for an empty handle or an ended routine.
    static void Stop(const RoutineHandle& handle);
    // Stops every routine of the host (delayed calls are not routines; see CancelInvokes).
    static void StopAll(Component& host);
};

}  // namespace engine
