// One transfer from the reserve into the magazine: a Full reload (or a step bigger than the room
// left) fills the magazine, an incremental one adds its step; a reserve that covers the transfer
// is left as it was, a shorter one is emptied into the magazine. The HUD shows every result.

#include "kit/weapon_systems/reload/AmmoHandler.h"
#include "tests/kit/weapon_systems/reload/ReloadFixture.h"

namespace kittest {
namespace {

using ::testing::ElementsAre;
using Type = Weapon::ReloadingType;

struct TransferCase {
    const char* name;
    Type type;
    int capacity;
    int magazine;
    int reserve;
    int added;
    int magazineAfter;
    int reserveAfter;
};

const TransferCase kTransfers[] = {
    {"full, reserve covers", Type::Full, 10, 0, 25, 1, 10, 25},
    {"full, reserve exactly the room", Type::Full, 10, 4, 6, 1, 10, 6},
    {"full, reserve short", Type::Full, 10, 3, 4, 1, 7, 0},
    {"full, reserve empty", Type::Full, 10, 3, 0, 1, 3, 0},
    {"partial, reserve covers the step", Type::Partial, 10, 2, 10, 3, 5, 10},
    {"partial, step bigger than the room fills", Type::Partial, 6, 5, 10, 2, 6, 10},
    {"partial, reserve short of the step", Type::Partial, 10, 2, 2, 3, 4, 0},
    {"partial, room smaller than step, reserve short", Type::Partial, 6, 3, 2, 4, 5, 0},
    {"partial, reserve empty", Type::Partial, 10, 2, 0, 3, 2, 0},
    {"partial repeat, reserve covers", Type::PartialRepeat, 5, 2, 10, 1, 3, 10},
    {"partial repeat, reserve short", Type::PartialRepeat, 8, 2, 1, 2, 3, 0},
    {"partial repeat, reserve empty", Type::PartialRepeat, 5, 2, 0, 1, 2, 0},
};

TEST_F(ReloadTest, TransferFollowsTheReloadingTypeAndTheReserveAndIsShown) {
    for (const TransferCase& c : kTransfers) {
        SCOPED_TRACE(c.name);
        hud->shown.clear();
        int magazineCount = c.magazine;
        int reserveCount = c.reserve;
        WS::Reload::AmmoHandler::ReloadWeapon(magazineCount, reserveCount, static_cast<int>(c.type),
                                              c.capacity, c.added);
        EXPECT_EQ(magazineCount, c.magazineAfter);
        EXPECT_EQ(reserveCount, c.reserveAfter);
        EXPECT_THAT(hud->shown, ElementsAre(c.magazineAfter));
    }
}

TEST_F(ReloadTest, TransferWithoutAHudStillMovesTheRounds) {
    hud->GetGameObject()->SetActive(false);
    int magazineCount = 3;
    int reserveCount = 4;
    WS::Reload::AmmoHandler::ReloadWeapon(magazineCount, reserveCount, 0, 10, 1);
    EXPECT_EQ(magazineCount, 7);
    EXPECT_EQ(reserveCount, 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "No instance of IngameUIManger"));
}

}  // namespace
}  // namespace kittest
