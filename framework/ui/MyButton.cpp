/*
 * Runs the inherited click handling first and adds the sound and scale feedback after it.
 */
#include "framework/ui/MyButton.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "framework/audio/SoundManager.h"

void MyButton::OnPointerClick(const engine::PointerEventData& data) {
    engine::Button::OnPointerClick(data);
    OnPointerClickHander();
}

void MyButton::OnPointerClickHander() {
    if (!IsInteractable()) {
        return;
    }
    SoundManager::Instance().PlaySound(AudioType::Click, false, nullptr);
    if (targetGraphic) {
        engine::Transform* target = targetGraphic->GetTransform();
        // Ends an earlier punch, so quick clicks do not leave two tweens driving one scale.
        engine::Tweens::Kill(target);
        engine::Tweens::PunchScale(target, glm::vec3(kPunch), kPunchSeconds, 1, 1.0f).SetRealTime();
    }
}
