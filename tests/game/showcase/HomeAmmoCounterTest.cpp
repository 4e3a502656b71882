// The home screen's showcase ammo counter: a refill shows the shown gun's magazine stat twice, a
// count-down stops at 0, and a screen showing no known gun reads 0/0.

#include "tests/game/showcase/ShowcaseFixture.h"

namespace showcasetest {
namespace {

class HomeAmmoCounterTest : public ShowcaseTest {};

TEST_F(HomeAmmoCounterTest, RefillsToTheMagazineStatAndCountsDownToZero) {
    DataManager& data = UseCatalogue(2);
    // Before the first show the screen shows no gun.
    home->UpdateAmmo();
    EXPECT_EQ(Counter(), "0/0");

    data.GetWeaponConfig(2)->stats.magazine = 2.9f;  // whole rounds only
    Show(2);
    EXPECT_EQ(Counter(), "2/2");
    for (int i = 0; i < 3; ++i) {
        home->MinusAmmo();
    }
    EXPECT_EQ(Counter(), "0/2");
}

}  // namespace
}  // namespace showcasetest
