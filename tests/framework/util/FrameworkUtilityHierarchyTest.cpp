// FrameworkUtility's hierarchy helpers: layers set down a whole tree, name and layer searches, and
// the visibility and activity edges.

#include <optional>
#include <string>
#include <vector>

#include "UtilFixture.h"
#include "engine/core/Errors.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/util/FrameworkUtility.h"

namespace utiltest {
namespace {

// Gun
//  +- GunBarrel
//  |   +- Muzzle        (inactive)
//  +- Sight             (inactive)
//      +- gunSight
class HierarchyTest : public RuntimeTest {
protected:
    // Parents are made before their children because Make() reads the parent's transform. gunSight
    // is never switched off itself, so it is active by its own flag yet inactive through Sight.
    // The activity and layer tests need that difference.
    HierarchyTest() {
        gun = Make("Gun", nullptr);
        barrel = Make("GunBarrel", gun);
        muzzle = Make("Muzzle", barrel);
        sight = Make("Sight", gun);
        lens = Make("gunSight", sight);
        muzzle->SetActive(false);
        sight->SetActive(false);
    }
    // A null parent leaves the object a root. Passing false to SetParent keeps the local pose
    // instead of the world pose.
    engine::GameObject* Make(const std::string& name, engine::GameObject* parent) {
        engine::GameObject* go = engine::GameObject::Create(name);
        if (parent != nullptr) {
            go->GetTransform()->SetParent(parent->GetTransform(), false);
        }
        return go;
    }
    // The order of the input is kept, so matching the result with ElementsAre checks the order of
    // the visit as well as the set of objects.
    static std::vector<std::string> Names(const std::vector<engine::Transform*>& tfs) {
        std::vector<std::string> names;
        for (const engine::Transform* t : tfs) {
            names.push_back(t->GetGameObject()->GetName());
        }
        return names;
    }

    engine::GameObject* gun = nullptr;
    engine::GameObject* barrel = nullptr;
    engine::GameObject* muzzle = nullptr;
    engine::GameObject* sight = nullptr;
    engine::GameObject* lens = nullptr;
};

TEST_F(HierarchyTest, LayersGoDownTheWholeTreeInactiveObjectsIncluded) {
    FrameworkUtility::SetLayerRecursively(gun, 13);
    for (engine::GameObject* go : {gun, barrel, muzzle, sight, lens}) {
        EXPECT_EQ(go->GetLayer(), 13) << go->GetName();
    }
    // This goes through the Transform overload and starts one level down. Sight and gunSight
    // change from 13 to 5, while the root keeps the 13 of the first call.
    FrameworkUtility::SetLayerRecursively(sight->GetTransform(), 5);
    EXPECT_EQ(sight->GetLayer(), 5);
    EXPECT_EQ(lens->GetLayer(), 5);
    EXPECT_EQ(gun->GetLayer(), 13) << "only from the given object down";

    // The refusal must come before the first write. gunSight is the deepest object and still holds
    // 5 from the call above, so it would show a walk that had already begun.
    EXPECT_THROW(FrameworkUtility::SetLayerRecursively(gun, 32), engine::ArgumentError);
    EXPECT_EQ(lens->GetLayer(), 5) << "a bad layer changes nothing";
    EXPECT_THROW(
        FrameworkUtility::SetLayerRecursively(static_cast<engine::GameObject*>(nullptr), 1),
        engine::ArgumentError);
}

TEST_F(HierarchyTest, NameSearchIncludesTheStartAndInactiveObjectsDepthFirst) {
    // The match is case-sensitive: gunSight contains "gun" but not "Gun", so it stays out.
    EXPECT_THAT(Names(FrameworkUtility::FindAllChildrenContainsString(gun->GetTransform(), "Gun")),
                ::testing::ElementsAre("Gun", "GunBarrel"));
    // Sight has no "u", yet its child gunSight is found, so an object that does not match must not
    // end the descent. Muzzle comes before gunSight because the GunBarrel branch is finished
    // first.
    EXPECT_THAT(Names(FrameworkUtility::FindAllChildrenContainsString(gun->GetTransform(), "u")),
                ::testing::ElementsAre("Gun", "GunBarrel", "Muzzle", "gunSight"));
    EXPECT_THAT(Names(FrameworkUtility::FindAllChildrenContainsString(gun->GetTransform(), "")),
                ::testing::ElementsAre("Gun", "GunBarrel", "Muzzle", "Sight", "gunSight"));
    // Only GunBarrel and Muzzle lie under this start; both Sight objects are in the sibling
    // branch. No match gives an empty list here, unlike the layer search, which gives no list at
    // all.
    EXPECT_TRUE(
        FrameworkUtility::FindAllChildrenContainsString(barrel->GetTransform(), "Sight").empty());
    EXPECT_THROW(FrameworkUtility::FindAllChildrenContainsString(nullptr, "Gun"),
                 engine::ArgumentError);
}

TEST_F(HierarchyTest, LayerSearchFindsActiveObjectsAndNoListForNone) {
    barrel->SetLayer(7);
    muzzle->SetLayer(7);  // inactive
    engine::GameObject* other = Make("Other", nullptr);
    other->SetLayer(7);
    // No other object is on layer 9, so leaving this one out must turn the whole answer into an
    // empty optional.
    lens->SetLayer(9);  // below an inactive parent

    const std::optional<std::vector<engine::GameObject*>> found =
        FrameworkUtility::FindGameObjectsInLayer(7);
    // An ASSERT is needed here, since the next line dereferences the optional.
    ASSERT_TRUE(found.has_value());
    EXPECT_THAT(*found, ::testing::ElementsAre(barrel, other));
    EXPECT_FALSE(FrameworkUtility::FindGameObjectsInLayer(9).has_value());
    EXPECT_FALSE(FrameworkUtility::FindGameObjectsInLayer(30).has_value());
}

TEST_F(HierarchyTest, VisibilityAndActivityEdges) {
    // Despite its name, IsVisible sets a state: on an object or a transform it switches the
    // object's own active flag.
    FrameworkUtility::IsVisible(barrel, false);
    EXPECT_FALSE(barrel->IsActiveSelf());
    FrameworkUtility::IsVisible(barrel->GetTransform(), true);
    EXPECT_TRUE(barrel->IsActiveSelf());

    EXPECT_TRUE(FrameworkUtility::IsAlive(barrel));
    EXPECT_FALSE(FrameworkUtility::IsAlive(muzzle)) << "inactive itself";
    EXPECT_FALSE(FrameworkUtility::IsAlive(lens)) << "active itself, below an inactive parent";

    // Absent objects are passed over.
    FrameworkUtility::IsVisible(static_cast<engine::GameObject*>(nullptr), true);
    FrameworkUtility::IsVisible(static_cast<engine::Transform*>(nullptr), true);
    FrameworkUtility::IsVisible(static_cast<engine::CanvasGroup*>(nullptr), true);
    // The pointer is deliberately used after the destruction. IsVisible passes over a destroyed
    // object as it does a null one, while IsAlive tells the two apart by the type of error it
    // throws.
    engine::Object::DestroyImmediate(muzzle);
    FrameworkUtility::IsVisible(muzzle, true);

    EXPECT_THROW(FrameworkUtility::IsAlive(nullptr), engine::ArgumentError);
    EXPECT_THROW(FrameworkUtility::IsAlive(muzzle), engine::MissingReferenceError);
}

TEST_F(HierarchyTest, CanvasGroupVisibilityIsImmediate) {
    auto* group = gun->AddComponent<engine::CanvasGroup>();
    struct Case {
        bool visible;
        float minAlpha;
        float alpha;
    };
    // minAlpha counts only when hiding: showing with 0.3 still gives alpha 1, hiding with 0.3
    // stops at 0.3. The states alternate, so each case has to change what the previous one left.
    // No frame runs between the call and the checks.
    const Case cases[] = {{false, 0.0f, 0.0f}, {true, 0.3f, 1.0f}, {false, 0.3f, 0.3f}};
    for (const Case& c : cases) {
        FrameworkUtility::IsVisible(group, c.visible, c.minAlpha);
        EXPECT_FLOAT_EQ(group->GetAlpha(), c.alpha);
        // Raycast blocking follows the visible flag and not the alpha, so a group left at 0.3 no
        // longer blocks.
        EXPECT_EQ(group->blocksRaycasts, c.visible);
    }
}

}  // namespace
}  // namespace utiltest
