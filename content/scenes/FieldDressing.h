#pragma once
// The hunting field's looks, dressed by EnvironmentManager when the field starts: four presets
// (a clear summer day, a spring shower, an autumn dusk and a winter snowfall), each with its
// weather effect, its sky (a material holding "_Rotation") and its light colour, and showing one
// of four season objects that carry the trees and the grass. Until the tutorial is completed the
// field always wears preset 0, the summer day. The decorative ducks stand in the grass ahead
// until the run-in sends them off; they are drawn shapes only (no collider, no duck behaviour).
//
//   EnvironmentManager (EnvironmentManager: dirLight, envDatas, skyboxRotateSpeed 1, seasons,
//                       ducks)
//   Effects     Sunbeams, Rain, FallingLeaves, Snowfall   (inactive until a preset shows one)
//   Seasons     Spring, Summer, Autumn, Winter            (trees and grass, one shown at a time)
//   DecorativeDucks   Duck1..Duck4
//
// The field brings no sky of its own: the preset that the manager applies at the field's start
// puts up its sky before the sky's random starting rotation is drawn.

namespace engine {
class Light;
}

namespace content {

void BuildFieldDressing(engine::Light& sun);

}  // namespace content
