// FrameworkUtility's nearest-element searches: the earlier of two equally near elements wins,
// except in the list form of ClosestTo, where the later one does; the tagged search looks only at
// its tag; empty arrays and absent elements are refused.

#include <climits>
#include <span>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "UtilFixture.h"
#include "engine/core/Errors.h"
#include "engine/core/Transform.h"
#include "engine/physics/SphereCollider.h"
#include "framework/util/FrameworkUtility.h"

namespace utiltest {
namespace {

// Seen from the origin: East and North are equally near (3), Far is at 5.
class NearestTest : public RuntimeTest {
protected:
    // East and North lie 3 units away on different axes. The tie is therefore exact, with no
    // rounding to decide it, while their positions still tell them apart.
    NearestTest() {
        origin = Make("Origin", {0, 0, 0}, "Untagged");
        east = Make("East", {3, 0, 0}, "Untagged");
        north = Make("North", {0, 3, 0}, "Duck");
        far = Make("Far", {0, 0, 5}, "Duck");
    }
    engine::GameObject* Make(const std::string& name, glm::vec3 position, std::string tag) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->GetTransform()->SetPosition(position);
        go->SetTag(std::move(tag));
        // The collider lets the same objects serve both the transform and the collider forms of
        // the search.
        go->AddComponent<engine::SphereCollider>();
        return go;
    }
    static engine::Transform* T(engine::GameObject* go) { return go->GetTransform(); }
    // Looked up by the base type, which finds the SphereCollider added in Make.
    static engine::Collider* C(engine::GameObject* go) {
        return go->GetComponent<engine::Collider>();
    }
    engine::Transform* From() const { return origin->GetTransform(); }

    engine::GameObject* origin = nullptr;
    engine::GameObject* east = nullptr;
    engine::GameObject* north = nullptr;
    engine::GameObject* far = nullptr;
};

TEST_F(NearestTest, EveryUntaggedFormKeepsTheEarlierOfEquallyNearElements) {
    // Orders of the same three objects, and which one each search must give.
    const std::vector<std::vector<engine::GameObject*>> orders = {
        {east, north, far}, {north, east, far}, {far, north, east}, {far}};
    // Matches orders index by index. East wins when it is listed first, North wins in the next
    // two, and Far wins only when it is alone.
    const std::vector<engine::GameObject*> nearest = {east, north, north, far};
    for (std::size_t i = 0; i < orders.size(); ++i) {
        SCOPED_TRACE(i);
        std::vector<engine::Transform*> tfs;
        std::vector<engine::Collider*> colliders;
        for (engine::GameObject* go : orders[i]) {
            tfs.push_back(T(go));
            colliders.push_back(C(go));
        }
        // One expected transform serves all the forms: the transform searches return it and the
        // point searches return its position.
        engine::Transform* want = T(nearest[i]);
        EXPECT_EQ(FrameworkUtility::GetClosestTransform(From(), tfs), want);
        EXPECT_EQ(FrameworkUtility::GetClosestTransform(From(), colliders), want);
        // The span wraps the vector of game objects, so this form reads them in place and in the
        // same order as the two lists above.
        EXPECT_EQ(FrameworkUtility::GetClosestTransform(From(), std::span(orders[i])), want);
        EXPECT_EQ(FrameworkUtility::GetClosestPoint(From(), tfs), want->GetPosition());
        EXPECT_EQ(FrameworkUtility::GetClosestPoint(From(), colliders), want->GetPosition());
        EXPECT_EQ(FrameworkUtility::GetClosestPoint(glm::vec3(0), tfs), want->GetPosition());
    }
    // Measured in three dimensions from wherever the origin is.
    const std::vector<engine::Transform*> all = {T(east), T(north), T(far)};
    // From (0, 0, 4), Far is 1 unit away while East and North are both 5 away, since 3 and 4 are
    // the legs of a right triangle. The element that lost from the origin now wins.
    EXPECT_EQ(FrameworkUtility::GetClosestPoint(glm::vec3(0, 0, 4), all), T(far)->GetPosition());
}

TEST_F(NearestTest, TaggedSearchLooksOnlyAtItsTag) {
    // East comes first and is as near as North, so a search that ignored the tag would return East
    // for "Duck" too.
    const std::vector<engine::Collider*> colliders = {C(east), C(far), C(north)};
    EXPECT_EQ(FrameworkUtility::GetClosestTransform(From(), colliders, "Duck"), T(north));
    EXPECT_EQ(FrameworkUtility::GetClosestTransform(From(), colliders, "Untagged"), T(east));
    EXPECT_EQ(FrameworkUtility::GetClosestTransform(From(), colliders, "duck"), nullptr)
        << "tags match exactly";
    // The tagged form gives null for an empty list as it does for no match, while the untagged
    // forms throw when given nothing to choose from.
    EXPECT_EQ(
        FrameworkUtility::GetClosestTransform(From(), std::vector<engine::Collider*>{}, "Duck"),
        nullptr);

    // Equally near matches: the earlier one.
    far->GetTransform()->SetPosition({0, -3, 0});
    // Far is now 3 units away like North and stands before it in the list. The list itself needs
    // no change, because positions are read at the time of the search.
    EXPECT_EQ(FrameworkUtility::GetClosestTransform(From(), colliders, "Duck"), T(far));
}

TEST_F(NearestTest, EmptyArraysAndAbsentElementsAreRefused) {
    EXPECT_THROW(FrameworkUtility::GetClosestTransform(From(), std::vector<engine::Transform*>{}),
                 engine::ArgumentError);
    EXPECT_THROW(FrameworkUtility::GetClosestPoint(glm::vec3(0), std::vector<engine::Transform*>{}),
                 engine::ArgumentError);
    EXPECT_THROW(FrameworkUtility::GetClosestPoint(From(), std::vector<engine::Collider*>{}),
                 engine::ArgumentError);

    // The valid element comes first, so the null must be noticed even when a candidate has already
    // been found.
    EXPECT_THROW(FrameworkUtility::GetClosestTransform(
                     From(), std::vector<engine::Transform*>{T(east), nullptr}),
                 engine::ArgumentError);
    EXPECT_THROW(FrameworkUtility::GetClosestTransform(nullptr, std::vector{T(east)}),
                 engine::ArgumentError);

    // Filled while both objects exist, so that after the next line its second entry refers to a
    // collider that has been destroyed.
    const std::vector<engine::Collider*> colliders = {C(east), C(north)};
    engine::Object::DestroyImmediate(north);
    EXPECT_THROW(FrameworkUtility::GetClosestTransform(From(), colliders),
                 engine::MissingReferenceError);
    // A destroyed element is refused in the tagged search as well. It is not passed over as one
    // that fails to match.
    EXPECT_THROW(FrameworkUtility::GetClosestTransform(From(), colliders, "Duck"),
                 engine::MissingReferenceError);
}

// Uses plain TEST because the search works on integers alone and needs no engine runtime.
TEST(FrameworkUtilityClosestTo, SequenceKeepsTheFirstTieAndListTheLast) {
    struct Case {
        std::vector<int> values;
        int target;
        int sequence;  // the first of equally near values
        int list;      // the last of equally near values
    };
    // For {1, 5, 9} and target 7 the distances are 6, 2 and 2, so the sequence form keeps 5 and
    // the list form moves on to 9. Where one value is strictly nearest, as 6 is in {4, 8, 6}, both
    // forms agree.
    const Case cases[] = {
        {{1, 5, 9}, 7, 5, 9},
        {{9, 5, 1}, 7, 9, 5},
        {{5, 9, 5}, 7, 5, 5},
        {{4, 8, 6}, 6, 6, 6},
        {{-3, 3}, 0, -3, 3},
        {{42}, -7, 42, 42},
        // Differences beyond 32 bits.
        {{INT_MIN, INT_MAX}, INT_MAX, INT_MAX, INT_MAX},
        {{INT_MAX, INT_MIN}, INT_MIN, INT_MIN, INT_MIN},
        {{INT_MIN, INT_MAX}, -1, INT_MIN, INT_MIN},
    };
    // The extreme values need a wider type: INT_MAX minus INT_MIN is 4294967295. In the last case
    // the distances are 2147483647 and 2147483648, so INT_MIN wins by one, and a distance that
    // wrapped or was rounded would miss it.
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.values) + " to " + std::to_string(c.target));
        // The argument type picks the form: a span selects the sequence search and the vector
        // below selects the list search, over the same values.
        EXPECT_EQ(FrameworkUtility::ClosestTo(std::span<const int>(c.values), c.target),
                  c.sequence);
        EXPECT_EQ(FrameworkUtility::ClosestTo(c.values, c.target), c.list);
    }
    // The two forms also differ on empty input: the sequence form returns INT_MAX, which cannot be
    // told from a real element of that value, and the list form throws.
    EXPECT_EQ(FrameworkUtility::ClosestTo(std::span<const int>(), 3), INT_MAX);
    EXPECT_THROW(FrameworkUtility::ClosestTo(std::vector<int>{}, 3), engine::ArgumentError);
}

}  // namespace
}  // namespace utiltest
