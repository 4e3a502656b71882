/*
 * Plays the dog's entrance as one coroutine of overlapping tweens and timed waits. The tweens run
 * on their own, so the waits set when the next one starts, and the dog's existence is checked
 * after each wait.
 */
#include "game/hunt/Dog.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/core/TraceBus.h"
#include "engine/core/Transform.h"
#include "engine/tasks/Awaiters.h"
#include "engine/tween/Tweens.h"
#include "framework/audio/SoundManager.h"

engine::Task<> Dog::A_Intro() {
    engine::Log::Error("A_Intro", this);
    engine::TraceBus::Emit("dog", {{"id", GetGameObject()->GetInstanceID()}, {"what", "intro"}});
    obj->SetActive(true);
    engine::Transform* self = GetTransform();
    self->SetPosition(glm::vec3(-10.0f, -0.85f, -8.0f));
    self->SetEulerAngles(glm::vec3(0.0f, 90.0f, 0.0f));
    // The end of the run-in hides the model, so a repeat must show it again before the trigger is
    // set.
    anim->GetGameObject()->SetActive(true);
    DoRun();
    engine::Tweens::MoveAxis(self, engine::Tweens::Axis::X, -1.0f, 3.0f);
    co_await engine::Delay(2300);
    // The run-in belongs to its field: once the dog is gone the rest has nothing to move.
    if (IsDestroyed()) {
        co_return;
    }
    // The turn starts 2.3 s in, while the 3 s run still has 0.7 s to go; the next wait fills
    // exactly that (2300 + 700 = 3000 ms), so the jump starts as the run ends.
    engine::Tweens::Rotate(self, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), 1.0f);
    co_await engine::Delay(700);
    if (IsDestroyed()) {
        co_return;
    }
    engine::Tweens::Jump(self, glm::vec3(0.0f, -3.0f, -4.0f), 3.0f, 1, 1.0f);
    co_await engine::Delay(1000);
    if (IsDestroyed()) {
        co_return;
    }
    SoundManager::Instance().PlaySound(AudioType::Dog);
    anim->GetGameObject()->SetActive(false);
}

void Dog::Hide() {
    obj->SetActive(false);
}

void Dog::DoRun() {
    if (anim) {
        anim->SetTrigger(Run);
    }
}

void Dog::DoJump() {
    if (anim) {
        anim->SetTrigger(Jump);
    }
}

void Dog::DoSwim() {
    if (anim) {
        anim->SetTrigger(Swim);
    }
}

void Dog::StopCollect() {
    if (cts && !cts->IsReleased()) {
        cts->Cancel();
    }
}
