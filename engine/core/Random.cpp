#include "engine/core/Random.h"

#include <cmath>
#include <mutex>
#include <random>
#include <utility>

namespace engine {

namespace {

// Loading threads draw identifiers too, so the stream is guarded.
struct RandomState {
    std::mutex mutex;
    std::mt19937 generator;
    bool seeded = false;
};

RandomState& State() {
    static RandomState state;
    return state;
}

uint32_t FreshSeed() {
    std::random_device device;
    return device();
}

uint32_t Draw() {
    RandomState& state = State();
    std::lock_guard lock(state.mutex);
    if (!state.seeded) {
        state.generator.seed(FreshSeed());
        state.seeded = true;
    }
    return static_cast<uint32_t>(state.generator());
}

// Unit interval with both ends reachable; double keeps every 32-bit draw distinct.
double UnitDouble() {
    return static_cast<double>(Draw()) / 4294967295.0;
}

}  // namespace

void Random::InitState(uint32_t seed) {
    RandomState& state = State();
    std::lock_guard lock(state.mutex);
    state.generator.seed(seed);
    state.seeded = true;
}

void Random::SeedFresh() {
    InitState(FreshSeed());
}

uint32_t Random::NextUInt() {
    return Draw();
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    // The span can exceed INT_MAX (e.g. INT_MIN..INT_MAX), so work in 64 bits.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Rejection sampling removes the modulo bias of a plain remainder.
    const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
    uint64_t draw;
    do {
        draw = Draw();
    } while (draw >= limit);
    return static_cast<int>(minInclusive + static_cast<int64_t>(draw % span));
}

float Random::Range(float minInclusive, float maxInclusive) {
    double low = minInclusive;
    double high = maxInclusive;
    if (high < low) {
        std::swap(low, high);
    }
    // lerp is exact at t = 0 and t = 1, and the clamp guards against rounding past an end when
    // the result is narrowed back to float.
    const double value = std::lerp(low, high, UnitDouble());
    const float narrowed = static_cast<float>(value);
    if (narrowed < static_cast<float>(low)) {
        return static_cast<float>(low);
    }
    if (narrowed > static_cast<float>(high)) {
        return static_cast<float>(high);
    }
    return narrowed;
}

float Random::Value() {
    return Range(0.0f, 1.0f);
}

glm::vec3 Random::InsideUnitSphere() {
    // Rejection from the enclosing cube keeps the distribution uniform over the volume.
    for (;;) {
        const glm::vec3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) {
            return p;
        }
    }
}

glm::vec2 Random::InsideUnitCircle() {
    for (;;) {
        const glm::vec2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (p.x * p.x + p.y * p.y <= 1.0f) {
            return p;
        }
    }
}

}  // namespace engine
