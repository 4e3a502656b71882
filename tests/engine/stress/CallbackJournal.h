#pragma once
// The stress test's record of every callback each probe component heard, keyed by the component's
// instance id, and the lifecycle rules checked as each call arrives: OnCreate at most once,
// OnEnable/OnDisable alternating from OnEnable, OnStart at most once and only while enabled, frame,
// contact and pointer calls only while enabled (frame calls after OnStart, OnUpdate and
// OnLateUpdate once a frame), nothing after
// OnDestroy, and, once the runtime is gone, OnDestroy exactly once for every created component.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace stresstest {

enum class Hook {
    Create,
    Enable,
    Start,
    Update,
    LateUpdate,
    FixedUpdate,
    Disable,
    Destroy,
    Contact,
    Pointer,
    Quit,
    Pause,  // pause and resume
};

std::string_view HookName(Hook hook);
// OnUpdate, OnLateUpdate and OnFixedUpdate.
bool IsFrameHook(Hook hook);

class CallbackJournal {
public:
    // What one component has heard so far.
    struct Life {
        bool created = false;
        bool enabled = false;  // between OnEnable and OnDisable
        bool started = false;
        int destroys = 0;
        int lastUpdateFrame = -1;  // frame of the last OnUpdate, and of the last OnLateUpdate
        int lastLateFrame = -1;
    };

    // Records a call made in `frame` and returns what it broke (empty when nothing).
    // `activeAndEnabled` is the component's own answer at the time of the call.
    std::string Note(int id, Hook hook, bool activeAndEnabled, int frame);
    // Every component that was created and heard no OnDestroy, or more than one.
    std::vector<std::string> CheckAllDestroyed() const;
    // Components that should be in the runtime's per-frame list: enabled, started, not destroyed.
    int CountFrameListed() const;

    const Life* Find(int id) const;

private:
    std::unordered_map<int, Life> lives_;
};

}  // namespace stresstest
