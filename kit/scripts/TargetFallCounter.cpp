/*
 * Polls the targets every frame, latches each fall in a flag that OnCreate sized from _Targets,
 * and publishes the count through the static fields of ObjectiveDisplay.
 */
#include "kit/scripts/TargetFallCounter.h"

#include <glm/glm.hpp>

#include "engine/core/Transform.h"
#include "kit/general/array/BoolChecker.h"
#include "kit/scripts/ui/ObjectiveDisplay.h"

namespace Torvane::Scripts {

using Utilities::General::Array::BoolChecker;

void TargetFallCounter::OnCreate() {
    numberOfFallenTargets_ = 0;
    hasTargetFallenArray_.assign(_Targets.size(), false);
}

void TargetFallCounter::OnStart() {
    UI::ObjectiveDisplay::MessageText = "Targets Down";
    UI::ObjectiveDisplay::TargetCompletionCount = static_cast<std::int16_t>(_Targets.size());
}

void TargetFallCounter::OnUpdate() {
    numberOfFallenTargets_ =
        static_cast<std::int16_t>(BoolChecker::NumberOfStates(true, hasTargetFallenArray_));
    UI::ObjectiveDisplay::CurrentCompletionCount = numberOfFallenTargets_;
    // A listener may destroy this object: hold the memory through the loop.
    const auto keep = shared_from_this();
    const glm::vec3 worldUp(0.0f, 1.0f, 0.0f);
    // Both sizes are tested on each pass because an _OnTargetFall listener may change _Targets; a
    // target without a flag is not watched.
    for (std::size_t i = 0; i < _Targets.size() && i < hasTargetFallenArray_.size(); ++i) {
        engine::GameObject* target = _Targets[i].Get();
        if (hasTargetFallenArray_[i] || target == nullptr) {
            continue;
        }
        // A tilt of 30 degrees gives a dot of about 0.87 and counts as fallen; 20 degrees gives
        // about 0.94 and does not.
        if (glm::dot(target->GetTransform()->Up(), worldUp) < FallenTargetDot) {
            hasTargetFallenArray_[i] = true;
            _OnTargetFall.Invoke();
        }
    }
    if (!hasReportedAllFallen_ && BoolChecker::AreAllOfState(true, hasTargetFallenArray_)) {
        // Set before the event, so a listener that throws or re-enters cannot cause a second
        // report.
        hasReportedAllFallen_ = true;
        _OnAllTargetsFallen.Invoke();
    }
}

}  // namespace Torvane::Scripts
