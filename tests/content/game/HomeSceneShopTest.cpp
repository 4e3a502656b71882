// The shop as the home scene builds it: opening it builds the full ring of gun cases round its
// stage and switches to its camera, and each of its buttons, category toggles and the swipe on the
// panel reaches its operation.

#include <set>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/ui/Toggle.h"
#include "framework/data/DataManager.h"
#include "game/screens/UIScreenHome.h"
#include "game/screens/UIScreenShop.h"
#include "tests/content/game/HomeSceneFixture.h"

namespace contenttest {
namespace {

using engine::GameObject;

// Drives the shop through clicks, a drag and a few direct calls, then compares the ring of cases,
// the weapon data and the reported ad placements with what each action should give. SetUp starts
// the home scene and opens the shop, leaving its screen in the pointer that the tests share. The
// ring turns and changes over time, so the tests let time run after an action before they read
// which case is in front. FrontID and RingTypes read the ring as it stands at the call, whole or
// narrowed to a category.
class HomeSceneShopTest : public HomeSceneTest {
protected:
    void SetUp() override {
        HomeSceneTest::SetUp();
        // Cleared before the shop opens, not after, so that an error logged while the ring is
        // built still reaches the test that expects none.
        log.Clear();
        Menus().ShowScreen<UIScreenShop>();
        Run(1.0);
        shop = ComponentAt<UIScreenShop>("Canvas/Shop");
        // A failure here ends SetUp and GoogleTest then skips the test body, so no test goes on
        // with a shop that is not the current screen.
        ASSERT_EQ(Current(), shop);
        // The tests compare ad placements as whole lists, so whatever opening the shop reported
        // has to go first.
        heard.clear();
    }

    static DataManager& Data() { return DataManager::Instance(); }
    // The index counts within the ring as it is now, so the same number can mean another gun once
    // a category narrows the ring. An index outside the ring throws from at().
    int FrontID() const { return shop->GetCases().at(shop->GetCaseIndex())->ID; }
    // The set folds repeated types into one, so it equals a single-type set only when the ring
    // holds at least one gun and no gun of another type.
    std::set<WeaponType> RingTypes() const {
        std::set<WeaponType> types;
        for (const auto& slot : shop->GetCases()) {
            types.insert(Data().GetWeaponConfig(slot->ID)->weaponType);
        }
        return types;
    }

    UIScreenShop* shop = nullptr;
};

TEST_F(HomeSceneShopTest, OpeningTheShopBuildsTheWholeRingInFrontOfItsCamera) {
    ASSERT_EQ(shop->GetCases().size(), Data().GetWeaponConfigs().size());
    // The fixed number catches a lost weapon record, which the line above would miss because both
    // of its sides would shrink together.
    EXPECT_EQ(shop->GetCases().size(), 20u);
    EXPECT_EQ(log.Messages(engine::LogLevel::Error), std::vector<std::string>{});
    for (const auto& slot : shop->GetCases()) {
        EXPECT_NE(slot->GetChild(), nullptr) << slot->ID << " has no case model";
        EXPECT_TRUE(
            slot->GetTransform()->IsChildOf(At("ShopGroup/WeaponPivot/Cases")->GetTransform()));
    }
    EXPECT_EQ(FrontID(), Data().GetEquippedWeaponID());

    // The camera rig swings under the front case's slot while the shop shows.
    auto* camera = shop->shopCamera->GetComponentInChildren<engine::Camera>();
    EXPECT_EQ(engine::Camera::Main(), camera);
    EXPECT_FALSE(At("WeaponSimulation/CameraRig")->IsActiveSelf());
    // The front case stands straight ahead of the camera.
    const CaseSlot& front = *shop->GetCases().at(shop->GetCaseIndex());
    const glm::vec3 toCase =
        glm::normalize(front.container->GetPosition() - camera->GetTransform()->GetPosition());
    // Between unit vectors the dot product is the cosine of their angle, so 0.99 allows the case
    // to stand about 8 degrees off the camera's axis.
    EXPECT_GT(glm::dot(toCase, camera->GetTransform()->Forward()), 0.99f);
}

// Every case, swung to in turn, stands whole in the shop camera's view.
TEST_F(HomeSceneShopTest, EveryCaseFitsTheShopView) {
    const auto& camera = *shop->shopCamera->GetComponentInChildren<engine::Camera>();
    // One step back per case, so as many rounds as there are cases bring each one to the front
    // once. The front case is looked up anew in each round because the step changes the index.
    for (size_t i = 0; i < shop->GetCases().size(); ++i) {
        const CaseSlot& front = *shop->GetCases().at(shop->GetCaseIndex());
        SCOPED_TRACE(front.ID);
        ASSERT_NE(front.GetChild(), nullptr);
        const float span = SpanInView(MeshCornersInView(camera, *front.GetChild()));
        // The view is 2 units across in this measure, which makes 0.25 the eighth that the message
        // speaks of.
        EXPECT_GT(span, 0.25f) << "the case shows smaller than an eighth of the view";
        shop->BackWeapon();
        // The extra 0.1 s lets the swing end before the next round measures, as a case still
        // moving would give a false span.
        Run(UIScreenShop::kSwingSeconds + 0.1);
    }
}

TEST_F(HomeSceneShopTest, EachCategoryToggleNarrowsTheRingAndAllGunsRestoresIt) {
    struct Case {
        const char* toggle;
        const char* placement;
        WeaponType type;
    };
    const Case cases[] = {
        {"Pistol", "category_pistol", WeaponType::Pistol},
        {"SMG", "category_smg", WeaponType::SMG},
        {"Rifle", "category_rifle", WeaponType::Assault_Rifle},
        {"Shotgun", "category_shotgun", WeaponType::Shotgun},
        {"Sniper", "category_sniper", WeaponType::Sniper},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.toggle);
        // Each click must report exactly one placement, so those of the category before are
        // dropped.
        heard.clear();
        Click(std::string("Canvas/Shop/Categories/") + c.toggle);
        Run(1.0);
        EXPECT_EQ(AdPlacements(), std::vector<std::string>{c.placement});
        // The count and the types are checked together: the count alone would accept the wrong
        // guns, the types alone a ring with some guns missing.
        EXPECT_EQ(shop->GetCases().size(), Data().GetWeaponConfigByType(c.type).size());
        EXPECT_EQ(RingTypes(), std::set<WeaponType>{c.type});
        EXPECT_TRUE(At("Canvas/Shop/BackCategory")->IsActiveSelf());
    }
    Click("Canvas/Shop/BackCategory");
    Run(1.0);
    EXPECT_EQ(shop->GetCases().size(), Data().GetWeaponConfigs().size());
    EXPECT_FALSE(At("Canvas/Shop/BackCategory")->IsActiveSelf());
    EXPECT_FALSE(shop->tglGroup->AnyTogglesOn());
}

TEST_F(HomeSceneShopTest, BuyingAndEquippingTheGunInFront) {
    const WeaponSO* gun = nullptr;
    for (const auto& record : Data().GetWeaponConfigs()) {
        // The gun must be one not owned yet, and its price above zero so that a sum one short of
        // it is still a valid amount of money.
        if (!Data().IsWeaponIDValid(record->ID) && record->price > 0) {
            gun = record.get();
            break;
        }
    }
    ASSERT_NE(gun, nullptr);
    shop->RotateToWeapon(gun->ID);
    Run(1.0);
    ASSERT_EQ(FrontID(), gun->ID);
    EXPECT_EQ(shop->tmpName->GetText(), gun->name);

    // Both sides of the price are tried. For a gun at 500, 499 is refused and leaves it unowned,
    // while 500 buys it and leaves 0.
    Data().SetMoney(gun->price - 1);
    Click("Canvas/Shop/Buy");
    EXPECT_TRUE(HeardToast("NOT ENOUGH MONEY"));
    EXPECT_FALSE(Data().IsWeaponIDValid(gun->ID));

    Data().SetMoney(gun->price);
    Click("Canvas/Shop/Buy");
    EXPECT_TRUE(Data().IsWeaponIDValid(gun->ID));
    EXPECT_EQ(Data().GetMoney(), 0);
    EXPECT_EQ(shop->tmpMoney->GetText(), "0");
    ASSERT_TRUE(At("Canvas/Shop/Equip")->IsActiveSelf());

    Click("Canvas/Shop/Equip");
    EXPECT_EQ(Data().GetEquippedWeaponID(), gun->ID);
    EXPECT_TRUE(At("Canvas/Shop/Equipped")->IsActiveSelf());
    // Nothing was cleared since SetUp, so the single entry also shows that neither press on Buy
    // reported a placement.
    EXPECT_EQ(AdPlacements(), std::vector<std::string>{"equip_gun"});
}

TEST_F(HomeSceneShopTest, ASwipeOnThePanelTurnsTheRing) {
    const int before = shop->GetCaseIndex();
    const glm::vec2 middle = CentreOf(*At("Canvas/Shop"));
    ASSERT_EQ(engine::EventSystem::Get().RaycastUi(middle), At("Canvas/Shop"))
        << "the panel itself takes presses off its widgets";
    Press(middle);
    // Two moves of 150 to the left make one drag of 300, which has to count as a single step.
    MoveTo(middle - glm::vec2(150.0f, 0.0f));
    MoveTo(middle - glm::vec2(300.0f, 0.0f));
    Release();
    Run(1.0);
    // The remainder covers a start on the last case: in a ring of 20, index 19 goes on to 0.
    EXPECT_EQ(shop->GetCaseIndex(), (before + 1) % static_cast<int>(shop->GetCases().size()));
    EXPECT_EQ(AdPlacements(), std::vector<std::string>{"Shop NextWeapon"});
}

TEST_F(HomeSceneShopTest, InfoSlidesTheStatsInAndBackLeavesForHome) {
    Click("Canvas/Shop/Info");
    Run(0.5);
    EXPECT_TRUE(shop->IsInfoShown());
    // Wholly on the screen once slid in.
    const engine::UiRect panel =
        engine::RectTransform::Of(*At("Canvas/Shop/InfoPanel")).GetScreenRect();
    const engine::UiRect screen = engine::RectTransform::Of(*At("Canvas")).GetScreenRect();
    // Half a unit of slack on each side absorbs rounding in the layout.
    EXPECT_GE(panel.min.x, screen.min.x - 0.5f);
    EXPECT_LE(panel.max.x, screen.max.x + 0.5f);

    Click("Canvas/Shop/Back");
    Run(1.0);
    EXPECT_EQ(AdPlacements(), std::vector<std::string>{"shop_back"});
    EXPECT_EQ(Current(), ComponentAt<UIScreenHome>("Canvas/Home"));
    EXPECT_EQ(engine::Camera::Main(),
              ComponentAt<engine::Camera>("WeaponSimulation/CameraRig/WeaponCamera"));
    // Leaving must hang the pivot directly under its group again, not leave it under the slot of a
    // case.
    EXPECT_EQ(At("ShopGroup/CameraPivot")->GetTransform()->GetParent(),
              At("ShopGroup")->GetTransform());
}

}  // namespace
}  // namespace contenttest
