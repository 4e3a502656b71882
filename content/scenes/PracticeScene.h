#pragma once
// "PracticeScene" (build index 3), added on top of the hunting field for a practice hunt: so far
// one still practice target, a duck-sized sphere on the ducks' damage layer ("NonPlayer") with a
// health of its own, a little to the right of and below the player's eyes (so shots pass down
// past the player's own body to reach it) and near enough that a gun fired from the hip hits it.
// The practice mode's spawner comes with the hunts.
//
//   PracticeTarget (SphereCollider, Torvane.Scripts.Health)

#include <glm/vec3.hpp>

namespace engine {
class Scene;
}

namespace content {

// Where the target stands and how big it is, in metres; the player's eyes are at (0, 1.6, 0).
inline const glm::vec3 kPracticeTargetPosition{0.8f, 1.3f, 2.4f};
inline constexpr float kPracticeTargetRadius = 0.3f;
// Its points: four shots of a submachine gun.
inline constexpr float kPracticeTargetHealth = 100.0f;

void BuildPracticeScene(engine::Scene& scene);

}  // namespace content
