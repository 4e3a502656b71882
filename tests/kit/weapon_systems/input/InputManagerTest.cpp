// The hub's input step: the switch and selection buttons count only in the frame they go down,
// the run button while held, the movement axis when above 0; the command flags are left alone.

#include "kit/weapon_systems/input/Manager.h"

#include "engine/input/Input.h"
#include "tests/engine/core/RuntimeFixture.h"

namespace enginetest {
namespace {

using ::testing::ElementsAre;
namespace WS = Torvane::Utilities::WeaponSystems;

class InputManagerTest : public RuntimeTest {
protected:
    void Queue(engine::KeyCode key, bool down) { engine::Input::Get().QueueKey(key, down); }
    void Frame() {
        Step();
        input.Update();
    }

    WS::Input::Manager input{"Fire",
                             "AutoFire",
                             "Reload",
                             "Switch Weapon",
                             "Aim",
                             "Run",
                             {"Select Weapon 1", "Select Weapon 2"},
                             "Vertical"};
};

TEST_F(InputManagerTest, ButtonsAndAxisAreReadEachStep) {
    input.IsFireDetected = true;
    Queue(engine::KeyCode::Q, true);
    Queue(engine::KeyCode::LeftShift, true);
    Queue(engine::KeyCode::Alpha2, true);
    Queue(engine::KeyCode::W, true);
    Frame();
    EXPECT_TRUE(input.IsSwitchDetected);
    EXPECT_TRUE(input.IsRunDetected);
    EXPECT_THAT(input.IsSelectionSwitchDetectedArray, ElementsAre(false, true));
    EXPECT_TRUE(input.IsForwardMovementDetected());

    Frame();  // all still held
    EXPECT_FALSE(input.IsSwitchDetected);
    EXPECT_TRUE(input.IsRunDetected);
    EXPECT_THAT(input.IsSelectionSwitchDetectedArray, ElementsAre(false, false));
    EXPECT_TRUE(input.IsForwardMovementDetected());

    Queue(engine::KeyCode::W, false);
    Queue(engine::KeyCode::S, true);  // backwards is not forward
    Frame();
    EXPECT_FALSE(input.IsForwardMovementDetected());
    EXPECT_TRUE(input.IsFireDetected) << "the command flags are not read from buttons";
}

TEST_F(InputManagerTest, MoreNamesThanFlagsNeverWritePastTheFlags) {
    input.SelectionSwitchButtonNames.push_back("Select Weapon 3");
    Queue(engine::KeyCode::Alpha1, true);
    Frame();
    EXPECT_THAT(input.IsSelectionSwitchDetectedArray, ElementsAre(true, false));
}

}  // namespace
}  // namespace enginetest
