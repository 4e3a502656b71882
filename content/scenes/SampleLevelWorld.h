#pragma once
// The sample level's ground: the walkable floor with its navigation surface and the obstacle the
// zombies walk round (layout in SampleLevel.h).

namespace content {

// Builds the floor and the obstacle in the scene being built.
void BuildSampleLevelGround();

}  // namespace content
