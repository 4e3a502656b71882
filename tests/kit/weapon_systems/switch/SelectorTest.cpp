// Choosing the next gun: the switch button's wrap-around walk over enabled guns, the selection
// buttons, a disabled held gun, and the error when no gun is enabled.

#include <string>
#include <vector>

#include "engine/core/Errors.h"
#include "kit/general/console/Logger.h"
#include "kit/weapon_systems/switch/Selector.h"
#include "tests/kit/weapon_systems/switch/SwitchFixture.h"

namespace kittest {
namespace {

class SelectorTest : public SwitchTest {
protected:
    // Three guns; `enabled` says which.
    void Build(const std::vector<bool>& enabled) {
        // Runs before the selector is made, because BuildHub replaces `weapons` and `records`,
        // which the constructor takes. A test may build again: MakeGun reuses a model template
        // that is already registered.
        BuildHub({MakeGun(1, "First"), MakeGun(2, "Second"), MakeGun(3, "Third")}, enabled);
        selector = std::make_unique<WS::Switch::Selector>(weapons, records, input);
    }
    // One selector step outside a switch, with the held gun enabled unless told otherwise.
    void Choose(bool heldDisabled = false) {
        // Both outputs start clean. Otherwise a second call would still carry isSwitching from the
        // first, and the selector chooses nothing while that is true.
        isSwitching = false;
        next = nullptr;
        selector->Update(next, isSwitching, heldDisabled);
    }
    void Select(std::size_t button) {
        // Releases the other buttons so that just one is down. The array keeps its size, three
        // from the fixture's input, and `button` must lie below it.
        input.IsSelectionSwitchDetectedArray.assign(input.IsSelectionSwitchDetectedArray.size(),
                                                    false);
        input.IsSelectionSwitchDetectedArray[button] = true;
    }

    std::unique_ptr<WS::Switch::Selector> selector;
    std::shared_ptr<Weapon> next;
    bool isSwitching = false;
};

TEST_F(SelectorTest, SwitchButtonWalksForwardOverDisabledGunsAndWrapsAround) {
    Build({true, false, true});
    input.IsSwitchDetected = true;

    // From index 0 the walk skips the disabled 1 and lands on 2. The next step runs off the end of
    // the list and lands on 0.
    Choose();
    EXPECT_TRUE(isSwitching);
    EXPECT_EQ(next, weapons[2]);
    EXPECT_EQ(selector->CurrentIndex(), 2);

    Choose();
    EXPECT_EQ(next, weapons[0]);
    EXPECT_EQ(selector->CurrentIndex(), 0);
}

TEST_F(SelectorTest, NothingIsChosenWhileASwitchRuns) {
    Build({true, true, true});
    input.IsSwitchDetected = true;
    Select(1);
    isSwitching = true;
    // Calls Update directly, since Choose would clear isSwitching. The switch button, a selection
    // button and the disabled held gun all ask for a change here, and the running switch overrules
    // them.
    selector->Update(next, isSwitching, /*isCurrentWeaponDisabled=*/true);

    EXPECT_EQ(next, nullptr);
    EXPECT_EQ(selector->CurrentIndex(), 0);
}

TEST_F(SelectorTest, SwitchButtonWithOneEnabledGunDoesNothing) {
    Build({true, false, false});
    input.IsSwitchDetected = true;
    // The walk finds no enabled gun but the held one, and that does not count as a switch.
    Choose();

    EXPECT_FALSE(isSwitching);
    EXPECT_EQ(next, nullptr);
    EXPECT_EQ(selector->CurrentIndex(), 0);
}

TEST_F(SelectorTest, SelectionButtonChoosesOnlyAnotherEnabledGun) {
    struct Case {
        std::size_t button;
        bool switches;
    };
    // Holding the first gun; the second is disabled.
    for (const Case& c : {Case{2, true}, Case{0, false}, Case{1, false}}) {
        SCOPED_TRACE(c.button);
        // Each case needs a new selector: the switching case moves the index to 2, and the later
        // ones expect to hold gun 0.
        Build({true, false, true});
        Select(c.button);
        Choose();
        EXPECT_EQ(isSwitching, c.switches);
        EXPECT_EQ(next, c.switches ? weapons[c.button] : nullptr);
        EXPECT_EQ(selector->CurrentIndex(), c.switches ? static_cast<int>(c.button) : 0);
    }
}

TEST_F(SelectorTest, SelectionButtonsBeyondTheGunsAreNotLookedAt) {
    BuildHub({MakeGun(1, "First"), MakeGun(2, "Second")}, {true, true});
    selector = std::make_unique<WS::Switch::Selector>(weapons, records, input);
    Select(2);  // a third button, with two guns
    // -1 means no selection. Button 2 would index past the two guns.
    EXPECT_EQ(selector->NextSelectedWeaponIndex(), -1);
    Choose();
    EXPECT_FALSE(isSwitching);
}

TEST_F(SelectorTest, DisabledHeldGunSwitchesAwayWithoutInput) {
    Build({false, true, true});
    Choose(/*heldDisabled=*/true);

    EXPECT_TRUE(isSwitching);
    EXPECT_EQ(next, weapons[1]);
}

TEST_F(SelectorTest, NoEnabledGunThrowsTheConsoleMessage) {
    std::string expected;
    try {
        Torvane::Utilities::General::Console::Logger::ThrowException(
            "At least one weapon must be enabled.",
            "Check the WeaponCollection being used and if weapons are being disabled when "
            "collecting weapon collectables.");
    } catch (const engine::Exception& e) {
        expected = e.what();
    }
    Build({false, false, false});
    for (bool heldDisabled : {true, false}) {
        SCOPED_TRACE(heldDisabled);
        // The first pass reaches the error through the disabled held gun with no switch button
        // down, the second through the switch button alone.
        input.IsSwitchDetected = !heldDisabled;
        try {
            Choose(heldDisabled);
            ADD_FAILURE() << "no exception";
        } catch (const engine::Exception& e) {
            EXPECT_EQ(std::string(e.what()), expected);
        }
        // The flag must stay clear when the choice throws, or a switch would be running with no
        // gun to switch to.
        EXPECT_FALSE(isSwitching);
    }
    EXPECT_THROW(selector->StartWeaponIndex(), engine::Exception);
}

TEST_F(SelectorTest, StartWeaponIndexWalksToTheNextEnabledGun) {
    Build({false, false, true});
    // With index 2 alone enabled the result is 2 from any starting point, and the call also moves
    // CurrentIndex there.
    EXPECT_EQ(selector->StartWeaponIndex(), 2);
    EXPECT_EQ(selector->CurrentIndex(), 2);
}

}  // namespace
}  // namespace kittest
