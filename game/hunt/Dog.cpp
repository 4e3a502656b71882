#include "game/hunt/Dog.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/TraceBus.h"
#include "engine/core/Transform.h"
#include "engine/tasks/Awaiters.h"
#include "engine/tween/Tweens.h"
#include "framework/audio/SoundManager.h"

engine::Task<> Dog::A_Intro() {
    co_return;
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
