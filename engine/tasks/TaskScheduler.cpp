#include "engine/tasks/TaskScheduler.h"

#include <stdexcept>

#include "engine/core/Component.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace engine {

// ---------------------------------------------------------------------------------------------
// Index
//  - starting jobs (StartTask lands here too)
//  - waits and the frame passes
//  - stopping and ending jobs; host notifications; shutdown
// ---------------------------------------------------------------------------------------------

using detail::Job;
using detail::JobKind;
using detail::WakePoint;

TaskScheduler::TaskScheduler(Runtime& runtime) : runtime_(runtime) {}

TaskScheduler::~TaskScheduler() {
    EndAll();
}

TaskScheduler& TaskScheduler::Get() {
    return Runtime::Current().GetOrAddSystem<TaskScheduler>();
}

// --- starting jobs -----------------------------------------------------------------------------

namespace detail {

void StartDetached(Frame frame, const Object* context) {
    TaskScheduler::Get().Start(std::move(frame), JobKind::Task, context, nullptr);
}

void Suspend(PromiseBase& promise, std::coroutine_handle<> leaf, Waiter& waiter) {
    if (promise.job == nullptr) {
        throw std::logic_error("a wait was awaited outside a started task");
    }
    promise.job->scheduler->Suspend(*promise.job, leaf, waiter);
}

}  // namespace detail

std::shared_ptr<Job> TaskScheduler::Start(detail::Frame frame, JobKind kind, const Object* context,
                                          const Component* host) {
    auto job = std::make_shared<Job>();
    job->frame = std::move(frame);
    job->kind = kind;
    job->host = host;
    job->scheduler = this;
    if (context != nullptr) {
        // Engine objects are shared-owned; anything else is not kept, and not named in the log.
        job->keepAlive = context->weak_from_this().lock();
        job->context = job->keepAlive ? context : nullptr;
    }
    job->frame.Promise()->job = job.get();
    job->slot = jobs_.size();
    jobs_.push_back(job);
    if (host != nullptr) {
        std::vector<Job*>& list = hosted_[host];
        job->hostSlot = list.size();
        list.push_back(job.get());
    }
    Resume(job, job->frame.Handle());
    return job;
}

// --- waits and the frame passes ----------------------------------------------------------------

void TaskScheduler::Suspend(Job& job, std::coroutine_handle<> leaf, detail::Waiter& waiter) {
    job.leaf = leaf;
    job.waiter = &waiter;
    job.waitId = ++nextWaitId_;
    waiter.Arm(runtime_.GetClock());
    waits_[static_cast<int>(waiter.Point())].push_back({jobs_[job.slot], job.waitId});
}

bool TaskScheduler::IsCurrent(const Entry& entry) {
    const Job& job = *entry.job;
    return !job.finished && job.waiter != nullptr && job.waitId == entry.waitId;
}

void TaskScheduler::OnFixedStep() {
    RunPass(WakePoint::FixedStep);
}

void TaskScheduler::OnAdvance() {
    RunPass(WakePoint::Advance);
}

void TaskScheduler::OnEndOfFrame() {
    RunPass(WakePoint::EndOfFrame);
}

void TaskScheduler::RunPass(WakePoint point) {
    std::vector<Entry>& list = waits_[static_cast<int>(point)];
    const Clock& clock = runtime_.GetClock();
    // Waits registered during the pass are appended beyond `count` and wait for the next pass.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!IsCurrent(list[i]) || !list[i].job->waiter->IsDue(clock)) {
            continue;
        }
        std::shared_ptr<Job> job = list[i].job;  // resuming may grow the list
        Resume(job, job->leaf);
    }
    std::erase_if(list, [](const Entry& entry) { return !IsCurrent(entry); });
}

void TaskScheduler::Resume(const std::shared_ptr<Job>& job, std::coroutine_handle<> handle) {
    job->running = true;
    job->waiter = nullptr;
    job->leaf = {};
    // Exceptions never leave a resume: each coroutine's promise keeps what escaped its body.
    handle.resume();
    job->running = false;
    if (job->frame.Done() || job->stopRequested) {
        Finish(*job);
    }
}

// --- stopping and ending jobs ------------------------------------------------------------------

void TaskScheduler::Stop(Job& job) {
    if (job.finished) {
        return;
    }
    if (job.running) {
        job.stopRequested = true;
        return;
    }
    Finish(job);
}

void TaskScheduler::Finish(Job& job) {
    if (job.finished) {
        return;
    }
    job.finished = true;
    job.waiter = nullptr;
    job.leaf = {};
    std::shared_ptr<Job> keep = jobs_[job.slot];
    if (job.slot + 1 != jobs_.size()) {
        jobs_[job.slot] = std::move(jobs_.back());
        jobs_[job.slot]->slot = job.slot;
    }
    jobs_.pop_back();
    if (job.host != nullptr) {
        auto it = hosted_.find(job.host);
        if (it != hosted_.end()) {
            std::vector<Job*>& list = it->second;
            list[job.hostSlot] = list.back();
            list[job.hostSlot]->hostSlot = job.hostSlot;
            list.pop_back();
            if (list.empty()) {
                hosted_.erase(it);
            }
        }
    }
    const std::exception_ptr error = job.frame.Done() ? job.frame.Promise()->error : nullptr;
    // The frame's locals may still read the context, so it is released last.
    job.frame.Destroy();
    if (error) {
        LogException(error, job.context);
    }
    job.keepAlive.reset();
}

void TaskScheduler::StopHosted(const Component& host, JobKind kind) {
    auto it = hosted_.find(&host);
    if (it == hosted_.end()) {
        return;
    }
    // Stopping runs frame destructors, which may start or stop other jobs: work on a copy.
    std::vector<std::shared_ptr<Job>> targets;
    for (Job* job : it->second) {
        if (job->kind == kind) {
            targets.push_back(jobs_[job->slot]);
        }
    }
    for (auto& job : targets) {
        Stop(*job);
    }
}

void TaskScheduler::OnObjectDeactivated(GameObject& object) {
    if (hosted_.empty()) {
        return;
    }
    const auto& components = object.GetAllComponents();
    for (std::size_t i = 0; i < components.size(); ++i) {
        std::shared_ptr<Component> component = components[i];
        StopHosted(*component, JobKind::Routine);
    }
}

void TaskScheduler::OnComponentDestroyed(Component& component) {
    StopHosted(component, JobKind::Routine);
    StopHosted(component, JobKind::Invoke);
}

void TaskScheduler::OnShutdown() {
    EndAll();
}

void TaskScheduler::EndAll() {
    // Ending a job may start another (from a destructor in its frame); those end here too.
    while (!jobs_.empty()) {
        std::shared_ptr<Job> job = jobs_.back();
        Finish(*job);
    }
    for (auto& list : waits_) {
        list.clear();
    }
    hosted_.clear();
}

}  // namespace engine
