#pragma once
// The ducks' flight paths in the hunting field: five curves under one "FlightPaths" object at the
// world origin. Each starts at its local origin, because a duck flies a copy placed at its spawn
// point, and climbs 12..14 m while drifting sideways or away over 22..27 m of curve, so a duck at
// 4 m/s leaves the field within the spawner's 15 s time-out.
//
//   FlightPaths
//     Rise, BankLeft, BankRight, Weave, FarAway   (Spline)

namespace content {

void BuildFlightPaths();

}  // namespace content
