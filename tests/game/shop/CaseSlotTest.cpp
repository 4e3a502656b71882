// The gun case: its model follows the record, and its lid ends where it was last told to go.

#include "game/shop/CaseSlot.h"

#include <gtest/gtest.h>

#include "tests/game/shop/ShopFixture.h"

namespace shoptest {
namespace {

// Drives one pooled slot through Initiate, OpenLid and CloseLid, reading the outcome from its
// child model, its lid reference and the error log. The constructor prepares three records: id 1
// has a lidded model, id 2 a lidless one, and id 3 names a model never registered. Lid motion
// takes time, so tests run frames before checking an end angle.
class CaseSlotTest : public ShopTest {
protected:
    CaseSlotTest() {
        Catalogue guns = frameworktest::NumberedCatalogue(3);
        Build(guns);
        // Must come after Build, which gives every record the lidded model; the copied catalogue
        // still points at the same records.
        guns[1]->prefabCase = kCaseWithoutLid;
        guns[2]->prefabCase = "Case_NeverRegistered";
        slot = PrefabManager::Instance().Spawn<CaseSlot>(PrefabType::Case_Slot);
    }

    CaseSlot* slot = nullptr;
};

TEST_F(CaseSlotTest, InitiateMakesTheModelUnderTheContainerAndShutsItsLidSoonAfter) {
    slot->Initiate(1);
    ASSERT_NE(slot->GetChild(), nullptr);
    EXPECT_EQ(slot->GetChild()->GetTransform()->GetParent(), slot->container.Get());
    EXPECT_EQ(slot->ID, 1);
    // LidAngle returns -1 without a model or lid, so 0 also proves that the lid was found, still
    // open.
    EXPECT_NEAR(LidAngle(*slot), 0.0f, 1e-3f);

    Run(0.5);
    EXPECT_NEAR(LidAngle(*slot), 90.0f, 1e-3f);
    EXPECT_EQ(slot->lid.Get(), slot->GetChild()->GetTransform()->Find("Hinge/Lid"));
}

TEST_F(CaseSlotTest, InitiateAgainReplacesTheModel) {
    slot->Initiate(1);
    engine::Ref<GameObject> first(slot->GetChild());
    slot->Initiate(1);
    Step();
    EXPECT_FALSE(first);
    ASSERT_NE(slot->GetChild(), nullptr);
    EXPECT_EQ(slot->container->GetChildCount(), 1);
}

TEST_F(CaseSlotTest, AGunWithoutACaseModelLeavesTheSlotEmptyWithAnError) {
    // Starts from a shown model, so the pass for id 3 also proves that a failed Initiate clears
    // the old one.
    slot->Initiate(1);
    for (int id : {3, 99}) {
        log.Clear();
        slot->Initiate(id);
        EXPECT_EQ(slot->GetChild(), nullptr) << id;
        EXPECT_EQ(slot->ID, id);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, std::to_string(id) + " NOT valid."))
            << id;
    }
    slot->OpenLid();
    EXPECT_FALSE(slot->lid);
}

TEST_F(CaseSlotTest, AModelWithoutALidHasNoLidMotion) {
    log.Clear();
    slot->Initiate(2);
    ASSERT_NE(slot->GetChild(), nullptr);
    Run(0.5);
    slot->OpenLid();
    EXPECT_FALSE(slot->lid);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(CaseSlotTest, TheLastLidMotionWins) {
    slot->Initiate(1);
    Run(0.5);
    slot->OpenLid();
    Run(0.05);
    const float partlyOpen = LidAngle(*slot);
    // Strictly between both ends, so CloseLid below interrupts an opening that is still under way.
    EXPECT_GT(partlyOpen, 1.0f);
    EXPECT_LT(partlyOpen, 89.0f);
    // Told to shut while the longer opening still runs: it must stay shut once both are over.
    slot->CloseLid();
    Run(0.5);
    EXPECT_NEAR(LidAngle(*slot), 90.0f, 1e-3f);

    slot->OpenLid();
    Run(CaseSlot::kOpenSeconds + 0.05);
    EXPECT_NEAR(LidAngle(*slot), 0.0f, 1e-3f);
}

}  // namespace
}  // namespace shoptest
