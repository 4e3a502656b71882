#pragma once
// The frame system that runs started tasks, routines and delayed calls (jobs). A job runs at once,
// inside the call that starts it, up to its first wait; afterwards the scheduler resumes it at the
// wake point of each wait (fixed step, advance or end of frame), polling waits in the order they
// were registered. A job keeps its context object (a task's context, a routine's host) in memory
// until it ends. Frames are destroyed exactly once: when the job ends, when it is stopped, or at
// runtime shutdown for jobs still waiting then.
//
// Index: job record; TaskScheduler (game-facing queries, frame hooks, the calls the task types
// use).

#include <coroutine>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/Waiter.h"

namespace engine {

class Component;
class GameObject;
class Object;
class Runtime;
class TaskScheduler;

namespace detail {

enum class JobKind {
    Task,     // started by StartTask; ends only with its body
    Routine,  // hosted; also ends when stopped or when the host's object goes inactive or away
    Invoke,   // hosted delayed call; also ends when cancelled or when the host is destroyed
};

struct Job {
    Frame frame;                              // the outermost coroutine
    std::shared_ptr<const Object> keepAlive;  // the context, kept in memory until the job ends
    const Object* context = nullptr;          // names the job in its error log
    const Component* host = nullptr;          // routines and delayed calls only
    JobKind kind = JobKind::Task;
    TaskScheduler* scheduler = nullptr;
    std::coroutine_handle<> leaf;  // the coroutine that waits
    Waiter* waiter = nullptr;      // its wait (in the leaf's frame); null when not waiting
    std::uint64_t waitId = 0;      // tells the current wait from stale ones
    std::size_t slot = 0;          // index in the scheduler's job list
    std::size_t hostSlot = 0;      // index in the host's job list
    bool running = false;          // on the stack now
    bool stopRequested = false;    // stopped while running: ends at its next wait
    bool finished = false;
};

}  // namespace detail

class TaskScheduler final : public FrameSystem {
public:
    explicit TaskScheduler(Runtime& runtime);
    ~TaskScheduler() override;
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;

    // The current runtime's scheduler, added on first use.
    static TaskScheduler& Get();

    // Jobs started and not yet ended (tasks, routines and delayed calls).
    int GetPendingCount() const { return static_cast<int>(jobs_.size()); }

    void OnFixedStep() override;
    void OnAdvance() override;
    void OnEndOfFrame() override;
    void OnShutdown() override;
    void OnObjectDeactivated(GameObject& object) override;
    void OnComponentDestroyed(Component& component) override;

    // --- used by StartTask, Routines, Invoke and the waits ---------------------------------------

    // Takes ownership of a coroutine that has not run, runs it to its first wait and returns its
    // job (ended already when the body did not wait). `host` is set for routines and delayed calls.
    std::shared_ptr<detail::Job> Start(detail::Frame frame, detail::JobKind kind,
                                       const Object* context, const Component* host);
    // Registers the wait that `leaf`, a coroutine of the job, suspends on.
    void Suspend(detail::Job& job, std::coroutine_handle<> leaf, detail::Waiter& waiter);
    // Ends a job without resuming it again; a job that is running ends at its next wait.
    void Stop(detail::Job& job);
    // Stops the jobs of one kind hosted by a component.
    void StopHosted(const Component& host, detail::JobKind kind);

private:
    struct Entry {
        std::shared_ptr<detail::Job> job;
        std::uint64_t waitId;
    };
    static bool IsCurrent(const Entry& entry);

    void RunPass(detail::WakePoint point);
    void Resume(const std::shared_ptr<detail::Job>& job, std::coroutine_handle<> handle);
    void Finish(detail::Job& job);
    void EndAll();

    Runtime& runtime_;
    std::vector<std::shared_ptr<detail::Job>> jobs_;  // unordered (swap-removed)
    std::vector<Entry> waits_[detail::kWakePointCount];
    std::unordered_map<const Component*, std::vector<detail::Job*>> hosted_;
    std::uint64_t nextWaitId_ = 0;
};

}  // namespace engine
