// The shop screen: the ring and its camera swing, swipes, categories, buying and equipping.

#include "game/screens/UIScreenShop.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "tests/game/shop/ShopFixture.h"

namespace shoptest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Where the ring puts the arm of case i of n, around the pivot.
glm::vec3 ArmPosition(int i, int n, float distance) {
    // Case 0 lies straight along +z and the angle grows toward +x: of 20 cases, case 5 is at 90
    // degrees and so sits at (distance, 0, 0) from the pivot. The division is done in floats, so
    // counts that don't divide 360 keep their fraction.
    const float angle = glm::radians(360.0f / static_cast<float>(n) * static_cast<float>(i));
    return kPivotPosition + glm::vec3(std::sin(angle) * distance, 0.0f, std::cos(angle) * distance);
}

void ExpectNear(glm::vec3 actual, glm::vec3 expected, const std::string& what) {
    // Compares the distance between the points, not each axis, and prints the actual position
    // because a bare distance would not tell where the object went.
    EXPECT_NEAR(glm::distance(actual, expected), 0.0f, 1e-3f)
        << what << ": (" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

class ShopScreenTest : public ShopTest {};

// --- The ring --------------------------------------------------------------------------------

TEST_F(ShopScreenTest, TwentyCasesStandEighteenDegreesApartWithTheCameraOnTheFrontArm) {
    Build();
    data->SetEquippedWeaponID(4);
    ShowShop();

    // The arc between neighbours is fixed at 5, so the ring grows with the number of cases: 20 of
    // them need a circumference of 100, and 100 / 2π is 15.9155.
    const float expectedRadius = 5.0f * 20.0f / (2.0f * std::numbers::pi_v<float>);
    EXPECT_NEAR(shop->GetRadius(), 15.9155f, 1e-4f);
    EXPECT_NEAR(shop->GetRadius(), expectedRadius, 1e-4f);
    ASSERT_EQ(shop->GetCases().size(), 20u);
    for (int i = 0; i < 20; ++i) {
        CaseSlot& slot = *shop->GetCases()[i].Get();
        // IDs start at 1 and ring indices at 0. In the full ring of this catalogue the case at
        // index i holds gun i + 1, which the tests below rely on.
        EXPECT_EQ(slot.ID, i + 1);
        ExpectNear(slot.GetTransform()->GetChild(0)->GetPosition(),
                   ArmPosition(i, 20, expectedRadius), "arm " + std::to_string(i));
    }
    // Neighbours are one curve length apart along the arc.
    EXPECT_NEAR(shop->GetRadius() * glm::radians(18.0f), 5.0f, 1e-4f);

    // The shop opens on the equipped gun, its lid open, the camera behind it on the same arm.
    EXPECT_EQ(shop->GetCaseIndex(), 3);
    EXPECT_EQ(rig->GetTransform()->GetParent(), Front().GetTransform());
    // The camera stands 2 units further out than the case on the same arm, so it looks at the
    // front case from outside the ring.
    ExpectNear(rigCamera->GetTransform()->GetPosition(), ArmPosition(3, 20, expectedRadius + 2.0f),
               "camera");
    // A lid angle of 0 is open and 90 is shut.
    EXPECT_NEAR(LidAngle(Front()), 0.0f, 1e-3f);
    EXPECT_NEAR(LidAngle(*shop->GetCases()[0].Get()), 90.0f, 1e-3f);
    EXPECT_FALSE(Shown(shop->weaponCamera));
    EXPECT_TRUE(Shown(shop->shopCamera));
    EXPECT_FALSE(Shown(shop->btnBackCategory));
}

TEST_F(ShopScreenTest, TheFrontLidOpensAFiftiethOfASecondAfterTheSwingStarts) {
    Build();
    ShowShop();
    SwipeLeft();
    // At 60 Hz three frames are 0.05 s of real time.
    Step(2);
    EXPECT_NEAR(LidAngle(Front()), 90.0f, 1e-3f);
    Step(1);
    Run(0.5);
    EXPECT_NEAR(LidAngle(Front()), 0.0f, 1e-3f);
    // Gun 1 was in front before the swipe, so its lid had to shut again as the ring moved on to
    // gun 2.
    EXPECT_NEAR(LidAngle(*shop->GetCases()[0].Get()), 90.0f, 1e-3f);
}

TEST_F(ShopScreenTest, AShowRebuildsTheRingFromThePool) {
    Build();
    ShowShop();
    menu->HideScreen<UIScreenShop>();
    ShowShop();
    EXPECT_EQ(shop->GetCases().size(), 20u);
    // Both counts stay at 20 after two shows: the second ring reuses the cases of the first. Cases
    // that were not given back on the way would push the counts toward 40.
    EXPECT_EQ(PrefabManager::Instance().CountActivePooled(PrefabType::Case_Slot), 20);
    EXPECT_EQ(PrefabManager::Instance().CountPooled(PrefabType::Case_Slot), 20);
}

// --- Swipes ----------------------------------------------------------------------------------

struct SwipeCase {
    const char* name;
    int startIndex;
    glm::vec2 release;
    int expectedIndex;
    std::vector<std::string> expectedAds;
};

TEST_F(ShopScreenTest, SwipesMoveRoundTheRing) {
    const SwipeCase cases[] = {
        {"left goes next", 4, {-200.0f, 30.0f}, 5, {"Shop NextWeapon"}},
        {"left at the last wraps to the first", 19, {-200.0f, 30.0f}, 0, {"Shop NextWeapon"}},
        {"right goes back", 4, {200.0f, -30.0f}, 3, {}},
        {"right at the first wraps to the last", 0, {200.0f, -30.0f}, 19, {}},
        {"vertical does nothing", 4, {30.0f, 200.0f}, 4, {}},
        {"down does nothing", 4, {30.0f, -200.0f}, 4, {}},
        {"too short does nothing", 4, {0.000001f, 0.0f}, 4, {}},
    };
    Build();
    ShowShop();
    for (const SwipeCase& c : cases) {
        // RotateToWeapon takes a gun ID, hence the + 1: start index 19 asks for gun 20, from which
        // a swipe to the left wraps to index 0.
        shop->RotateToWeapon(c.startIndex + 1);
        // The swing has to end before the swipe, because a swipe made during a next or back swing
        // is dropped.
        Run(1.0);
        adCalls.clear();
        Swipe(c.release);
        // The index is read before the swing is given its second to run, so it names the case the
        // ring is heading for, not the one it has reached.
        EXPECT_EQ(shop->GetCaseIndex(), c.expectedIndex) << c.name;
        EXPECT_EQ(adCalls, c.expectedAds) << c.name;
        Run(1.0);
        EXPECT_FALSE(shop->IsRotating()) << c.name;
    }
}

TEST_F(ShopScreenTest, SwipesDuringANextOrBackSwingAreIgnored) {
    Build();
    ShowShop();
    SwipeLeft();
    Run(0.2);
    SwipeLeft();
    SwipeRight();
    // An accepted left and an accepted right would cancel out and also leave index 1. The single
    // ad request below settles it, since a second accepted left swipe would have asked again.
    EXPECT_EQ(shop->GetCaseIndex(), 1);
    EXPECT_THAT(adCalls, ElementsAre("Shop NextWeapon"));
    // Together with the 0.2 s above this makes 0.6 s, by which time the swing is over and a swipe
    // counts again.
    Run(0.4);
    SwipeRight();
    EXPECT_EQ(shop->GetCaseIndex(), 0);
}

TEST_F(ShopScreenTest, ACategorySwingDoesNotBlockSwipes) {
    Build(frameworktest::MakeCatalogue(
        {{1, WeaponType::Pistol, 0}, {2, WeaponType::SMG}, {3, WeaponType::SMG}}));
    ShowShop();
    // Narrows the ring to guns 2 and 3 and starts a swing to gun 2. One frame later that swing is
    // still under way, yet the swipe moves on to gun 3.
    toggles[1]->SetIsOn(true);
    Step();
    SwipeLeft();
    EXPECT_EQ(Front().ID, 3);
}

TEST_F(ShopScreenTest, TheDragDirectionFollowsTheLargerAxis) {
    using D = UIScreenShop::DraggedDirection;
    EXPECT_EQ(UIScreenShop::GetDragDirection({2.0f, 1.0f}), D::Right);
    EXPECT_EQ(UIScreenShop::GetDragDirection({-2.0f, 1.0f}), D::Left);
    EXPECT_EQ(UIScreenShop::GetDragDirection({1.0f, 2.0f}), D::Up);
    EXPECT_EQ(UIScreenShop::GetDragDirection({1.0f, -2.0f}), D::Down);
    // On a tie the vertical axis wins, so an exact diagonal is Up or Down and never turns the
    // ring.
    EXPECT_EQ(UIScreenShop::GetDragDirection({1.0f, 1.0f}), D::Up);
    EXPECT_EQ(UIScreenShop::GetDragDirection({-1.0f, -1.0f}), D::Down);
}

// --- Locating guns ---------------------------------------------------------------------------

TEST_F(ShopScreenTest, ATurnRightAfterShowingLeavesOnlyTheTargetLidOpen) {
    Build();
    data->SetEquippedWeaponID(2);
    // Shown through the menu directly, so that exactly one frame passes before the turn and the
    // opening of the equipped gun's lid is still pending.
    menu->ShowScreen<UIScreenShop>();
    // The mode screen's buy button turns the shop 0.02 s after showing it, while the equipped
    // case's lid has yet to open.
    Step(1);
    shop->RotateToWeapon(7);
    Run(1.0);
    EXPECT_EQ(Front().ID, 7);
    EXPECT_NEAR(LidAngle(Front()), 0.0f, 1e-3f);
    // Index 1 is gun 2, the equipped one. Its delayed opening must not go through once the ring
    // has turned to gun 7, or two lids would stand open.
    EXPECT_NEAR(LidAngle(*shop->GetCases()[1].Get()), 90.0f, 1e-3f);
}

TEST_F(ShopScreenTest, HidingTheShopBringsTheRigHome) {
    Build();
    ShowShop();
    SwipeLeft();
    // Stops in the middle of the swing, so that hiding has to deal with a rig that is still
    // moving.
    Run(0.1);
    const glm::vec3 where = rig->GetTransform()->GetPosition();
    menu->HideScreen<UIScreenShop>();
    EXPECT_EQ(rig->GetTransform()->GetParent(), shopGroup->GetTransform());
    // The rig changes parent but keeps its place in the world, while its local rotation goes back
    // to none.
    ExpectNear(rig->GetTransform()->GetPosition(), where, "rig");
    EXPECT_NEAR(glm::degrees(glm::angle(rig->GetTransform()->GetLocalRotation())), 0.0f, 1e-3f);
    EXPECT_FALSE(shop->IsRotating());
    // The cases can go back to the pool without taking the camera with them.
    PrefabManager::Instance().RecycleAll(PrefabType::Case_Slot);
    EXPECT_TRUE(rigCamera->IsActiveInHierarchy());
}

// --- Categories ------------------------------------------------------------------------------

Catalogue MixedCatalogue() {
    // Pistols, SMGs and snipers have two guns each with others in between, so narrowing has to
    // pick by type and not by a run of IDs. The single rifle and the single shotgun give rings of
    // one case.
    return frameworktest::MakeCatalogue({{1, WeaponType::Pistol, 0},
                                         {2, WeaponType::SMG},
                                         {3, WeaponType::Pistol},
                                         {4, WeaponType::Assault_Rifle},
                                         {5, WeaponType::Shotgun},
                                         {6, WeaponType::Sniper},
                                         {7, WeaponType::SMG},
                                         {8, WeaponType::Sniper}});
}

// The toggle is an index into the fixture's toggles, and the IDs are listed in the order they must
// have round the ring.
struct CategoryCase {
    int toggle;
    const char* placement;
    std::vector<int> ids;
};

TEST_F(ShopScreenTest, EachCategoryAsksForItsAdThenNarrowsTheRing) {
    const CategoryCase cases[] = {
        {0, "category_pistol", {1, 3}}, {1, "category_smg", {2, 7}},    {2, "category_rifle", {4}},
        {3, "category_shotgun", {5}},   {4, "category_sniper", {6, 8}},
    };
    Build(MixedCatalogue());
    ShowShop();
    for (const CategoryCase& c : cases) {
        // The loop never goes back to the full ring, so after the first row a toggle is also being
        // switched off. The exact list below shows that this asks for nothing.
        adCalls.clear();
        toggles[c.toggle]->SetIsOn(true);
        Run(1.0);
        EXPECT_EQ(adCalls, std::vector<std::string>{c.placement}) << c.placement;
        EXPECT_EQ(RingIds(), c.ids) << c.placement;
        // The index counts within the narrowed ring: for the snipers, index 0 is gun 6.
        EXPECT_EQ(shop->GetCaseIndex(), 0) << c.placement;
        EXPECT_EQ(rig->GetTransform()->GetParent(), shop->GetCases()[0]->GetTransform())
            << c.placement;
        EXPECT_NEAR(LidAngle(Front()), 0.0f, 1e-3f) << c.placement;
        EXPECT_TRUE(Shown(shop->btnBackCategory)) << c.placement;
        // Equal counts mean that the cases of the previous ring went back to the pool. Otherwise
        // going from two pistols to two SMGs would leave four active.
        EXPECT_EQ(PrefabManager::Instance().CountActivePooled(PrefabType::Case_Slot),
                  static_cast<int>(c.ids.size()))
            << c.placement;
    }
}

TEST_F(ShopScreenTest, SwitchingCategoriesAsksOnlyForTheNewOne) {
    Build(MixedCatalogue());
    ShowShop();
    toggles[0]->SetIsOn(true);
    adCalls.clear();
    toggles[1]->SetIsOn(true);
    // Turning one category on turns the other off, and that change of the old toggle must not be
    // taken for a choice of its category.
    EXPECT_FALSE(toggles[0]->IsOn());
    EXPECT_THAT(adCalls, ElementsAre("category_smg"));
}

TEST_F(ShopScreenTest, BackToAllRestoresTheFullRingOnTheEquippedGun) {
    Build(MixedCatalogue());
    data->UnlockWeapon(6);
    data->SetEquippedWeaponID(6);
    ShowShop();
    toggles[1]->SetIsOn(true);
    Run(1.0);
    adCalls.clear();
    shop->OnClick_BackCategory();
    Run(1.0);
    EXPECT_THAT(RingIds(), ElementsAre(1, 2, 3, 4, 5, 6, 7, 8));
    // The narrowed ring held guns 2 and 7, so the way back to gun 6 comes from the equipped ID and
    // not from the case that was in front.
    EXPECT_EQ(Front().ID, 6);
    EXPECT_FALSE(Shown(shop->btnBackCategory));
    // The toggle has to go off as well, or picking the same category again would be no change and
    // would not narrow the ring.
    EXPECT_FALSE(toggles[1]->IsOn());
    EXPECT_THAT(adCalls, IsEmpty());
}

TEST_F(ShopScreenTest, ACategoryWithoutGunsLeavesTheRingAsItWas) {
    Build(frameworktest::MakeCatalogue({{1, WeaponType::Pistol, 0}, {2, WeaponType::SMG}}));
    ShowShop();
    // Emptied first, so that the error found below comes from the empty category and not from
    // building the shop.
    log.Clear();
    toggles[3]->SetIsOn(true);
    Run(1.0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "configs.Length: 0"));
    EXPECT_THAT(RingIds(), ElementsAre(1, 2));
    EXPECT_EQ(rig->GetTransform()->GetParent(), Front().GetTransform());
}

// A case model part that runs a step once when it is made, as a model's own script might.
class OnCreateOnce : public engine::Component {
public:
    ENGINE_TYPE_NAME("Test.OnCreateOnce")
    static inline std::function<void()> step;

protected:
    void OnCreate() override {
        if (step) {
            // The step is moved out and the static cleared before it runs, because the step builds
            // cases itself: a model made inside it would otherwise start it again. The explicit
            // null is needed since a moved-from std::function has no specified content.
            auto run = std::move(step);
            step = nullptr;
            run();
        }
    }
};

TEST_F(ShopScreenTest, AModelThatRebuildsTheRingWhileItIsMadeLeavesOnlyTheNewRing) {
    engine::Resources::Register("Case_Rebuilds",
                                [](GameObject& root) { root.AddComponent<OnCreateOnce>(); });
    Catalogue guns = MixedCatalogue();
    Build(guns);
    // Index 2 is gun 3, a pistol, so the rebuild for SMGs starts inside the building of the full
    // ring, and the model that triggers it is not part of the new ring.
    guns[2]->prefabCase = "Case_Rebuilds";
    OnCreateOnce::step = [this] { shop->SpawnCasesType(WeaponType::SMG); };
    ShowShop();
    EXPECT_THAT(RingIds(), ElementsAre(2, 7));
    // Just guns 2 and 7 remain active. The interrupted build must neither leave its own cases
    // behind nor go on adding to the new ring.
    EXPECT_EQ(PrefabManager::Instance().CountActivePooled(PrefabType::Case_Slot), 2);
    EXPECT_EQ(rig->GetTransform()->GetParent(), shop->GetCases()[0]->GetTransform());
    EXPECT_NEAR(LidAngle(Front()), 0.0f, 1e-3f);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Exception"), 0);
}

// --- Buying and equipping --------------------------------------------------------------------

struct BuyCase {
    const char* name;
    int money;
    int moneyAfter;
    bool bought;
};

TEST_F(ShopScreenTest, BuyingTakesThePriceOrSaysThereIsNotEnough) {
    const BuyCase cases[] = {
        {"exactly the price", 400, 0, true},
        {"one coin short", 399, 399, false},
        {"more than enough", 1000, 600, true},
    };
    Build(frameworktest::MakeCatalogue({{1, WeaponType::Pistol, 0},
                                        {2, WeaponType::SMG, 400},
                                        {3, WeaponType::SMG, 400},
                                        {4, WeaponType::SMG, 400}}));
    ShowShop();
    // A bought gun has no price left to pay, so the cases move on through guns 2, 3 and 4, which
    // all cost 400.
    int gun = 2;
    for (const BuyCase& c : cases) {
        SCOPED_TRACE(c.name);
        data->SetMoney(c.money);
        shop->RotateToWeapon(gun);
        Run(1.0);
        ASSERT_EQ(Front().ID, gun);
        EXPECT_TRUE(Shown(shop->btnBuy));
        EXPECT_EQ(shop->tmpPrice->GetText(), "400");
        adCalls.clear();

        shop->OnClick_Buy();
        EXPECT_EQ(data->GetMoney(), c.moneyAfter);
        // A balance equal to the price is enough: 400 - 400 leaves 0 and the gun is owned, while
        // 399 stays 399 and the buy button remains.
        EXPECT_EQ(data->IsWeaponIDValid(gun), c.bought);
        EXPECT_EQ(Shown(shop->btnBuy), !c.bought);
        EXPECT_EQ(Shown(shop->btnEquip), c.bought);
        EXPECT_FALSE(Shown(shop->btnEquipped));
        EXPECT_EQ(Toasts(), c.bought ? std::vector<std::string>{}
                                     : std::vector<std::string>{"NOT ENOUGH MONEY"});
        if (c.bought) {
            EXPECT_EQ(shop->tmpMoney->GetText(), std::to_string(c.moneyAfter));
        }
        // Buying doesn't equip: gun 1 stays equipped, which is why a bought gun offers the equip
        // button and not the equipped mark.
        EXPECT_EQ(data->GetEquippedWeaponID(), 1);
        EXPECT_THAT(adCalls, IsEmpty());
        Run(1.0);
        ++gun;
    }
}

TEST_F(ShopScreenTest, EquippingWaitsForItsAdThenShowsTheEquippedState) {
    Build(frameworktest::MakeCatalogue({{1, WeaponType::Pistol, 0}, {2, WeaponType::SMG, 400}}),
          400);
    ShowShop();
    EXPECT_TRUE(Shown(shop->btnEquipped));
    SwipeLeft();
    Run(1.0);
    // Spends the whole 400 coins on gun 2, since the test needs an owned gun that is not yet
    // equipped.
    shop->OnClick_Buy();
    // Removes the request made by the swipe, leaving the equip request as the one entry to check.
    adCalls.clear();

    shop->OnClick_Equip();
    EXPECT_THAT(adCalls, ElementsAre("equip_gun"));
    EXPECT_EQ(data->GetEquippedWeaponID(), 2);
    EXPECT_EQ(data->currentID, 2);
    EXPECT_FALSE(Shown(shop->btnBuy));
    EXPECT_FALSE(Shown(shop->btnEquip));
    EXPECT_TRUE(Shown(shop->btnEquipped));

    // The first gun, owned but no longer equipped, offers the equip button.
    SwipeRight();
    EXPECT_FALSE(Shown(shop->btnBuy));
    EXPECT_TRUE(Shown(shop->btnEquip));
    EXPECT_FALSE(Shown(shop->btnEquipped));
}

TEST_F(ShopScreenTest, BackAsksForItsAdThenReturnsHome) {
    Build();
    ShowShop();
    adCalls.clear();
    shop->OnClick_BtnBack();
    EXPECT_THAT(adCalls, ElementsAre("shop_back"));
    Run(1.0);
    EXPECT_TRUE(shop->IsHide());
    EXPECT_TRUE(home->IsShow());
    // Leaving through the back button must bring the rig home just as hiding the screen directly
    // does, or it would stay attached to a pooled case.
    EXPECT_EQ(rig->GetTransform()->GetParent(), shopGroup->GetTransform());
}

TEST_F(ShopScreenTest, TheInfoButtonSlidesThePanelInAndOut) {
    Build();
    ShowShop();
    engine::RectTransform& panel = engine::RectTransform::Of(*shop->info);
    shop->OnClick_BtnInfo();
    Run(0.1);
    // After 0.1 s the panel is still short of its shown position at x -300, which rules out a jump
    // straight to the end.
    EXPECT_GT(panel.GetAnchoredPosition().x, -300.0f);
    Run(0.2);
    EXPECT_TRUE(shop->IsInfoShown());
    EXPECT_FLOAT_EQ(panel.GetAnchoredPosition().x, -300.0f);
    shop->OnClick_BtnInfo();
    Run(0.3);
    EXPECT_FALSE(shop->IsInfoShown());
    // The hidden position is x 300, so one slide covers 600 units in at most 0.3 s.
    EXPECT_FLOAT_EQ(panel.GetAnchoredPosition().x, 300.0f);
}

// --- Details ---------------------------------------------------------------------------------

TEST_F(ShopScreenTest, TheCardShowsTheNameAndStatsOfTheGunInFront) {
    Catalogue guns = frameworktest::NumberedCatalogue(3);
    guns[1]->name = "M1911";
    guns[1]->price = 1250;
    // The five values are in the order accuracy, magazine, damage, fire rate, stability, and
    // differ from one another so that a swapped pair would show up in the labels.
    guns[1]->stats = {30.0f, 7.5f, 100.0f, 0.0f, 62.25f};
    Build(guns);
    ShowShop();
    SwipeLeft();
    Run(1.0);
    EXPECT_EQ(shop->tmpName->GetText(), "M1911");
    EXPECT_EQ(shop->tmpPrice->GetText(), "1250");
    const std::pair<engine::Ref<engine::Label>, const char*> labels[] = {
        {shop->tmpAccuracy, "30"}, {shop->tmpMagazine, "7.5"},    {shop->tmpDamage, "100"},
        {shop->tmpFireRate, "0"},  {shop->tmpStability, "62.25"},
    };
    for (const auto& [label, text] : labels) {
        // The texts carry no trailing zeros: 30.0 reads "30" and 7.5 stays "7.5".
        EXPECT_EQ(label->GetText(), text);
    }
    const std::pair<engine::Ref<engine::Image>, float> bars[] = {
        {shop->sliderAccuracy, 0.3f}, {shop->sliderMagazine, 0.075f},   {shop->sliderDamage, 1.0f},
        {shop->sliderFireRate, 0.0f}, {shop->sliderStability, 0.6225f},
    };
    for (const auto& [bar, fill] : bars) {
        // A bar fills by a hundredth of its stat, so 7.5 gives 0.075 and 100 a full bar.
        EXPECT_NEAR(bar->GetFillAmount(), fill, 1e-6f);
    }
}

TEST_F(ShopScreenTest, TheCoinLabelFollowsEveryChangeOfTheCoins) {
    Build(frameworktest::NumberedCatalogue(20), 70);
    ShowShop();
    EXPECT_EQ(shop->tmpMoney->GetText(), "70");
    // The coins change while the shop is open and no new show follows, so the label has to react
    // to the change itself: 70 + 35 gives 105.
    data->AddMoney(35);
    EXPECT_EQ(shop->tmpMoney->GetText(), "105");
}

}  // namespace
}  // namespace shoptest
