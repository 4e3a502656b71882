#pragma once
// The tween engine: tweens and delayed calls, stepped once per frame after the OnUpdate pass.
//
// Sections: rules | system access | generic tweens | transform tweens | delayed calls | killing
//
// Rules every tween follows:
// - Time: each tween runs on the scaled clock (frozen at time scale 0) unless SetRealTime() is set.
//   It counts time from the clock reading at its commit, so one made during a frame's updates has
//   not moved after that frame's step and has moved by one frame's time after the next.
// - Start: the start value is read when the tween starts, which is at its commit when it has no
//   delay (see Tween.h: start callbacks and zero durations take effect inside the creating call).
// - Order: tweens step in the order they were committed, so of two tweens on one property the one
//   made last writes last and wins. A tween made inside another's callback gets its first step in
//   the next frame.
// - Targets: every tween names an engine object as its target (a delayed call may have none). The
//   tween keeps the target's memory alive while it runs and is dropped, without a write or a
//   callback, once the target is destroyed. Deactivating the target's object does not pause it.
// - Callbacks (start, completion, delayed calls) and the getters, setters and custom applies of
//   generic tweens are game code: an exception from one is logged at error level. An exception from
//   a getter, setter or apply also drops its tween, so a broken tween is reported once, not per
//   frame.
// - Killing never runs a completion unless asked to (Tween::Kill(true)).

#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/FrameSystem.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {

class Object;
class Transform;
namespace detail {
class TweenTrack;
struct TweenState;
}  // namespace detail

class Tweens final : public FrameSystem {
public:
    enum class Axis { X, Y, Z };
    enum class RotateMode {
        Shortest,  // along the shortest arc from the start rotation to the end rotation
        Literal,   // through the literal Euler difference: (0, 360, 0) from identity is a full turn
    };

    Tweens() = default;
    ~Tweens() override;

    // --- System access ---------------------------------------------------------------------------

    // The current runtime's tween engine, added to it on first use.
    static Tweens& Get();
    // Tweens and delayed calls that wait for their delay or run.
    int GetActiveCount() const;

    // --- Generic tweens --------------------------------------------------------------------------
    // A value read through `getter` when the tween starts and written through `setter` each frame.
    // The target is the object whose destruction ends the tween and that Kill(target) matches; it
    // must be a live engine object (ArgumentError for null, MissingReferenceError when destroyed).
    // Durations are seconds of the tween's time base; ArgumentError when negative or not finite.

    static TweenBuilder To(Object* target, std::function<float()> getter,
                           std::function<void(float)> setter, float end, float duration);
    static TweenBuilder To(Object* target, std::function<glm::vec2()> getter,
                           std::function<void(glm::vec2)> setter, glm::vec2 end, float duration);
    static TweenBuilder To(Object* target, std::function<glm::vec3()> getter,
                           std::function<void(glm::vec3)> setter, glm::vec3 end, float duration);
    // Colours are RGBA.
    static TweenBuilder To(Object* target, std::function<glm::vec4()> getter,
                           std::function<void(glm::vec4)> setter, glm::vec4 end, float duration);
    // Calls `apply` each frame with the eased progress (0 at the start, exactly 1 at the end), for
    // effects that are not a value between two ends (text scrambles, for instance).
    static TweenBuilder Custom(Object* target, float duration, std::function<void(float)> apply);

    // --- Transform tweens ------------------------------------------------------------------------
    // The transform is the target.

    // World position; LocalMove: local position.
    static TweenBuilder Move(Transform* transform, glm::vec3 end, float duration);
    static TweenBuilder LocalMove(Transform* transform, glm::vec3 end, float duration);
    // One coordinate of the world (or local) position; the other two are left as they are each
    // frame.
    static TweenBuilder MoveAxis(Transform* transform, Axis axis, float end, float duration);
    static TweenBuilder LocalMoveAxis(Transform* transform, Axis axis, float end, float duration);
    // World rotation, along the shortest arc.
    static TweenBuilder Rotate(Transform* transform, glm::quat end, float duration);
    // Local rotation to Euler angles (degrees, applied z, x, y).
    static TweenBuilder LocalRotate(Transform* transform, glm::vec3 eulerDegrees, float duration,
                                    RotateMode mode = RotateMode::Shortest);
    // Local scale.
    static TweenBuilder Scale(Transform* transform, glm::vec3 end, float duration);
    // Swings the local scale from its start value towards start + punch and back, overshooting the
    // start by `elasticity` (0..1) of each swing on the way back, `vibrato` (0 or more) extra
    // swings that shrink to nothing, ending exactly on the start value. ArgumentError outside those
    // ranges.
    static TweenBuilder PunchScale(Transform* transform, glm::vec3 punch, float duration,
                                   int vibrato, float elasticity);
    // World position to `end` while hopping `jumps` (1 or more) times, each hop `jumpPower` units
    // above the straight line; the ease drives both the travel and the hops.
    static TweenBuilder Jump(Transform* transform, glm::vec3 end, float jumpPower, int jumps,
                             float duration);

    // --- Delayed calls ---------------------------------------------------------------------------
    // Calls `call` once, `seconds` after the commit (a tween with no value: SetRealTime and
    // OnStart apply; a delay of 0 calls it inside the creating call). With a target, the call is
    // dropped when the target is destroyed and Kill(target) matches it. ArgumentError for an empty
    // call or a bad delay.
    static TweenBuilder DelayedCall(float seconds, std::function<void()> call,
                                    Object* target = nullptr);

    // --- Killing ---------------------------------------------------------------------------------

    // Kills the tweens and delayed calls whose target is exactly this object, without completing
    // them; returns how many. A null target matches nothing.
    static int Kill(const Object* target);
    static void KillAll();

    void OnAdvance() override;
    void OnShutdown() override;

private:
    friend class Tween;
    friend class TweenBuilder;

    // Validates and packs a tween; a null target is allowed (delayed calls).
    static TweenBuilder Make(Object* target, std::unique_ptr<detail::TweenTrack> track,
                             float duration, std::function<void()> onComplete = nullptr);
    static Transform* RequireTransform(Transform* transform);
    void Commit(std::shared_ptr<detail::TweenState> state);
    // Brings the tween up to the clock; false once it is finished.
    bool Step(detail::TweenState& state, double scaledNow, double realNow);
    bool Start(detail::TweenState& state);
    void Complete(detail::TweenState& state);
    void KillNow(detail::TweenState& state, bool complete);
    bool ApplyGuarded(detail::TweenState& state, float eased);
    void Compact();

    std::vector<std::shared_ptr<detail::TweenState>> tweens_;  // in commit order
};

}  // namespace engine
