/*
 * Runs a duck's life from activation to its return to the pool. OnEnable resets what the last life
 * left behind and sets up a path; the life then ends through OnPathCompleted, or through OnDamage,
 * which pays and starts Fall. Fall works through delayed steps that can outlast the life, so each
 * compares the life number it was given with `life_` before acting. Path set-up, hit, escape and
 * disable share DestroyFlightCopy, which can be called repeatedly.
 */
#include "game/hunt/Duck.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Find.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Random.h"
#include "engine/core/TraceBus.h"
#include "engine/core/Transform.h"
#include "engine/core/WhileAlive.h"
#include "engine/tasks/Awaiters.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Label.h"
#include "framework/audio/SoundManager.h"
#include "framework/data/DataManager.h"
#include "framework/pool/PrefabManager.h"
#include "framework/util/FrameworkUtility.h"
#include "game/app/GameManager.h"
#include "game/hud/IngameUIManger.h"
#include "game/hunt/DogGrabDuck.h"
#include "game/hunt/TimeAttackMode.h"

namespace {

using Vorn::Prefab::API::PrefabType;
using Vorn::Prefab::Manager::PrefabManager;

// Seconds of real time that a kill's effects stay before they go back to the pool.
constexpr float kEffectSeconds = 1.0f;

// An effect of the kill at `position`, given back to the pool after a second of real time.
engine::GameObject* SpawnEffect(PrefabType kind, const glm::vec3& position) {
    engine::GameObject* effect = PrefabManager::Instance().Spawn(kind, position);
    engine::Tweens::DelayedCall(
        kEffectSeconds,
        [effect = engine::Ref<engine::GameObject>(effect)] {
            // The effect may have been destroyed within that second, for instance with its scene;
            // the reference then tests false.
            if (effect) {
                PrefabManager::Instance().Recycle(effect.Get());
            }
        },
        effect)
        .SetRealTime();
    return effect;
}

// 5..10 coins times the multiple, held to the 32-bit range whatever multiple was given.
std::int32_t Payout(int multiple) {
    // The upper bound 11 is exclusive. Multiplying in 64 bits keeps the product exact until the
    // clamp: 10 coins times 300,000,000 is 3,000,000,000, which is held to 2,147,483,647.
    const std::int64_t coins = static_cast<std::int64_t>(engine::Random::Range(5, 11)) * multiple;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        coins, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

void Duck::OnCreate() {
    // Read before anything can slow the duck, since ResumeSpeed treats this value as full speed.
    cachePathSpeed = path->GetSpeed();
}

void Duck::OnEnable() {
    // A duck shot in life 5 moves to 6 when disabled and 7 when enabled again, so steps of Fall(5)
    // no longer match.
    ++life_;
    ResumeSpeed();
    // A fall or the endless spin of the last life could still be running and would fight the new
    // flight. The spin must be killed before the model is set upright.
    engine::Tweens::Kill(GetTransform());
    engine::Tweens::Kill(anim->GetTransform());
    anim->GetTransform()->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    isDead = false;
    SetUpPath();
    Fly();
}

void Duck::OnDisable() {
    ++life_;
    DestroyFlightCopy();
}

void Duck::SetUpPath() {
    path->SetPosition(0.0f);
    allPaths.clear();
    for (engine::Spline* found : engine::FindObjectsByType<engine::Spline>()) {
        allPaths.emplace_back(found);
    }
    if (allPaths.empty()) {
        // Without a spline the duck gets no new path, though OnEnable still goes on to the flying
        // animation.
        return;
    }
    const engine::Ref<engine::Spline> picked = FrameworkUtility::PickRandom(allPaths);
    engine::GameObject* copy = engine::Instantiate(
        *picked->GetGameObject(), GetTransform()->GetPosition(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // A copy left over from an earlier path of this duck would otherwise linger in the field.
    DestroyFlightCopy();
    // Assigned only after DestroyFlightCopy, which destroys whatever `spline` refers to and would
    // otherwise take the new copy.
    spline = copy->GetComponent<engine::Spline>();
    path->SetSpline(spline.Get());
}

void Duck::OnUpdate(float deltaTime) {
    if (isDead) {
        return;
    }
    if (timer > soundInterval) {
        SoundManager::Instance().PlaySoundDuck();
        timer = 0.0f;
    }
    // Added after the check, so the quack comes on the first update that finds more than
    // soundInterval seconds gathered. The timer is not reset on enable and carries over into the
    // next life.
    timer += deltaTime;
}

void Duck::OnPathCompleted() {
    DestroyFlightCopy();
    PrefabManager::Instance().Recycle(GetGameObject());
}

void Duck::OnDamage() {
    if (isDead) {
        return;
    }
    isDead = true;
    // A shot duck leaves flight: its copy of the path goes with it.
    DestroyFlightCopy();
    // Taken before the fall moves the duck, so both effects appear where it was hit.
    const glm::vec3 position = GetTransform()->GetPosition();
    SpawnEffect(PrefabType::FX_Die, position);
    Dead();
    engine::StartTask(Fall(life_), this);

    // Stays 0 in practice, where the kill is still traced but nothing is paid.
    std::int32_t coins = 0;
    if (GameManager::Instance().CurrentMode() != GameMode::PRACTICE) {
        coins = Payout(multiple);
        DataManager::Instance().AddMoney(coins);
        IngameUIManger::Instance().UpdateUI(coins);
        engine::GameObject* money = SpawnEffect(PrefabType::FX_Money, position);
        if (auto* label = money->GetComponentInChildren<engine::Label>()) {
            label->SetText("+" + std::to_string(coins));
        }
        // The round's tally is updated only when the search finds a TimeAttackMode; the money
        // itself has already been added.
        if (auto* round = engine::FindFirstObjectByType<TimeAttackMode>()) {
            round->UpdateKill(1);
            round->UpdateMoney(coins);
        }
    }
    engine::TraceBus::Emit("duck_killed", {{"id", GetGameObject()->GetInstanceID()},
                                           {"kind", std::string(TypeName())},
                                           {"coins", coins}});
}

engine::Task<> Duck::Fall(int life) {
    StopPath();
    co_await engine::Delay(500);
    // The duck may have gone back to the pool during the hang, even out again as a new target that
    // must not fall.
    if (life != life_) {
        co_return;
    }
    // With a speed-based tween the 12 is units per second, not a duration: a fall from y 8 to -4
    // covers 12 units and takes about 1 s.
    engine::Tweens::MoveAxis(GetTransform(), engine::Tweens::Axis::Y, -4.0f, 12.0f)
        .SetSpeedBased()
        .SetEase(engine::Ease::InSine)
        .OnComplete(engine::WhileAlive<Duck>(*this, [life](Duck& duck) {
            if (life == duck.life_) {
                DogGrabDuck::Instance().Show();
            }
        }));
    engine::Transform* model = anim->GetTransform();
    engine::Tweens::Kill(model);
    // Loops without end, so it keeps turning until OnEnable kills the model's tweens for the next
    // life.
    engine::Tweens::LocalRotate(model, glm::vec3(0.0f, 360.0f, 0.0f), 0.5f,
                                engine::Tweens::RotateMode::Literal)
        .SetLoops(-1)
        .SetEase(engine::Ease::Linear);
    // Counted from the start of the fall and not from landing, in real time, so a pause does not
    // hold the duck back.
    engine::Tweens::DelayedCall(
        4.0f,
        engine::WhileAlive<Duck>(*this,
                                 [life](Duck& duck) {
                                     if (life == duck.life_) {
                                         PrefabManager::Instance().Recycle(duck.GetGameObject());
                                     }
                                 }),
        this)
        .SetRealTime();
}

void Duck::Slow(float percentage) {
    // Multiplies the current speeds, so calls compound: two at 0.5 leave a quarter. ResumeSpeed
    // therefore sets fixed values instead of dividing back.
    path->SetSpeed(path->GetSpeed() * percentage);
    anim->SetSpeed(anim->GetSpeed() * percentage);
}

void Duck::ResumeSpeed() {
    path->SetSpeed(cachePathSpeed);
    anim->SetSpeed(1.0f);
}

void Duck::SetBonus(int value) {
    multiple = value;
}

void Duck::StopPath() {
    path->Stop();
    engine::Tweens::Kill(GetTransform());
}

void Duck::Fly() {
    anim->SetTrigger(FLY);
}

void Duck::Dead() {
    anim->SetTrigger(DEAD);
}

void Duck::Hit() {
    anim->SetTrigger(HIT);
}

void Duck::DestroyFlightCopy() {
    // The walker lets go of the copy before it is destroyed, but a different spline set on it is
    // left alone.
    if (path && path->GetSpline() == spline.Get()) {
        path->SetSpline(nullptr);
    }
    if (spline) {
        // Out of the field at once: a path set-up later in this frame must not pick it.
        engine::GameObject* copy = spline->GetGameObject();
        copy->SetActive(false);
        engine::Object::Destroy(copy);
    }
    spline = nullptr;
}
