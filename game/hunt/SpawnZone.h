#pragma once
// SpawnZone: marks where ducks start in a mode's scenery, a rangeX by rangeZ rectangle centred on
// its transform (its height is not used).

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

class SpawnZone : public engine::Component {
public:
    ENGINE_TYPE_NAME("SpawnZone")

    // Template data: the zone's width (x) and depth (z) in world units.
    float rangeX = 0.0f;
    float rangeZ = 0.0f;

    // The zone's transform; its world x and z are the zone's centre.
    engine::Transform* tf() const { return GetTransform(); }
};
