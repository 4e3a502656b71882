// Transform conventions (y up, z forward, Euler z-x-y in degrees) and the hierarchy seen from it.

#include "RuntimeFixture.h"
#include "engine/core/Transform.h"

namespace enginetest {
namespace {

// Compares component by component within a tolerance, because positions that went through sines
// and quaternions rarely come out exact: a zero may arrive as 1e-8.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class TransformTest : public RuntimeTest {
protected:
    // Returns the transform of a new object; the tests use the pointer and never delete it.
    engine::Transform* Make(const char* name) {
        return engine::GameObject::Create(name)->GetTransform();
    }
};

TEST_F(TransformTest, PositiveYawTurnsForwardTowardRightAndPitchTurnsItDown) {
    auto* t = Make("a");
    // A yaw of 90 about y carries forward (0,0,1) onto right (1,0,0). The pitch below carries it
    // onto (0,-1,0), and the roll carries right onto up, which pins the sign of all three angles.
    t->SetEulerAngles({0, 90, 0});
    ExpectNear(t->Forward(), {1, 0, 0});
    t->SetEulerAngles({90, 0, 0});
    ExpectNear(t->Forward(), {0, -1, 0});
    t->SetEulerAngles({0, 0, 90});
    ExpectNear(t->Right(), {0, 1, 0});
}

TEST_F(TransformTest, EulerAnglesRoundTripInZeroTo360) {
    // The last case goes in negative, so a conversion that handed -30 straight back, instead of an
    // equal angle such as 330, would fail the range checks.
    const glm::vec3 cases[] = {{10, 20, 30}, {350, 10, 0}, {0, 270, 45}, {-30, -60, -90}};
    for (const auto& e : cases) {
        const glm::vec3 back = engine::Transform::ToEuler(engine::Transform::FromEuler(e));
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
        // Same rotation, whatever the representation.
        const glm::quat a = engine::Transform::FromEuler(e);
        const glm::quat b = engine::Transform::FromEuler(back);
        // A quaternion and its negation are the same rotation, so the dot product may be 1 or -1;
        // hence the absolute value.
        EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f) << e.x << "," << e.y << "," << e.z;
    }
    // For plain angles the numbers themselves must come back, not just an equal rotation. The
    // tolerance is wider since these are degrees rather than unit vectors.
    ExpectNear(engine::Transform::ToEuler(engine::Transform::FromEuler({10, 20, 30})), {10, 20, 30},
               1e-3f);
}

TEST_F(TransformTest, ChildWorldPoseFollowsParent) {
    auto* parent = Make("p");
    auto* child = Make("c");
    child->SetParent(parent, false);
    child->SetLocalPosition({0, 0, 1});
    parent->SetPosition({5, 0, 0});
    parent->SetEulerAngles({0, 90, 0});
    parent->SetLocalScale({2, 2, 2});
    // Scale comes first, then rotation, then position: (0,0,1) doubles to (0,0,2), the yaw takes
    // it to (2,0,0), and the parent's position makes it (7,0,0).
    ExpectNear(child->GetPosition(), {7, 0, 0});
    ExpectNear(child->Forward(), {1, 0, 0});
    ExpectNear(child->GetLossyScale(), {2, 2, 2});
}

TEST_F(TransformTest, ChildRotationIsAppliedInsideTheParentsRotation) {
    // With a rotation of its own the child tells the two product orders apart.
    auto* parent = Make("p");
    auto* child = Make("c");
    child->SetParent(parent, false);
    parent->SetEulerAngles({0, 90, 0});
    child->SetLocalEulerAngles({-90, 0, 0});
    // The child's pitch of -90 lifts forward to (0,1,0), which the parent's yaw about y leaves
    // alone. In the other order the yaw would act first and the result would be (1,0,0).
    ExpectNear(child->Forward(), {0, 1, 0});
    ExpectNear(child->Right(), {0, 0, -1});
}

TEST_F(TransformTest, SetParentKeepsWorldPoseOrLocalValues) {
    auto* parent = Make("p");
    parent->SetPosition({10, 0, 0});
    parent->SetEulerAngles({0, 90, 0});
    auto* kept = Make("kept");
    kept->SetPosition({1, 2, 3});
    // Passing true keeps the world pose, so the local position has to be recomputed: here it
    // becomes (-3,2,-9), which the parent's yaw and offset bring back to (1,2,3).
    kept->SetParent(parent, true);
    ExpectNear(kept->GetPosition(), {1, 2, 3});

    auto* local = Make("local");
    local->SetPosition({1, 2, 3});
    // Passing false keeps the local numbers, so the object jumps in the world: the yaw turns
    // (1,2,3) into (3,2,-1), and the parent's position makes it (13,2,-1).
    local->SetParent(parent, false);
    ExpectNear(local->GetLocalPosition(), {1, 2, 3});
    ExpectNear(local->GetPosition(), parent->TransformPoint({1, 2, 3}));

    // A null parent makes the object a root again; with true it stays at the world position it had
    // under the parent.
    local->SetParent(nullptr, true);
    ExpectNear(local->GetPosition(), parent->TransformPoint({1, 2, 3}));
    EXPECT_EQ(local->GetParent(), nullptr);
}

TEST_F(TransformTest, CyclesAreRefused) {
    auto* a = Make("a");
    auto* b = Make("b");
    b->SetParent(a);
    // `b` already hangs below `a`, so this would close a loop; an object under itself is the
    // shortest such loop.
    EXPECT_THROW(a->SetParent(b), engine::ArgumentError);
    EXPECT_THROW(a->SetParent(a), engine::ArgumentError);
}

TEST_F(TransformTest, ChildrenKeepOrderAndSiblingIndexMovesThem) {
    auto* parent = Make("p");
    for (const char* name : {"a", "b", "c"}) {
        Make(name)->SetParent(parent);
    }
    auto names = [&] {
        std::string out;
        for (int i = 0; i < parent->GetChildCount(); ++i) {
            out += parent->GetChild(i)->GetGameObject()->GetName();
        }
        return out;
    };
    EXPECT_EQ(names(), "abc");
    parent->GetChild(2)->SetAsFirstSibling();
    EXPECT_EQ(names(), "cab");
    // The index is the place the child ends up in: "c" goes from 0 to 1 and "a" slides forward, so
    // "cab" becomes "acb".
    parent->GetChild(0)->SetSiblingIndex(1);
    EXPECT_EQ(names(), "acb");
    parent->GetChild(0)->SetAsLastSibling();
    EXPECT_EQ(names(), "cba");
    EXPECT_EQ(parent->GetChild(1)->GetSiblingIndex(), 1);
    // Three children fill indexes 0 to 2, so 3 is the first one out of range.
    EXPECT_THROW(parent->GetChild(3), engine::ArgumentError);
}

TEST_F(TransformTest, FindWalksChildPaths) {
    auto* root = Make("root");
    auto* a = Make("a");
    auto* b = Make("b");
    a->SetParent(root);
    b->SetParent(a);
    b->GetGameObject()->SetActive(false);
    EXPECT_EQ(root->Find("a"), a);
    EXPECT_EQ(root->Find("a/b"), b) << "inactive children are found too";
    // A bare name matches direct children only; `b` is a grandchild and needs the path "a/b".
    EXPECT_EQ(root->Find("b"), nullptr);
    EXPECT_EQ(root->Find("a/x"), nullptr);
}

TEST_F(TransformTest, ChangeCountMovesWithAncestors) {
    auto* parent = Make("p");
    auto* child = Make("c");
    child->SetParent(parent);
    const unsigned before = child->GetChangeCount();
    parent->SetPosition({1, 0, 0});
    // Only growth is checked, so a single move may raise the count by more than one.
    EXPECT_GT(child->GetChangeCount(), before);
}

TEST_F(TransformTest, ACachedWorldPoseFollowsEveryChangeAboveIt) {
    // Each step reads the grandchild's pose first, so a stale cache would show in the next.
    auto* root = Make("root");
    auto* middle = Make("middle");
    auto* leaf = Make("leaf");
    middle->SetParent(root, false);
    leaf->SetParent(middle, false);
    leaf->SetLocalPosition({0, 0, 1});
    ExpectNear(leaf->GetPosition(), {0, 0, 1});

    root->SetLocalScale({2, 2, 2});
    ExpectNear(leaf->GetPosition(), {0, 0, 2});
    ExpectNear(leaf->GetLossyScale(), {2, 2, 2});
    middle->SetLocalEulerAngles({0, 90, 0});
    // The middle's yaw turns the leaf's offset (0,0,1) into (1,0,0), and the root's scale then
    // doubles it.
    ExpectNear(leaf->GetPosition(), {2, 0, 0});
    ExpectNear(leaf->Forward(), {1, 0, 0});
    // The root's yaw of -90 cancels the middle's 90, so the doubled offset points along z again
    // and the new height of 5 is added.
    root->SetPositionAndRotation({0, 5, 0}, engine::Transform::FromEuler({0, -90, 0}));
    ExpectNear(leaf->GetPosition(), {0, 5, 2});
    ExpectNear(leaf->Forward(), {0, 0, 1});

    auto* other = Make("other");
    other->SetPosition({10, 0, 0});
    // The middle keeps its own yaw of 90 but loses the root's scale and pose, so the leaf sits one
    // unit along x from (10,0,0).
    middle->SetParent(other, false);
    ExpectNear(leaf->GetPosition(), {11, 0, 0});
    ExpectNear(leaf->GetLossyScale(), {1, 1, 1});
    ExpectNear(leaf->TransformPoint({0, 0, 1}), {12, 0, 0});
}

TEST_F(TransformTest, ListenersHearTheirSubtreesChangesUntilTheyUnlink) {
    // Stores the flags of each call separately, so the tests can check how many calls came as well
    // as what they said.
    struct Heard final : engine::Transform::Listener {
        void OnTransformChanged(unsigned changes) override { all.push_back(changes); }
        std::vector<unsigned> all;
    };
    using Change = engine::Transform::Listener;
    auto* parent = Make("p");
    auto* child = Make("c");
    child->SetParent(parent);
    Heard onParent;
    Heard onChild;
    // Added after the parenting above, so that change is not in either record.
    parent->AddListener(onParent);
    child->AddListener(onChild);

    parent->SetPosition({1, 0, 0});
    child->SetLocalPosition({0, 1, 0});
    // Changes travel down and not up: the child's own move is missing from the parent's record,
    // while the child hears its parent's move and its own.
    EXPECT_EQ(onParent.all, std::vector<unsigned>{Change::Pose});
    EXPECT_EQ(onChild.all, (std::vector<unsigned>{Change::Pose, Change::Pose}));

    onParent.all.clear();
    onChild.all.clear();
    parent->SetParent(Make("q"));
    // Both flags arrive in one call, not as two calls.
    EXPECT_EQ(onChild.all, std::vector<unsigned>{Change::Pose | Change::Parent})
        << "an ancestor's new parent";
    parent->GetGameObject()->SetLayer(5);
    parent->GetGameObject()->SetLayer(5);
    EXPECT_EQ(onParent.all, (std::vector<unsigned>{Change::Pose | Change::Parent, Change::Layer}))
        << "a layer is the object's own, and setting the same one is no change";
    EXPECT_EQ(onChild.all.size(), 1u);

    child->RemoveListener(onChild);
    parent->SetPosition({2, 0, 0});
    EXPECT_EQ(onChild.all.size(), 1u);
    // Both listeners are locals, so each is unlinked before the test returns and destroys it.
    parent->RemoveListener(onParent);
}

TEST_F(TransformTest, RotateAndLookAt) {
    auto* t = Make("a");
    t->Rotate({0, 45, 0});
    t->Rotate({0, 45, 0});
    ExpectNear(t->Forward(), {1, 0, 0});
    // Takes back the two turns of 45 about the world's y axis, so forward returns from x to z.
    t->Rotate(glm::vec3(0, 1, 0), -90.0f, engine::Space::World);
    ExpectNear(t->Forward(), {0, 0, 1});
    t->SetPosition({0, 0, 0});
    // The argument is a point to face, not a direction: from the origin, (0,0,-5) gives forward
    // (0,0,-1) with up unchanged.
    t->LookAt({0, 0, -5});
    ExpectNear(t->Forward(), {0, 0, -1});
    ExpectNear(t->Up(), {0, 1, 0});
}

}  // namespace
}  // namespace enginetest
