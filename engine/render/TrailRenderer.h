#pragma once
// A trail behind a moving object, as data a renderer may draw: after each frame's late updates it
// records where its object stands (when that moved since the last point) and forgets points older
// than `time` seconds of scaled time. With a time of 0 no point stays, so the trail is empty.

#include <vector>

#include <glm/vec3.hpp>

#include "engine/render/Renderer.h"

namespace engine {

class TrailRenderer : public Renderer {
public:
    ENGINE_TYPE_NAME("Engine.TrailRenderer")

    // Seconds a point stays; ArgumentError for a negative or non-finite value.
    float GetTime() const { return time_; }
    void SetTime(float seconds);
    // Whether new points are recorded; the old ones still age away while off.
    bool IsEmitting() const { return emitting_; }
    void SetEmitting(bool emitting) { emitting_ = emitting; }

    // The points, oldest first, in world space.
    int GetPositionCount() const { return static_cast<int>(points_.size()); }
    glm::vec3 GetPosition(int index) const;
    void Clear() { points_.clear(); }

    // The box of the points (the object's position when there are none).
    Bounds GetBounds() const override;

protected:
    void OnLateUpdate() override;

private:
    struct Point {
        glm::vec3 position{0.0f};
        double born = 0.0;  // scaled seconds
    };

    float time_ = 5.0f;
    bool emitting_ = true;
    std::vector<Point> points_;
};

}  // namespace engine
