/*
 * Moves the waiting dog to a new spot and chains its rise, hold and descent, while a separate
 * real-time timer reopens the gate that Show closes. The chain is tied to the transform and the
 * timer to the component.
 */
#include "game/hunt/DogGrabDuck.h"

#include "engine/core/Random.h"
#include "engine/core/TraceBus.h"
#include "engine/core/Transform.h"
#include "engine/core/WhileAlive.h"
#include "engine/tween/Tweens.h"

namespace {
// The dog waits below the ground at this height.
constexpr float kHiddenY = -4.0f;
}  // namespace

void DogGrabDuck::Show() {
    if (isShown) {
        return;
    }
    isShown = true;
    engine::Tweens::DelayedCall(
        interval,
        engine::WhileAlive<DogGrabDuck>(*this, [](DogGrabDuck& dog) { dog.isShown = false; }), this)
        .SetRealTime();
    engine::Transform* self = GetTransform();
    const glm::vec3 from = self->GetPosition();
    // The step is added to the last position, so pop-ups wander: with rangeX 4, x shifts by -2 to
    // 2 each time.
    const float stepX = engine::Random::Range(-rangeX / 2.0f, rangeX / 2.0f);
    const float stepZ = engine::Random::Range(-rangeZ / 2.0f, rangeZ / 2.0f);
    self->SetPosition(glm::vec3(from.x + stepX, kHiddenY, from.z + stepZ));
    // With a short `interval` the last pop-up may still be moving; its tweens must not pull
    // against the new rise.
    engine::Tweens::Kill(self);
    engine::TraceBus::Emit("dog", {{"id", GetGameObject()->GetInstanceID()}, {"what", "popup"}});
    engine::Tweens::MoveAxis(self, engine::Tweens::Axis::Y, rangeY, 0.75f)
        .SetEase(engine::Ease::OutSine)
        .OnComplete(engine::WhileAlive<engine::Transform>(*self, [](engine::Transform& dog) {
            engine::Tweens::MoveAxis(&dog, engine::Tweens::Axis::Y, kHiddenY, 0.75f)
                .SetEase(engine::Ease::InSine)
                .SetDelay(0.5f);
        }));
}
