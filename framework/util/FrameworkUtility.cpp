/*
 * Implements the non-template helpers for fades, punches, clip lookup, pointer tests, child search
 * and layer masks, plus the name comparison that ParseEnum relies on. Most entry points first pass
 * their object through Require, which throws for null or destroyed ones; the punch instead returns
 * quietly. The two tweening helpers stop the target's running tweens before starting their own, so
 * that only one drives the value at a time. The child searches share a single recursive walk.
 */
#include "framework/util/FrameworkUtility.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/TraceBus.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiTweens.h"

namespace {

// Duration of the punch-scale pulse, seconds.
constexpr float kPunchSeconds = 0.15f;

// A caller must hand these members an object; one that was destroyed fails as any engine call
// on it would.
template <class T>
const T& Require(const T* object, const char* what) {
    // Null is tested first because ThrowIfDestroyed is called through the pointer. The two cases
    // stay distinct: null raises ArgumentError here, a destroyed object raises the engine's own
    // error.
    if (object == nullptr) {
        throw engine::ArgumentError(std::string("FrameworkUtility::") + what + " needs an object");
    }
    object->ThrowIfDestroyed();
    return *object;
}

}  // namespace

void FrameworkUtility::SetActive(engine::CanvasGroup* canvasGroup, bool isActive, float fadeTime) {
    Require(canvasGroup, "SetActive");
    // The negated comparison also rejects NaN, for which every ordered comparison is false;
    // isfinite then rejects positive infinity.
    if (!(fadeTime >= 0.0f) || !std::isfinite(fadeTime)) {
        throw engine::ArgumentError("FrameworkUtility::SetActive needs a fade time of 0 or more");
    }
    // The traced duration is rounded to milliseconds, so 0.12345 is reported as 0.123, while the
    // fade itself uses the exact value.
    engine::TraceBus::Emit("overlay_fade", {{"object", canvasGroup->GetGameObject()->GetName()},
                                            {"active", isActive},
                                            {"duration", std::round(fadeTime * 1000.0) / 1000.0}});
    // Must come before Fade: killing afterwards would stop the new tween as well.
    engine::Tweens::Kill(canvasGroup);
    engine::UiTweens::Fade(canvasGroup, isActive ? 1.0f : 0.0f, fadeTime).SetRealTime();
    canvasGroup->blocksRaycasts = isActive;
}

void FrameworkUtility::DOPunchScaleEff(engine::Transform* target, float punch, engine::Ease ease) {
    if (!engine::IsAlive(target)) {
        return;
    }
    engine::Tweens::Kill(target);
    engine::Tweens::PunchScale(target, glm::vec3(punch), kPunchSeconds, 1, 1.0f).SetEase(ease);
}

std::shared_ptr<engine::AnimationClip> FrameworkUtility::FindAnimation(
    const engine::Animator* animator, std::string_view name) {
    Require(animator, "FindAnimation");
    // A missing controller and a controller without a matching clip both fall through to the error
    // log below.
    if (const auto& controller = animator->GetController()) {
        for (const auto& clip : controller->GetAnimationClips()) {
            if (clip->GetName() == name) {
                return clip;
            }
        }
    }
    engine::Log::Error("Missing AnimationClip: " + std::string(name), animator);
    return nullptr;
}

bool FrameworkUtility::IsPointerOverGameObject() {
    // Without an event system nothing can catch a pointer; asking Input would also create one.
    engine::EventSystem* events = engine::EventSystem::Find();
    if (events == nullptr) {
        return false;
    }
    return events->IsPointerOverUi(engine::Input::Pointers().front().id);
}

engine::GameObject* FrameworkUtility::RecursiveFindChildGameObject(const engine::Transform* parent,
                                                                   std::string_view childName) {
    const engine::Transform* found = FindDescendant(parent, childName);
    return found == nullptr ? nullptr : found->GetGameObject();
}

// Pre-order walk: a child's own name is tested before its subtree. With children A and X, where A
// also holds an X, the X under A is found first. The error text names RecursiveFindChild because
// that is what callers invoke.
const engine::Transform* FrameworkUtility::FindDescendant(const engine::Transform* parent,
                                                          std::string_view childName) {
    Require(parent, "RecursiveFindChild");
    for (int i = 0; i < parent->GetChildCount(); ++i) {
        const engine::Transform* child = parent->GetChild(i);
        if (child->GetGameObject()->GetName() == childName) {
            return child;
        }
        if (const engine::Transform* below = FindDescendant(child, childName)) {
            return below;
        }
    }
    return nullptr;
}

bool FrameworkUtility::IsInLayerMask(const engine::GameObject* obj, engine::LayerMask layerMask) {
    // The remainder keeps the shift count below kLayerCount. Layer 3 tests bit value 8, so a mask
    // of 12 (layers 2 and 3) matches.
    const int layer = Require(obj, "IsInLayerMask").GetLayer();
    // Unsigned, so that the top bit is a layer like any other.
    return (layerMask & (engine::LayerMask{1} << (layer % engine::kLayerCount))) != 0;
}

bool FrameworkUtility::EqualsIgnoringCase(std::string_view a, std::string_view b) {
    // Taking the characters as unsigned char matters, since std::tolower is undefined for negative
    // values other than EOF. Bytes are compared singly, and texts of different length are unequal.
    return std::ranges::equal(
        a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}
