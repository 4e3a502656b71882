// FrameworkUtility: motion over time (routines and tweens that move, turn, resize and recolour).

#include <algorithm>
#include <utility>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/MathUtil.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/tasks/Awaiters.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "framework/util/FrameworkUtility.h"
#include "framework/util/HelperArguments.h"

using helperargs::Require;
using helperargs::RequireSeconds;

namespace {

// The property the colour routine writes.
constexpr const char* kColorProperty = "_Color";

// 3t^2 - 2t^3 of t clamped to [0, 1]: eases in and out, exactly 0 and 1 at the ends.
float Smoothstep(float t) {
    // The clamp lets callers pass progress that has run past 1. Examples: 0.25 gives 0.15625 and
    // 0.5 gives 0.5.
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// The progress after one more frame of a routine lasting `duration` scaled seconds.
float Advance(float t, float duration) {
    // A frame of 0.5 s in a 2 s routine adds 0.25. The result may pass 1, so callers must cap it
    // or test for >= 1. A zero duration finishes in one step and avoids the division.
    return duration > 0.0f ? t + engine::Time::DeltaTime() / duration : 1.0f;
}

void Call(const std::function<void()>& callback) {
    // Calling an empty std::function throws, so a missing callback is skipped.
    if (callback) {
        callback();
    }
}

// The rotation whose forward looks along `direction` with world up as near its up as can be; the
// rotation `fallback` when the direction is zero.
glm::quat LookRotation(const glm::vec3& direction, const glm::quat& fallback) {
    // Normalising a zero vector would give NaN and spoil the rotation, hence the early return.
    if (glm::length(direction) < 1e-6f) {
        return fallback;
    }
    const glm::vec3 forward = glm::normalize(direction);
    // World up crossed with forward gives the right axis: forward (0, 0, 1) gives (1, 0, 0). It
    // shrinks to zero as forward nears vertical, which the next test catches.
    glm::vec3 right = glm::cross(glm::vec3(0, 1, 0), forward);
    if (glm::length(right) < 1e-6f) {
        // Straight up or down: any right axis will do.
        right = glm::cross(glm::vec3(0, 0, 1), forward);
    }
    // The cross product is shorter than 1 unless its inputs are perpendicular. quat_cast needs
    // unit, mutually perpendicular columns, so it is normalised here.
    right = glm::normalize(right);
    // The columns are right, up and forward. Forward crossed with right is already of unit length,
    // so up needs no normalising.
    return glm::quat_cast(glm::mat3(right, glm::cross(forward, right), forward));
}

glm::quat LookAtTarget(const engine::Transform& tf, const engine::Transform& target) {
    // When both stand at the same position there is no direction to look in, and tf keeps its
    // current rotation.
    return LookRotation(target.GetPosition() - tf.GetPosition(), tf.GetRotation());
}

// The coroutines behind the members: plain functions, so that every parameter is copied into the
// coroutine's frame. Transforms are held weakly and tested at each resumption.

engine::Routine MoveRoutine(engine::Ref<engine::Transform> origin,
                            engine::Ref<engine::Transform> target, glm::vec3 offset, float duration,
                            float delay, std::function<void()> done) {
    co_await engine::Delay(static_cast<double>(delay));
    if (!origin || !target) {
        co_return;
    }
    // Read after the delay, so movement during the wait is part of the starting point and causes
    // no jump.
    const glm::vec3 start = origin->GetPosition();
    float t = 0.0f;
    while (t < 1.0f) {
        // Progress advances before the first wait, so the first step happens in the frame in which
        // the delay ends. With a zero duration, that step already reaches the target.
        t = Advance(t, duration);
        // The target's position is read again each frame, so the path bends after a moving target
        // and ends at its current position plus offset. Start stays fixed. At half the duration
        // the origin is halfway between the two.
        origin->SetPosition(
            engine::LerpExactEnd(start, target->GetPosition() + offset, Smoothstep(t)));
        co_await engine::NextFrame();
        // Either transform may have been destroyed while the routine slept, so both are tested
        // before the loop touches them again. Leaving here skips the callback.
        if (!origin || !target) {
            co_return;
        }
    }
    // Runs one frame after the final step, since the loop waits once more after reaching the end.
    Call(done);
}

engine::Routine ForwardRoutine(engine::Ref<engine::Transform> tf, glm::vec3 direction,
                               float speed) {
    for (;;) {
        co_await engine::NextFrame();
        // The loop has no other exit: it stops when the transform is gone, or when its object is
        // inactive and speed is not positive. The null test comes first because the rest
        // dereferences tf.
        if (!tf || !(tf->GetGameObject()->IsActiveInHierarchy() || speed > 0.0f)) {
            co_return;
        }
        // Moves along the transform's own axes, so turning it changes the course. The direction is
        // not normalised, so its length scales the speed: length 2 at speed 3 covers 6 units per
        // second.
        tf->Translate(direction * speed * engine::Time::DeltaTime(), engine::Space::Self);
    }
}

engine::Routine LookRoutine(engine::Ref<engine::Transform> tf,
                            engine::Ref<engine::Transform> target, float duration,
                            std::function<void()> done) {
    float t = 0.0f;
    while (t < 1.0f) {
        // Waiting first means that nothing turns in the frame that starts the routine.
        co_await engine::NextFrame();
        if (!tf || !target) {
            co_return;
        }
        t = Advance(t, duration);
        const glm::quat look = LookAtTarget(*tf, *target);
        // The slerp starts from the current rotation, not from the first one, so the turn closes
        // in faster than linearly. With four equal frames towards a still target, t is 0.25, 0.5,
        // 0.75 and 1, leaving 75%, 37.5%, about 9.4% and 0% of the angle. The last step sets the
        // look rotation directly, so it ends exact.
        tf->SetRotation(t >= 1.0f ? look : glm::slerp(tf->GetRotation(), look, t));
    }
    co_await engine::NextFrame();
    // The callback comes one frame after the last turn, and only if both transforms still exist.
    if (tf && target) {
        Call(done);
    }
}

engine::Routine ProgressRoutine(engine::Ref<engine::RectTransform> rtf, glm::vec2 start,
                                glm::vec2 end, float duration) {
    float t = 0.0f;
    while (t < 1.0f) {
        co_await engine::NextFrame();
        if (!rtf) {
            co_return;
        }
        t = Advance(t, duration);
        // Linear, without easing. The cap keeps a long last frame from pushing the size past the
        // end.
        rtf->SetSizeDelta(engine::LerpExactEnd(start, end, std::min(t, 1.0f)));
    }
    // Keeps the routine running for one more frame after the final size is set.
    co_await engine::NextFrame();
}

engine::Routine ColorRoutine(engine::Ref<engine::Renderer> renderer, glm::vec4 color1,
                             glm::vec4 color2, float duration, std::function<void()> done) {
    // The renderer was checked when the routine was built, but may be gone by the time it first
    // runs.
    if (!renderer) {
        co_return;
    }
    engine::MaterialPropertyBlock block;
    // Existing overrides are read once before the loop, so that writing the block back each frame
    // changes the colour and keeps the others as they were at the start.
    renderer->GetPropertyBlock(block);
    float t = 0.0f;
    while (t < 1.0f) {
        co_await engine::NextFrame();
        if (!renderer) {
            co_return;
        }
        t = Advance(t, duration);
        block.SetColor(kColorProperty, engine::LerpExactEnd(color1, color2, Smoothstep(t)));
        renderer->SetPropertyBlock(block);
    }
    co_await engine::NextFrame();
    // As in LookRoutine, the callback waits one frame after the last write and is dropped if the
    // renderer has gone.
    if (renderer) {
        Call(done);
    }
}

}  // namespace

engine::RoutineHandle FrameworkUtility::MoveToTarget(engine::Component* self,
                                                     engine::Transform* origin,
                                                     engine::Transform* target, float duration,
                                                     float delay,
                                                     std::function<void()> OnCompleted) {
    // The same move with no offset, so the origin ends on the target itself.
    return MoveToTarget(self, origin, target, glm::vec3(0.0f), duration, delay,
                        std::move(OnCompleted));
}

engine::RoutineHandle FrameworkUtility::MoveToTarget(engine::Component* self,
                                                     engine::Transform* origin,
                                                     engine::Transform* target, glm::vec3 offset,
                                                     float duration, float delay,
                                                     std::function<void()> OnCompleted) {
    // The host only runs the routine. The transform that moves is origin, which may belong to
    // another object.
    engine::Component& host = Require(self, "MoveToTarget");
    return engine::Routines::Start(
        host, C_MoveToTarget(origin, target, offset, duration, delay, std::move(OnCompleted)));
}

engine::Routine FrameworkUtility::C_MoveToTarget(engine::Transform* tf, engine::Transform* target,
                                                 float duration, float delay,
                                                 std::function<void()> Callback) {
    return C_MoveToTarget(tf, target, glm::vec3(0.0f), duration, delay, std::move(Callback));
}

engine::Routine FrameworkUtility::C_MoveToTarget(engine::Transform* tf, engine::Transform* target,
                                                 glm::vec3 offset, float duration, float delay,
                                                 std::function<void()> Callback) {
    // This function is not a coroutine itself, so bad arguments throw at the call and not later
    // inside the running routine. The other routine builders in this group that check their
    // arguments work the same way.
    Require(tf, "MoveToTarget");
    Require(target, "MoveToTarget");
    RequireSeconds(duration, "MoveToTarget", "duration");
    RequireSeconds(delay, "MoveToTarget", "delay");
    return MoveRoutine(tf, target, offset, duration, delay, std::move(Callback));
}

void FrameworkUtility::MoveForward(engine::Rigidbody* rgbd, glm::vec3 direction, float speed) {
    // One push and no routine: each call adds direction * speed to the velocity, so repeated calls
    // build up.
    Require(rgbd, "MoveForward").AddForce(direction * speed, engine::ForceMode::VelocityChange);
}

void FrameworkUtility::MoveForward(engine::Component* self, glm::vec3 direction, float speed) {
    engine::Component& host = Require(self, "MoveForward");
    // Moves the host's own transform. No handle is returned, so the end comes from the conditions
    // in ForwardRoutine or from the host's routines being stopped.
    engine::Routines::Start(host, I_MoveForward(host.GetTransform(), direction, speed));
}

engine::Routine FrameworkUtility::I_MoveForward(engine::Transform* tf, glm::vec3 direction,
                                                float speed) {
    Require(tf, "MoveForward");
    return ForwardRoutine(tf, direction, speed);
}

void FrameworkUtility::SmoothLookAt(engine::Transform* tf, const engine::Transform* target,
                                    float damping) {
    engine::Transform& turned = Require(tf, "SmoothLookAt");
    const glm::quat look = LookAtTarget(turned, Require(target, "SmoothLookAt"));
    // One step per call, so call it every frame. With damping 5 and a frame of 0.02 s, t is 0.1, a
    // tenth of the remaining turn. The clamp stops a long frame from overshooting, and zero or
    // negative damping turns nothing.
    const float t = std::clamp(engine::Time::DeltaTime() * damping, 0.0f, 1.0f);
    turned.SetRotation(t >= 1.0f ? look : glm::slerp(turned.GetRotation(), look, t));
}

void FrameworkUtility::SmoothLookAtInSeconds(engine::Component* self, engine::Transform* tf,
                                             engine::Transform* target, float damping,
                                             float duration, std::function<void()> OnCompleted) {
    engine::Component& host = Require(self, "SmoothLookAtInSeconds");
    // tf and target are checked while the routine is built, so nothing starts if either is
    // missing.
    engine::Routines::Start(
        host, I_SmoothLookAtInSeconds(tf, target, damping, duration, std::move(OnCompleted)));
}

engine::Routine FrameworkUtility::I_SmoothLookAtInSeconds(engine::Transform* tf,
                                                          engine::Transform* target, float damping,
                                                          float duration,
                                                          std::function<void()> OnCompleted) {
    (void)damping;  // kept for callers written against the damped step
    Require(tf, "SmoothLookAtInSeconds");
    Require(target, "SmoothLookAtInSeconds");
    RequireSeconds(duration, "SmoothLookAtInSeconds", "duration");
    return LookRoutine(tf, target, duration, std::move(OnCompleted));
}

void FrameworkUtility::DoTransform(engine::Transform* tf, engine::Transform* target, float duration,
                                   float delay, std::function<void()> OnCompleted) {
    Require(tf, "DoTransform");
    const engine::Transform& to = Require(target, "DoTransform");
    // The target's pose is read once, at the call. Unlike MoveToTarget, the tween does not follow
    // a target that moves later.
    engine::Tweens::Move(tf, to.GetPosition(), duration).SetDelay(delay);
    // Both tweens share duration and delay, and the callback hangs on the rotation alone so that
    // it fires once and not twice.
    engine::Tweens::Rotate(tf, to.GetRotation(), duration)
        .SetDelay(delay)
        .OnComplete(std::move(OnCompleted));
}

void FrameworkUtility::DoLocalTransform(engine::Transform* tf, engine::Transform* target,
                                        float duration, float delay,
                                        std::function<void()> OnCompleted) {
    Require(tf, "DoLocalTransform");
    const engine::Transform& to = Require(target, "DoLocalTransform");
    // Works on values relative to each parent: tf takes over the target's local numbers, so the
    // two coincide in the world only if their parents match.
    engine::Tweens::LocalMove(tf, to.GetLocalPosition(), duration).SetDelay(delay);
    engine::Tweens::LocalRotate(tf, to.GetLocalEulerAngles(), duration)
        .SetDelay(delay)
        .OnComplete(std::move(OnCompleted));
}

void FrameworkUtility::DOProgress(engine::RectTransform* rtf, float max, float percent,
                                  engine::Component* component, float duration) {
    engine::RectTransform& rect = Require(rtf, "DOProgress");
    RequireSeconds(duration, "DOProgress", "duration");
    const glm::vec2 size = rect.GetSizeDelta();
    // percent is a fraction, not 0 to 100: max 200 and percent 0.25 give a width of 50. The height
    // is kept.
    const glm::vec2 end(max * percent, size.y);
    if (duration > 0.0f) {
        // The component is needed only on this path. With a zero duration the size is set at once
        // and a null component goes unnoticed.
        engine::Routines::Start(Require(component, "DOProgress"),
                                I_Progress(rtf, size, end, duration));
    } else {
        rect.SetSizeDelta(end);
    }
}

engine::Routine FrameworkUtility::I_Progress(engine::RectTransform* rtf, glm::vec2 start,
                                             glm::vec2 end, float duration) {
    // start is taken from the caller and not read from the rect, so the first step may jump if the
    // two differ.
    Require(rtf, "I_Progress");
    RequireSeconds(duration, "I_Progress", "duration");
    return ProgressRoutine(rtf, start, end, duration);
}

void FrameworkUtility::LerpColor(engine::Component* self, engine::Renderer* renderer,
                                 glm::vec4 color1, glm::vec4 color2, float duration,
                                 std::function<void()> OnCompleted) {
    // The host is checked before the routine is built, so a missing host is reported ahead of a
    // missing renderer.
    engine::Component& host = Require(self, "LerpColor");
    engine::Routines::Start(host,
                            I_SetColor(renderer, color1, color2, duration, std::move(OnCompleted)));
}

engine::Routine FrameworkUtility::I_SetColor(engine::Renderer* renderer, glm::vec4 color1,
                                             glm::vec4 color2, float duration,
                                             std::function<void()> OnCompleted) {
    // Errors carry the name LerpColor even when this builder is called directly.
    Require(renderer, "LerpColor");
    RequireSeconds(duration, "LerpColor", "duration");
    return ColorRoutine(renderer, color1, color2, duration, std::move(OnCompleted));
}
