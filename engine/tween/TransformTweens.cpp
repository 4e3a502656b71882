// The transform tweens of Tweens: moves, rotations, scales, punches and jumps.

#include <cmath>
#include <numbers>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Errors.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenState.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

// The turn between two unit quaternions, from 0 to 180 degrees. Their dot product is the cosine of
// half the angle, hence the factor 2: for a quarter turn the dot is about 0.707, acos gives 45
// degrees and the result is 90.
double AngleDegrees(const glm::quat& a, const glm::quat& b) {
    // q and -q are the same rotation, so the sign is dropped. The cap at 1 keeps rounding from
    // pushing acos out of its domain, where it gives NaN.
    const float dot = std::min(1.0f, std::abs(glm::dot(a, b)));
    return glm::degrees(2.0 * std::acos(static_cast<double>(dot)));
}

// glm::slerp takes the shorter way round and may negate the end quaternion to do so; returning
// `end` itself at 1 leaves exactly the value that was asked for.
glm::quat Slerp(const glm::quat& start, const glm::quat& end, float eased) {
    return eased == 1.0f ? end : glm::normalize(glm::slerp(start, end, eased));
}

// Moves the whole position. The start is read in Begin, not in the constructor, so a move made
// between the two is taken into account. Reading and writing must use the same space, because end_
// is given in that space.
class PositionTrack final : public detail::TweenTrack {
public:
    PositionTrack(Transform* t, glm::vec3 end, bool local) : t_(t), end_(end), local_(local) {}
    double Begin() override {
        start_ = local_ ? t_->GetLocalPosition() : t_->GetPosition();
        return glm::length(end_ - start_);
    }
    void Apply(float eased) override {
        const glm::vec3 p = LerpExactEnd(start_, end_, eased);
        local_ ? t_->SetLocalPosition(p) : t_->SetPosition(p);
    }

private:
    Transform* t_;
    glm::vec3 start_{0.0f};
    glm::vec3 end_;
    bool local_;
};

// Drives one coordinate and writes the other two back as found. axis_ indexes the vector directly,
// so it has to be 0, 1 or 2.
class AxisTrack final : public detail::TweenTrack {
public:
    AxisTrack(Transform* t, int axis, float end, bool local)
        : t_(t), axis_(axis), end_(end), local_(local) {}
    double Begin() override {
        start_ = Read()[axis_];
        // Distance has no sign: from 5 to 2 counts as 3, the same as from 2 to 5.
        return std::abs(static_cast<double>(end_) - start_);
    }
    void Apply(float eased) override {
        // The other coordinates are read again each frame, so tweens on other axes combine.
        glm::vec3 p = Read();
        p[axis_] = LerpExactEnd(start_, end_, eased);
        local_ ? t_->SetLocalPosition(p) : t_->SetPosition(p);
    }

private:
    glm::vec3 Read() const { return local_ ? t_->GetLocalPosition() : t_->GetPosition(); }

    Transform* t_;
    int axis_;
    float start_ = 0.0f;
    float end_;
    bool local_;
};

// Turns along the shorter arc, so its distance does not exceed 180 degrees. end_ must be a unit
// quaternion, since AngleDegrees and Slerp read the dot product as a cosine.
class RotationTrack final : public detail::TweenTrack {
public:
    RotationTrack(Transform* t, glm::quat end, bool local) : t_(t), end_(end), local_(local) {}
    double Begin() override {
        start_ = local_ ? t_->GetLocalRotation() : t_->GetRotation();
        return AngleDegrees(start_, end_);
    }
    void Apply(float eased) override {
        const glm::quat q = Slerp(start_, end_, eased);
        local_ ? t_->SetLocalRotation(q) : t_->SetRotation(q);
    }

private:
    Transform* t_;
    glm::quat start_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat end_;
    bool local_;
};

// Local Euler angles interpolated number by number, so a difference of 360 is a full turn.
class LiteralEulerTrack final : public detail::TweenTrack {
public:
    LiteralEulerTrack(Transform* t, glm::vec3 end) : t_(t), end_(end) {}
    double Begin() override {
        start_ = t_->GetLocalEulerAngles();
        // The length of the difference in angles, not the angle of the resulting turn: from (0, 0,
        // 0) to (30, 40, 0) counts as 50.
        return glm::length(end_ - start_);
    }
    void Apply(float eased) override { t_->SetLocalEulerAngles(LerpExactEnd(start_, end_, eased)); }

private:
    Transform* t_;
    glm::vec3 start_{0.0f};
    glm::vec3 end_;
};

class ScaleTrack final : public detail::TweenTrack {
public:
    ScaleTrack(Transform* t, glm::vec3 end) : t_(t), end_(end) {}
    double Begin() override {
        start_ = t_->GetLocalScale();
        // Measured over the three axes together: from (1, 1, 1) to (2, 2, 2) is about 1.73, not 1.
        return glm::length(end_ - start_);
    }
    void Apply(float eased) override { t_->SetLocalScale(LerpExactEnd(start_, end_, eased)); }

private:
    Transform* t_;
    glm::vec3 start_{1.0f};
    glm::vec3 end_;
};

// vibrato + 1 half swings of sin(pi x): the first towards start + punch, then alternately back past
// the start (scaled by the elasticity) and out again, each one smaller, the last ending on zero.
class PunchScaleTrack final : public detail::TweenTrack {
public:
    PunchScaleTrack(Transform* t, glm::vec3 punch, int vibrato, float elasticity)
        : t_(t), punch_(punch), halfSwings_(vibrato + 1), elasticity_(elasticity) {}
    double Begin() override {
        start_ = t_->GetLocalScale();
        return 0.0;
    }
    void Apply(float eased) override {
        // Curves such as OutBack leave 0..1; without the clamp a dip below 0 would give a negative
        // swing index.
        const float p = std::clamp(eased, 0.0f, 1.0f);
        if (p >= 1.0f) {
            t_->SetLocalScale(start_);  // exactly where it started
            return;
        }
        const float swings = p * static_cast<float>(halfSwings_);
        // The half swing that p falls in. The min covers a product that rounds up to halfSwings_
        // although p is still below 1.
        const int k = std::min(static_cast<int>(swings), halfSwings_ - 1);
        const float within = swings - static_cast<float>(k);
        const float amplitude = 1.0f - static_cast<float>(k) / static_cast<float>(halfSwings_);
        const float side = k % 2 == 0 ? 1.0f : -elasticity_;
        // With vibrato 2 and elasticity 0.5 there are 3 half swings. At p = 0.5, swings is 1.5, k
        // is 1, amplitude 2/3, side -0.5 and the sine 1, so the scale is the start minus a third
        // of the punch. The sine is 0 where half swings meet, so the change of amplitude there
        // causes no jump.
        const float swing = amplitude * side * std::sin(std::numbers::pi_v<float> * within);
        t_->SetLocalScale(start_ + punch_ * swing);
    }
    // A punch ends where it began, so there is no length to cover at a speed; SetSpeedBased
    // refuses the tween because of this answer.
    bool HasDistance() const override { return false; }

private:
    Transform* t_;
    glm::vec3 punch_;
    glm::vec3 start_{1.0f};
    int halfSwings_;
    float elasticity_;
};

// A world-space move with hops added on y. power_ is the height of a hop above the path from start
// to end, reached at its middle, where 4 * 0.5 * 0.5 is 1.
class JumpTrack final : public detail::TweenTrack {
public:
    JumpTrack(Transform* t, glm::vec3 end, float power, int jumps)
        : t_(t), end_(end), power_(power), jumps_(jumps) {}
    double Begin() override {
        start_ = t_->GetPosition();
        // The straight line only; the hops do not lengthen it.
        return glm::length(end_ - start_);
    }
    void Apply(float eased) override {
        glm::vec3 p = LerpExactEnd(start_, end_, eased);
        if (eased != 1.0f) {
            // Each hop is a parabola over its share of the progress, 0 at both of its ends.
            const float hops = std::clamp(eased, 0.0f, 1.0f) * static_cast<float>(jumps_);
            // With 2 jumps, an eased progress of 0.25 gives hops 0.5, the top of the first hop,
            // and 0.5 gives hops 1 and within 0, the landing between them. Only the hop uses
            // clamped progress, so a curve that overshoots passes the end without any lift.
            const float within = hops - std::floor(hops);
            p.y += power_ * 4.0f * within * (1.0f - within);
        }
        t_->SetPosition(p);
    }

private:
    Transform* t_;
    glm::vec3 start_{0.0f};
    glm::vec3 end_;
    float power_;
    int jumps_;
};

}  // namespace

// The factories below call this first, so a null or destroyed transform throws in the caller's own
// expression, before a track is built.
Transform* Tweens::RequireTransform(Transform* transform) {
    if (transform == nullptr) {
        throw ArgumentError("a transform tween needs a transform (got null)");
    }
    transform->ThrowIfDestroyed();
    return transform;
}

TweenBuilder Tweens::Move(Transform* transform, glm::vec3 end, float duration) {
    Transform* t = RequireTransform(transform);
    return Make(t, std::make_unique<PositionTrack>(t, end, false), duration);
}

TweenBuilder Tweens::LocalMove(Transform* transform, glm::vec3 end, float duration) {
    Transform* t = RequireTransform(transform);
    return Make(t, std::make_unique<PositionTrack>(t, end, true), duration);
}

TweenBuilder Tweens::MoveAxis(Transform* transform, Axis axis, float end, float duration) {
    Transform* t = RequireTransform(transform);
    // The enumerator's number becomes the vector index in AxisTrack, so Axis must keep x, y and z
    // at 0, 1 and 2.
    return Make(t, std::make_unique<AxisTrack>(t, static_cast<int>(axis), end, false), duration);
}

TweenBuilder Tweens::LocalMoveAxis(Transform* transform, Axis axis, float end, float duration) {
    Transform* t = RequireTransform(transform);
    return Make(t, std::make_unique<AxisTrack>(t, static_cast<int>(axis), end, true), duration);
}

TweenBuilder Tweens::Rotate(Transform* transform, glm::quat end, float duration) {
    Transform* t = RequireTransform(transform);
    // A quaternion of length 2 would double the dot product: for a quarter turn it would be capped
    // at 1 and the distance would come out as 0.
    return Make(t, std::make_unique<RotationTrack>(t, glm::normalize(end), false), duration);
}

TweenBuilder Tweens::LocalRotate(Transform* transform, glm::vec3 eulerDegrees, float duration,
                                 RotateMode mode) {
    Transform* t = RequireTransform(transform);
    if (mode == RotateMode::Literal) {
        return Make(t, std::make_unique<LiteralEulerTrack>(t, eulerDegrees), duration);
    }
    // As a quaternion, 360 degrees is the same rotation as 0, so a full turn needs the Literal
    // mode.
    return Make(t, std::make_unique<RotationTrack>(t, Transform::FromEuler(eulerDegrees), true),
                duration);
}

TweenBuilder Tweens::Scale(Transform* transform, glm::vec3 end, float duration) {
    Transform* t = RequireTransform(transform);
    return Make(t, std::make_unique<ScaleTrack>(t, end), duration);
}

TweenBuilder Tweens::PunchScale(Transform* transform, glm::vec3 punch, float duration, int vibrato,
                                float elasticity) {
    Transform* t = RequireTransform(transform);
    // 0 is allowed and gives a single swing out and back. With -1 there would be no half swings,
    // and PunchScaleTrack divides by their number.
    if (vibrato < 0) {
        throw ArgumentError("punch vibrato must be 0 or more (got " + std::to_string(vibrato) +
                            ")");
    }
    // Written as a negated range so that NaN is refused as well. At 0 the backward swings stay
    // flat on the start scale.
    if (!(elasticity >= 0.0f && elasticity <= 1.0f)) {
        throw ArgumentError("punch elasticity must be within 0..1 (got " +
                            std::to_string(elasticity) + ")");
    }
    return Make(t, std::make_unique<PunchScaleTrack>(t, punch, vibrato, elasticity), duration);
}

TweenBuilder Tweens::Jump(Transform* transform, glm::vec3 end, float jumpPower, int jumps,
                          float duration) {
    Transform* t = RequireTransform(transform);
    // With 0 jumps the hop term would vanish and jumpPower would have no effect.
    if (jumps < 1) {
        throw ArgumentError("a jump tween needs 1 or more jumps (got " + std::to_string(jumps) +
                            ")");
    }
    return Make(t, std::make_unique<JumpTrack>(t, end, jumpPower, jumps), duration);
}

}  // namespace engine
