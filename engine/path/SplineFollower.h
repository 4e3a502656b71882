#pragma once
// Moves its own object along a spline at a steady speed, in scaled time, during OnUpdate. Each
// update (unless stopped) it advances the normalised position by speed x delta time / world length,
// places the object on the curve and, with rotateAlongPath (the default), turns its forward along
// the direction of travel, up as close to world up as it can, so a duck faces where it flies.
// Reaching the end holds it there and raises the end-of-path event once; setting the position back
// below the end lets it run and arrive again.

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Spline;

class SplineFollower : public Component {
public:
    ENGINE_TYPE_NAME("Engine.SplineFollower")

    // The path to follow; nothing moves while it is missing.
    void SetSpline(Spline* spline) { spline_ = spline; }
    Spline* GetSpline() const { return spline_.Get(); }

    // World units per second of scaled time; ArgumentError when negative or not finite.
    void SetSpeed(float unitsPerSecond);
    float GetSpeed() const { return speed_; }

    // Normalised position along the path (0 start, 1 end); ArgumentError outside 0..1 or NaN.
    void SetPosition(float t);
    float GetPosition() const { return position_; }

    // Faces along the path while moving; default true.
    bool rotateAlongPath = true;

    // Holds the follower where it is until the component is next enabled; changing the speed,
    // position or spline meanwhile does not start it again.
    void Stop() { stopped_ = true; }
    bool IsStopped() const { return stopped_; }

    // Listeners of the end of the path, called in the order added on the update that reaches it.
    // An exception from one is logged and the others still run.
    void AddEndListener(std::function<void()> listener);

protected:
    void OnEnable() override { stopped_ = false; }
    void OnUpdate() override;

private:
    Ref<Spline> spline_;
    std::vector<std::function<void()>> endListeners_;
    float speed_ = 1.0f;
    float position_ = 0.0f;
    bool stopped_ = false;
};

}  // namespace engine
