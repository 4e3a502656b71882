// The hub's idle frame (no input, nothing to do) allocates nothing: every step of a held, loaded
// gun runs on the hub's own storage.

#include "tests/kit/AllocationCounter.h"
#include "tests/kit/weapon_systems/WeaponRigFixture.h"

namespace kittest {
namespace {

class IdleFrameTest : public WeaponRigTest {};

TEST_F(IdleFrameTest, AnIdleHubFrameAllocatesNothing) {
    BuildRigObjects();
    auto hub = MakeHub(TwoGuns());
    hub->Start();
    Step();
    hub->Update();  // the first frame may find the engine's input on first use

    EXPECT_EQ(AllocationsIn([&] {
                  for (int i = 0; i < 10; ++i) {
                      hub->Update();
                  }
              }),
              0);
}

}  // namespace
}  // namespace kittest
