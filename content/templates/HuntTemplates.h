#pragma once
// The pooled objects of the hunt, registered with engine::Resources under their pool kinds' names:
// the ducks "Duck", "SlowDuck", "BonusDuck" and "ReplicationDuck", and the two effects of a kill,
// "FX_Die" and "FX_Money".
//
// A duck's root is what a shot hits: a sphere of kDuckHitRadius on "NonPlayer", the health whose
// damage event is the duck's hit reaction, and the walker (kDuckFlightSpeed) whose path end is its
// escape. Its child "Model" holds the animator (triggers "Fly", "Dead", "Hit"; states "Fly",
// "Dead", "Hit") and the drawn body, head and wings, none of which collide; the model is the object
// that spins while the duck falls. The kinds differ only in their duck component and colour.
// FX_Money holds its "+N" label on a world-space canvas child, "Canvas/Text", that takes no
// touches.

#include <string_view>

namespace content {

// Metres per second along the flight path.
inline constexpr float kDuckFlightSpeed = 4.0f;
// Metres.
inline constexpr float kDuckHitRadius = 0.5f;
// The controller every duck model runs.
inline constexpr std::string_view kDuckControllerName = "Duck";

// Registers (or replaces) the ducks and the kill effects in the current runtime's resources.
void RegisterHuntTemplates();

}  // namespace content
