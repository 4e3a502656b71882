/*
 * Starts routines as scheduler jobs tied to a host and gives out weak handles, so a handle does
 * not keep an ended job in memory.
 */
#include "engine/tasks/Routines.h"

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tasks/TaskScheduler.h"

namespace engine {

bool RoutineHandle::IsRunning() const {
    std::shared_ptr<detail::Job> job = job_.lock();
    return job != nullptr && !job->finished;
}

RoutineHandle Routines::Start(Component& host, Routine body) {
    GameObject* object = host.GetGameObject();
    // Taken before the activity check, so an empty or used body raises even on an inactive host;
    // on refusal the local frame destroys the coroutine unrun.
    detail::Frame frame = detail::TaskAccess::Take(body);
    if (!object->IsActiveInHierarchy()) {
        Log::Error(
            "Routine not started: the object '" + object->GetNameUnchecked() + "' is inactive",
            &host);
        return {};
    }
    return RoutineHandle(
        TaskScheduler::Get().Start(std::move(frame), detail::JobKind::Routine, &host, &host));
}

void Routines::Stop(const RoutineHandle& handle) {
    // The locked pointer keeps the job alive throughout the Stop call, which goes to the job's own
    // scheduler.
    std::shared_ptr<detail::Job> job = handle.job_.lock();
    if (job != nullptr && !job->finished) {
        job->scheduler->Stop(*job);
    }
}

void Routines::StopAll(Component& host) {
    TaskScheduler::Get().StopHosted(host, detail::JobKind::Routine);
}

}  // namespace engine
