// The ammunition manager: start magazines, pick-ups into the magazine or the reserve with their
// clamping, reserve changes by name, unknown guns and names failing without a change, and the
// hand-over.

#include "kit/weapon_systems/ammo/Manager.h"

#include "tests/kit/weapon_systems/WeaponRigFixture.h"

namespace kittest {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

// Exercises the ammunition manager on a single gun whose magazine count lives in a runtime record
// and whose reserve lives in the manager's counts by ammunition name. The test and the manager
// share the record array, so tests set a magazine directly and read the result from the same
// place. Failed calls must leave both stores as they were, and the hand-over shows whether the
// manager counts itself as changed.
class AmmoManagerTest : public WeaponRigTest {
protected:
    AmmoManagerTest() {
        ammo = MakeAmmo("9mm", 30);
        gun = MakeGun(1, "Pistol", ammo, 10);
        collection = MakeCollection({{gun, true, true}});
        records = std::make_shared<WS::WeaponRuntimeHandler::Array>(1);
        manager = std::make_unique<WS::Ammo::Manager>(collection->WeaponDetailsList, records);
        // The reserve entry is made by hand because the start step is not run here; increasing a
        // name without an entry throws.
        manager->TotalAmmoCounts["9mm"] = 30;
    }

    std::shared_ptr<Ammo> ammo;
    std::shared_ptr<Weapon> gun;
    std::shared_ptr<WeaponCollection> collection;
    WS::SharedRuntimeHandlers records;
    std::unique_ptr<WS::Ammo::Manager> manager;
};

// An enabled gun's pick-up goes to the reserve and a disabled gun's sets its magazine, with the
// amount clamped to 0..10 in both. So 25 gives a reserve of 30 + 10 = 40, or a magazine of 10. For
// the disabled gun the amount replaces the old count: 7 over a magazine of 4 gives 7, not 11 cut
// to 10.
TEST_F(AmmoManagerTest, PickUpsClampToTheCapacityAndGoToTheReserveOfAnEnabledGun) {
    struct Case {
        bool enabled;
        int amount;
        int magazine;
        int reserve;
    };
    // Capacity 10, magazine 4 and reserve 30 before each pick-up.
    for (const Case& c : {Case{false, 25, 10, 30}, Case{true, 25, 4, 40}, Case{true, -5, 4, 30},
                          Case{false, -5, 0, 30}, Case{false, 7, 7, 30}, Case{true, 7, 4, 37}}) {
        SCOPED_TRACE(testing::Message() << "enabled " << c.enabled << ", " << c.amount);
        (*records)[0] = {c.enabled, 4, 0.0f};
        manager->TotalAmmoCounts["9mm"] = 30;
        manager->WeaponAmmoCount(*gun, c.amount, *ammo);
        EXPECT_EQ((*records)[0].WeaponAmmoCount, c.magazine);
        EXPECT_EQ(manager->TotalAmmoCounts["9mm"], c.reserve);
    }
}

TEST_F(AmmoManagerTest, UnknownGunsAndNamesFailWithAnErrorAndChangeNothing) {
    (*records)[0] = {true, 4, 0.0f};
    // Same id and name as the carried gun but a separate object, so a match on either value would
    // wrongly succeed.
    auto stranger = MakeGun(1, "Pistol", ammo, 10);
    auto shells = MakeAmmo("Shell", 8);
    EXPECT_THROW(manager->WeaponAmmoCount(*stranger, 5, *ammo), engine::Exception);
    EXPECT_THROW(manager->WeaponAmmoCount(*gun, 5, *shells), engine::Exception);
    EXPECT_THROW(manager->IncreaseTotalAmmoCount(*shells, 5), engine::Exception);
    EXPECT_THAT(manager->TotalAmmoCounts, ElementsAre(Pair("9mm", 30)));
    EXPECT_EQ((*records)[0].WeaponAmmoCount, 4);

    // Nothing changed, so the hand-over takes the hub's array rather than giving its own.
    auto hubArray = std::make_shared<WS::WeaponRuntimeHandler::Array>(1);
    WS::SharedRuntimeHandlers hub = hubArray;
    manager->Update(hub);
    EXPECT_EQ(hub, hubArray);
}

// Another ammunition object with the same name reaches the same reserve: 30 + 5 = 35. Taking 50
// from that stops at 0, and adding 1 to the largest 32-bit value leaves it there instead of
// wrapping negative.
TEST_F(AmmoManagerTest, ReservesChangeByNameAndNeverGoBelowZero) {
    auto sameName = MakeAmmo("9mm", 1);
    manager->IncreaseTotalAmmoCount(*sameName, 5);
    EXPECT_EQ(manager->TotalAmmoCounts["9mm"], 35);
    manager->IncreaseTotalAmmoCount(*ammo, -50);
    EXPECT_EQ(manager->TotalAmmoCounts["9mm"], 0);
    manager->IncreaseTotalAmmoCount(*ammo, std::numeric_limits<std::int32_t>::max());
    manager->IncreaseTotalAmmoCount(*ammo, 1);
    EXPECT_EQ(manager->TotalAmmoCounts["9mm"], std::numeric_limits<std::int32_t>::max());

    auto shells = MakeAmmo("Shell", 8);
    // Setting, unlike increasing, creates the entry for a name not yet held.
    manager->SetTotalAmmoCount(*shells, 12);
    manager->SetTotalAmmoCount(*ammo, -3);
    EXPECT_THAT(manager->TotalAmmoCounts, ElementsAre(Pair("9mm", 0), Pair("Shell", 12)));
}

// Only A has both flags, so it alone gets a full magazine of 10; B lacks the loaded flag and C the
// enabled one. Records follow the order of the details list.
TEST_F(AmmoManagerTest, StartFillsOnlyGunsEnabledAndLoadedOnStart) {
    auto details = MakeCollection({{MakeGun(1, "A", ammo, 10), true, true},
                                   {MakeGun(1, "B", ammo, 20), true, false},
                                   {MakeGun(1, "C", ammo, 30), false, true}})
                       ->WeaponDetailsList;
    auto three = std::make_shared<WS::WeaponRuntimeHandler::Array>(3);
    WS::Ammo::Manager start(details, three);
    start.ApplyWeaponsAmmoCountOnStart();
    EXPECT_THAT(WS::WeaponRuntimeHandler::GetWeaponAmmoCounts(*three), ElementsAre(10, 0, 0));
}

}  // namespace
}  // namespace kittest
