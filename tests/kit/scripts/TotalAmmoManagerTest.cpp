// The scene's reserve overrides: applied at start in list order (a later entry for one name wins,
// a missing name is added), only when asked to, and a bad entry changes nothing.

#include "kit/scripts/TotalAmmoManager.h"

#include "tests/kit/weapon_systems/WeaponRigFixture.h"

namespace kittest {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;
using Torvane::Scripts::NewTotalAmmoCount;
using Torvane::Scripts::TotalAmmoManager;

class TotalAmmoManagerTest : public WeaponRigTest {
protected:
    TotalAmmoManagerTest() { BuildComponent(TwoGuns()); }

    TotalAmmoManager* AddOverrides(std::vector<NewTotalAmmoCount> counts, bool onStart = true) {
        engine::GameObject* go = engine::GameObject::Create("Ammo");
        go->SetActive(false);
        auto* manager = go->AddComponent<TotalAmmoManager>();
        manager->_CharacterWeaponSystem = weapons;
        manager->_WillAmmoCountsSetOnStart = onStart;
        manager->NewTotalAmmoCounts = std::move(counts);
        go->SetActive(true);
        return manager;
    }
    const WS::Ammo::Manager::TotalAmmoCountTable& Reserves() const {
        return weapons->WeaponSpaceManager->AmmoManager().TotalAmmoCounts;
    }
};

TEST_F(TotalAmmoManagerTest, EntriesApplyAtStartInOrderAndAddMissingNames) {
    AddOverrides({{pistol->AmmoProperty, 7},
                  {MakeAmmo("9mm", 0), 3},  // another asset of the same name: the later wins
                  {MakeAmmo("Shell", 0), 4},
                  {MakeAmmo("Dart", 0), -2}});
    Step();
    EXPECT_THAT(Reserves(),
                ElementsAre(Pair("9mm", 3), Pair("Dart", 0), Pair("Magnum", 5), Pair("Shell", 4)));
}

TEST_F(TotalAmmoManagerTest, WithoutTheStartFlagOnlyAnExplicitCallApplies) {
    TotalAmmoManager* manager = AddOverrides({{pistol->AmmoProperty, 7}}, false);
    Step();
    EXPECT_THAT(Reserves(), ElementsAre(Pair("9mm", 30), Pair("Magnum", 5)));
    manager->SetTotalAmmoCounts();
    EXPECT_THAT(Reserves(), ElementsAre(Pair("9mm", 7), Pair("Magnum", 5)));
}

TEST_F(TotalAmmoManagerTest, AnEntryWithoutAmmunitionIsAnErrorAndChangesNothing) {
    AddOverrides({{pistol->AmmoProperty, 7}, {nullptr, 3}});
    Step();
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "Entry 1 of NewTotalAmmoCounts has no AmmoType."));
    EXPECT_THAT(Reserves(), ElementsAre(Pair("9mm", 30), Pair("Magnum", 5)));
}

}  // namespace
}  // namespace kittest
