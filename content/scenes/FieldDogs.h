#pragma once
// The hunting field's two dogs.
//
//   Dog (Dog; obj = this object) at the run-in's start (-10, -0.85, -8)
//     Model (Animator with "Run", "Jump", "Swim"; drawn body and head)
//   PopupDog (DogGrabDuck: rangeX 6, rangeZ 4, rangeY 0.3, interval 3) below the ground at
//            (0, -4, 4), rising in front of the ducks' spawn zone
//     Model (drawn body and head)
//
// Neither has a collider: the dogs are never a shot's target.

namespace content {

void BuildFieldDogs();

}  // namespace content
