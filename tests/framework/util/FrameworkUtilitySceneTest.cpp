// FrameworkUtility's scene helpers: the depth-first child searches and the layer-mask test.

#include <string>

#include "UtilFixture.h"
#include "engine/core/Errors.h"
#include "engine/core/Transform.h"
#include "engine/physics/LayerSettings.h"
#include "framework/util/FrameworkUtility.h"

namespace utiltest {
namespace {

// Builds a small object tree and checks which object a search by name reaches first, then checks
// layers against bit masks. The tree has duplicate names at different depths, one inactive branch
// and this component on only one of the two lids, so a change in visiting order or in the handling
// of inactive objects changes a result. The tests reach the tree through the fixture's root
// pointer and tell equal names apart by comparing object pointers.
class Marker : public engine::Component {
public:
    ENGINE_TYPE_NAME("Test.Marker")
};

// Root
//  +- Case                       (inactive)
//  |   +- Hinge
//  |   +- Lid      <- first "Lid" in pre-order, no Marker
//  +- Lid          (Marker)
//  +- Root
class ChildSearchTest : public RuntimeTest {
protected:
    // Children are attached in the order they should be visited. Case must come before the second
    // Lid, or depth-first and breadth-first searches would give the same answer.
    ChildSearchTest() {
        root = Make("Root", nullptr);
        engine::GameObject* box = Make("Case", root);
        Make("Hinge", box);
        nestedLid = Make("Lid", box);
        siblingLid = Make("Lid", root);
        siblingLid->AddComponent<Marker>();
        namesake = Make("Root", root);
        // Switched off last, once its children are in place. The whole branch is then inactive,
        // including the Lid that the search is expected to return.
        box->SetActive(false);
    }
    // A null parent leaves the new object at the top level, which is how the root itself is made.
    engine::GameObject* Make(const std::string& name, engine::GameObject* parent) {
        engine::GameObject* go = engine::GameObject::Create(name);
        if (parent != nullptr) {
            go->GetTransform()->SetParent(parent->GetTransform(), false);
        }
        return go;
    }
    // Starts at the root each time, so results depend only on the name.
    engine::GameObject* Find(const std::string& name) {
        return FrameworkUtility::RecursiveFindChildGameObject(root->GetTransform(), name);
    }

    engine::GameObject* root = nullptr;
    engine::GameObject* nestedLid = nullptr;
    engine::GameObject* siblingLid = nullptr;
    engine::GameObject* namesake = nullptr;
};

// A breadth-first search would return siblingLid, a direct child of the root, before looking
// inside Case.
TEST_F(ChildSearchTest, DepthFirstPreOrderFindsTheGrandchildBeforeTheSecondChild) {
    EXPECT_EQ(Find("Lid"), nestedLid) << "inactive objects count";
    EXPECT_EQ(Find("Hinge")->GetName(), "Hinge");
    EXPECT_EQ(Find("lid"), nullptr) << "names match exactly";
    EXPECT_EQ(Find("Missing"), nullptr);

    // A child named like the parent is found; the parent itself never is.
    EXPECT_EQ(Find("Root"), namesake);
    // The start object is a Lid without children. A null result shows that it is not compared with
    // the name itself.
    EXPECT_EQ(FrameworkUtility::RecursiveFindChildGameObject(nestedLid->GetTransform(), "Lid"),
              nullptr);
}

TEST_F(ChildSearchTest, ComponentSearchStopsAtTheFirstNameMatch) {
    // The name is settled first and the component is looked up afterwards on that one object, so a
    // match without the component gives null and the search does not go on.
    EXPECT_EQ(FrameworkUtility::RecursiveFindChild<Marker>(root->GetTransform(), "Lid"), nullptr)
        << "the later Lid has a Marker, but the first one decides";
    EXPECT_EQ(FrameworkUtility::RecursiveFindChild<engine::Transform>(root->GetTransform(), "Lid"),
              nestedLid->GetTransform());

    // With the nested lid renamed, the sibling becomes the first match and the same call now finds
    // its Marker.
    nestedLid->SetName("Cover");
    EXPECT_EQ(FrameworkUtility::RecursiveFindChild<Marker>(root->GetTransform(), "Lid"),
              siblingLid->GetComponent<Marker>());
}

TEST_F(ChildSearchTest, NullParentIsAnArgumentError) {
    EXPECT_THROW(FrameworkUtility::RecursiveFindChildGameObject(nullptr, "Lid"),
                 engine::ArgumentError);
    EXPECT_THROW(FrameworkUtility::RecursiveFindChild<Marker>(nullptr, "Lid"),
                 engine::ArgumentError);
}

class LayerMaskTest : public RuntimeTest {};

// Layers run up to 31, whose bit is the sign bit of a 32-bit integer. The mask test has to work on
// unsigned values and compare with zero, not test for a positive result.
TEST_F(LayerMaskTest, EveryLayerBitCountsIncludingTheTopOne) {
    struct Case {
        int layer;
        engine::LayerMask mask;
        bool inside;
    };
    // Each layer is tried with its own bit alone, with that bit missing from an otherwise full
    // mask, or beside its neighbours. Layer 30 against bit 31 catches a shift that is off by one.
    const Case cases[] = {
        {0, 1u, true},
        {13, 1u << 13, true},
        {13, ~(1u << 13), false},
        {18, (1u << 18) | (1u << 19), true},
        {5, 0u, false},
        {31, engine::kAllLayers, true},
        {31, 1u << 31, true},
        {31, ~(1u << 31), false},
        {30, 1u << 31, false},
    };
    // One object serves all the cases, as the layer is set again before each check.
    engine::GameObject* go = engine::GameObject::Create("Hit");
    for (const Case& c : cases) {
        SCOPED_TRACE("layer " + std::to_string(c.layer) + ", mask " + std::to_string(c.mask));
        go->SetLayer(c.layer);
        EXPECT_EQ(FrameworkUtility::IsInLayerMask(go, c.mask), c.inside);
    }
    EXPECT_THROW(FrameworkUtility::IsInLayerMask(nullptr, engine::kAllLayers),
                 engine::ArgumentError);
}

}  // namespace
}  // namespace utiltest
