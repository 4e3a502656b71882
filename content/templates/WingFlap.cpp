/*
 * Each late update reads the animator's state name and the scaled time, turns them into one angle
 * through the static WingAngle, and applies it mirrored to the two wing pivots, skipping a pivot
 * that is absent.
 */
#include "content/templates/WingFlap.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace content {

float WingFlap::WingAngle(std::string_view state, double seconds) {
    // Wrapped to one beat in double before narrowing, so the flap stays smooth at large times. At
    // 0.0625 s the phase is 0.25 and the swing 1: 35 degrees in flight, 70 when hit.
    const float phase = static_cast<float>(std::fmod(seconds * kBeatsPerSecond, 1.0));
    const float swing = std::sin(glm::two_pi<float>() * phase);
    if (state == "Hit") {
        return 60.0f + 10.0f * swing;
    }
    if (state == "Dead") {
        return -70.0f;
    }
    return kFlapDegrees * swing;
}

void WingFlap::OnLateUpdate() {
    const auto* animator = GetComponent<engine::Animator>();
    if (animator == nullptr) {
        return;
    }
    const float angle = WingAngle(animator->GetCurrentStateName(), engine::Time::CurrentTime());
    // The left wing lies along -x: raising it turns it about +z the other way from the right.
    if (engine::Transform* wing = GetTransform()->Find("WingLeft")) {
        wing->SetLocalEulerAngles({0.0f, 0.0f, -angle});
    }
    if (engine::Transform* wing = GetTransform()->Find("WingRight")) {
        wing->SetLocalEulerAngles({0.0f, 0.0f, angle});
    }
}

}  // namespace content
