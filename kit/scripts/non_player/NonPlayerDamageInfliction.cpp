/*
 * Trigger contact sets a flag, the flag drives the animator, and the animation calls back for the
 * hit. OnTriggerEnter and OnTriggerExit keep isDamaging_ for one chosen collider, and OnUpdate
 * copies it to the animator. InflictDamageToTarget reads it again at the moment of impact, so a
 * player who has left the trigger mid-swing takes nothing. The player's death and OnDisable clear
 * it as well.
 */
#include "kit/scripts/non_player/NonPlayerDamageInfliction.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "framework/audio/SoundManager.h"
#include "kit/scripts/Health.h"

namespace Torvane::Scripts::NonPlayer {

void NonPlayerDamageInfliction::OnCreate() {
    audioSourceProperty_ = GetComponent<engine::AudioSource>();
}

void NonPlayerDamageInfliction::OnTriggerEnter(engine::Collider& other) {
    if (_TargetPlayerEnvironmentCollider.Get() == &other) {
        isDamaging_ = true;
    }
}

void NonPlayerDamageInfliction::OnTriggerExit(engine::Collider& other) {
    if (_TargetPlayerEnvironmentCollider.Get() == &other) {
        isDamaging_ = false;
    }
}

void NonPlayerDamageInfliction::OnDisable() {
    isDamaging_ = false;
}

void NonPlayerDamageInfliction::OnUpdate() {
    damageInflictionCountDown_.Update();
    // Only a trigger entry sets the flag again, so a player revived without a new entry is not
    // attacked. The test comes before SetBool, so the animator drops the attack in the same frame.
    if (const Health* player = _TargetPlayerHealth.Get(); player != nullptr && player->IsDead()) {
        isDamaging_ = false;
    }
    if (engine::Animator* animator = _NonPlayerAnimator.Get()) {
        animator->SetBool("IsHitting", isDamaging_);
    }
}

void NonPlayerDamageInfliction::InflictDamageToTarget() {
    const Health* own = _NonPlayerHealth.Get();
    // A character with no health component assigned counts as alive and can still hit.
    if (!isDamaging_ || (own != nullptr && own->IsDead())) {
        return;
    }
    // The hit's listeners may destroy this object: hold the memory through the steps.
    const auto keep = shared_from_this();
    _TargetPlayerHealth->InflictDamage(_DamageHealthLoss, nullptr);
    if (engine::AudioSource* source = audioSourceProperty_.Get()) {
        source->SetPitch(PitchRange.RandomValue());
        if (source->GetClip()) {
            SoundManager::Instance().PlaySound(source->GetClip());
        }
    }
    if (const engine::Template* splatter = _BloodSplatter.Get(); splatter != nullptr) {
        const engine::Transform* at = GetTransform();
        engine::GameObject* clone =
            engine::Instantiate(*splatter, at->GetPosition(), at->GetRotation());
        engine::Object::Destroy(clone, BloodSplatterLifeTime);
    }
}

}  // namespace Torvane::Scripts::NonPlayer
