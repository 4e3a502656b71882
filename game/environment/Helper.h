#pragma once
// Helper: an authoring tool that builds scene structure; the running game never calls it.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class Helper : public engine::Component {
public:
    ENGINE_TYPE_NAME("Helper")

    // Lid tilt, in degrees about x, of a case's top inside its hinge.
    static constexpr float kLidTiltDegrees = -17.0f;

    // Editor data: the shop case's top that DO puts on a hinge.
    engine::Ref<engine::Transform> target;

    // Gives the case a hinged lid: a new object "Lid" at target's world position, beside target
    // under target's parent with unit scale, takes target (renamed "Top") as its child at a local
    // tilt of -17 degrees about x. Then this component is removed at once.
    // NullReferenceError when target is missing.
    void DO();
};
