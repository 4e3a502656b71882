// FrameworkUtility: the nearest-element searches.

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "framework/util/FrameworkUtility.h"

namespace {

// A present, live element: a null one is the caller's fault, a destroyed one fails as any
// engine call on it would.
template <class T>
const T& Present(const T* element, const char* who) {
    if (element == nullptr) {
        throw engine::ArgumentError(std::string("FrameworkUtility::") + who +
                                    " was given a null element");
    }
    // The null test has to come first, since this call already goes through the pointer.
    element->ThrowIfDestroyed();
    return *element;
}

// Skips the square root because squared distances sort in the same order as real ones: an offset
// of (3, 4, 0) gives 25 where the distance is 5. The result is good for comparing, not as a
// length.
float SquaredDistance(glm::vec3 a, glm::vec3 b) {
    const glm::vec3 d = a - b;
    return glm::dot(d, d);
}

// These overloads let Nearest treat transforms, components and game objects alike; a Collider
// pointer converts to the Component one. They must stay above Nearest: argument-dependent lookup
// searches the engine namespace for these types, not this one.
engine::Transform* TransformOf(engine::Transform* t) {
    return t;
}
engine::Transform* TransformOf(engine::Component* c) {
    return c->GetTransform();
}
engine::Transform* TransformOf(engine::GameObject* go) {
    return go->GetTransform();
}

// Index of the element nearest to `origin`: element 0 to begin with, then only a strictly
// closer one takes over, so the earliest of equals stays.
template <class T>
std::size_t Nearest(glm::vec3 origin, std::span<T* const> elements, const char* who) {
    // Callers index their span with the result unchecked, so an empty span has to stop here rather
    // than yield index 0.
    if (elements.empty()) {
        throw engine::ArgumentError(std::string("FrameworkUtility::") + who +
                                    " needs at least one element");
    }
    std::size_t best = 0;
    // A placeholder only: the i == 0 case below overwrites it before it is ever compared.
    float bestDistance = 0.0f;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        // Runs for each element, not just the winner, so a null anywhere in the span throws even
        // when a nearer element was already found.
        Present(elements[i], who);
        const float distance = SquaredDistance(TransformOf(elements[i])->GetPosition(), origin);
        // Squared distances of 9, 4 and 4 give index 1: the second 4 is not strictly smaller.
        if (i == 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

glm::vec3 PositionOf(const engine::Transform* origin, const char* who) {
    return Present(origin, who).GetPosition();
}

// Widened before subtracting, because the gap between the lowest and highest int is 4294967295,
// which an int cannot hold.
std::int64_t Gap(int value, int target) {
    return std::llabs(static_cast<std::int64_t>(value) - target);
}

}  // namespace

// Yields the position of the nearest collider's transform, not a point on its surface. The origin
// is resolved first, so a null fromTF is reported even when hits is empty.
glm::vec3 FrameworkUtility::GetClosestPoint(const engine::Transform* fromTF,
                                            std::span<engine::Collider* const> hits) {
    const glm::vec3 origin = PositionOf(fromTF, "GetClosestPoint");
    return hits[Nearest(origin, hits, "GetClosestPoint")]->GetTransform()->GetPosition();
}

glm::vec3 FrameworkUtility::GetClosestPoint(const engine::Transform* fromTF,
                                            std::span<engine::Transform* const> tfs) {
    return GetClosestPoint(PositionOf(fromTF, "GetClosestPoint"), tfs);
}

glm::vec3 FrameworkUtility::GetClosestPoint(glm::vec3 origin,
                                            std::span<engine::Transform* const> tfs) {
    return tfs[Nearest(origin, tfs, "GetClosestPoint")]->GetPosition();
}

// Hands back one of the caller's own pointers, and not a null one, since Nearest throws for an
// empty span or a null element.
engine::Transform* FrameworkUtility::GetClosestTransform(const engine::Transform* originTF,
                                                         std::span<engine::Transform* const> tfs) {
    const glm::vec3 origin = PositionOf(originTF, "GetClosestTransform");
    return tfs[Nearest(origin, tfs, "GetClosestTransform")];
}

engine::Transform* FrameworkUtility::GetClosestTransform(const engine::Transform* originTF,
                                                         std::span<engine::Collider* const> tfs) {
    const glm::vec3 origin = PositionOf(originTF, "GetClosestTransform");
    return tfs[Nearest(origin, tfs, "GetClosestTransform")]->GetTransform();
}

engine::Transform* FrameworkUtility::GetClosestTransform(const engine::Transform* originTF,
                                                         std::span<engine::GameObject* const> tfs) {
    const glm::vec3 origin = PositionOf(originTF, "GetClosestTransform");
    return tfs[Nearest(origin, tfs, "GetClosestTransform")]->GetTransform();
}

// Unlike the overloads without a tag, this one returns null when the span is empty or no collider
// carries the tag, so callers must test the result.
engine::Transform* FrameworkUtility::GetClosestTransform(const engine::Transform* originTF,
                                                         std::span<engine::Collider* const> tfs,
                                                         std::string_view tag) {
    const glm::vec3 origin = PositionOf(originTF, "GetClosestTransform");
    engine::Transform* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (engine::Collider* collider : tfs) {
        // The check comes before the tag filter, so a null or destroyed collider throws even if
        // its tag would not have mattered.
        const engine::GameObject& object =
            *Present(collider, "GetClosestTransform").GetGameObject();
        if (object.GetTag() != tag) {
            continue;
        }
        const float distance = SquaredDistance(collider->GetTransform()->GetPosition(), origin);
        // Strictly closer, as in Nearest, so the earliest of equally near matches is kept.
        if (distance < bestDistance) {
            best = collider->GetTransform();
            bestDistance = distance;
        }
    }
    return best;
}

// An empty collection returns the highest int instead of throwing, and the earliest of equally
// close values wins: {4, 6} with target 5 gives 4. The vector overload differs on both points.
int FrameworkUtility::ClosestTo(std::span<const int> collection, int target) {
    int best = std::numeric_limits<int>::max();
    // Larger than any gap between two ints, so the first value is taken whatever it is.
    std::int64_t bestGap = std::numeric_limits<std::int64_t>::max();
    for (int value : collection) {
        if (Gap(value, target) < bestGap) {
            best = value;
            bestGap = Gap(value, target);
        }
    }
    return best;
}

// Throws when empty, and the latest of equally close values wins: {4, 6} with target 5 gives 6,
// where the span overload gives 4.
int FrameworkUtility::ClosestTo(const std::vector<int>& array, int target) {
    if (array.empty()) {
        throw engine::ArgumentError("FrameworkUtility::ClosestTo needs at least one element");
    }
    // Pairwise from the front: the running value stays only when strictly closer than the next.
    int running = array.front();
    for (std::size_t i = 1; i < array.size(); ++i) {
        // Negating the strict comparison is what lets a tie move on to the later value; a plain
        // "next is closer" test would keep the earlier one.
        if (!(Gap(running, target) < Gap(array[i], target))) {
            running = array[i];
        }
    }
    return running;
}
