// The enable manager: flags from the collection at start, by gun and by position, the exact texts
// for a gun the collection does not hold, and the hand-over of the shared runtime array.

#include "kit/weapon_systems/enable/Manager.h"

#include "tests/kit/weapon_systems/WeaponRigFixture.h"

namespace kittest {
namespace {

using ::testing::ElementsAre;

class EnableManagerTest : public WeaponRigTest {
protected:
    EnableManagerTest() {
        ammo = MakeAmmo("9mm", 30);
        pistol = MakeGun(1, "Pistol", ammo);
        sniper = MakeGun(2, "Sniper", ammo);
        collection = MakeCollection({{pistol, true}, {sniper, false}});
        records = std::make_shared<WS::WeaponRuntimeHandler::Array>(2);
    }
    std::vector<bool> Enabled() const {
        return WS::WeaponRuntimeHandler::GetIsWeaponEnabledArray(*records);
    }

    std::shared_ptr<Ammo> ammo;
    std::shared_ptr<WeaponCollection> collection;
    WS::SharedRuntimeHandlers records;
};

TEST_F(EnableManagerTest, FlagsComeFromTheCollectionAndChangeByGunOrPosition) {
    WS::Enable::Manager manager(collection, records);
    manager.EnableWeaponsOnStart();
    EXPECT_THAT(Enabled(), ElementsAre(true, false));

    manager.EnableWeapon(*sniper);
    manager.DisableWeapon(*pistol);
    EXPECT_THAT(Enabled(), ElementsAre(false, true));
    manager.EnableWeapon(0);
    manager.DisableWeapon(1);
    EXPECT_THAT(Enabled(), ElementsAre(true, false));
    EXPECT_THROW(manager.EnableWeapon(2), engine::Exception);
    EXPECT_THAT(Enabled(), ElementsAre(true, false));
}

TEST_F(EnableManagerTest, AGunOutsideTheCollectionThrowsTheKitTextsAndChangesNothing) {
    WS::Enable::Manager manager(collection, records);
    manager.EnableWeaponsOnStart();
    // Same name and id as a carried gun, but another asset.
    auto stranger = MakeGun(1, "Pistol", ammo);
    const std::string expected =
        "Torvane Console:\nThe Weapon named 'Pistol' cannot be found in WeaponCollection.\n\n"
        "Ensure that all weapon that will be used in scene are assigned in the "
        "WeaponCollection.\n";
    for (bool enable : {true, false}) {
        SCOPED_TRACE(enable);
        try {
            enable ? manager.EnableWeapon(*stranger) : manager.DisableWeapon(*stranger);
            ADD_FAILURE() << "no exception";
        } catch (const engine::Exception& error) {
            EXPECT_EQ(std::string(error.what()), expected);
        }
        EXPECT_THAT(Enabled(), ElementsAre(true, false));
    }
}

TEST_F(EnableManagerTest, HandOverGivesTheHubTheManagersArrayOnlyAfterAChange) {
    WS::Enable::Manager manager(collection, records);
    auto other = std::make_shared<WS::WeaponRuntimeHandler::Array>(2);

    // Nothing changed: the manager takes the hub's array, and later changes go there.
    WS::SharedRuntimeHandlers hub = other;
    manager.Update(hub);
    EXPECT_EQ(hub, other);
    manager.EnableWeapon(1);
    EXPECT_TRUE((*other)[1].IsWeaponEnabled);

    // A change: the hub gets the manager's array once, then the flag is clear again.
    hub = records;
    manager.Update(hub);
    EXPECT_EQ(hub, other);
    hub = records;
    manager.Update(hub);
    EXPECT_EQ(hub, records);
}

}  // namespace
}  // namespace kittest
