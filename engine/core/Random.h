#pragma once
// The game's one random number generator. Everything random in the game draws from the same
// process-wide stream, so seeding it once (a replay, a test) makes a whole run repeatable.

#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

class Random {
public:
    // Restarts the stream: the same seed always yields the same sequence of draws.
    static void InitState(uint32_t seed);
    // Restarts the stream from the operating system's entropy source. The stream starts this way
    // on first use if nothing seeded it.
    static void SeedFresh();

    // Integer in [minInclusive, maxExclusive); returns minInclusive when maxExclusive <= min.
    static int Range(int minInclusive, int maxExclusive);
    // Float between the two bounds, both included; the bounds may be given in either order.
    static float Range(float minInclusive, float maxInclusive);
    // Float in [0, 1], both ends included.
    static float Value();
    // Point uniformly distributed in the ball of radius 1 (length <= 1).
    static glm::vec3 InsideUnitSphere();
    // Point uniformly distributed in the disc of radius 1 (length <= 1).
    static glm::vec2 InsideUnitCircle();
    // 32 raw random bits, for callers that build their own values (identifiers, hashes).
    static uint32_t NextUInt();
};

}  // namespace engine
