// Every message the kit's configuration checks throw: the plain form's default text, the plain
// form with the caller's text in its place, and the named form, for each check.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "kit/general/error_checking/ArrayChecker.h"
#include "kit/general/error_checking/NumericChecker.h"
#include "kit/general/error_checking/ObjectChecker.h"
#include "tests/engine/core/RuntimeFixture.h"
#include "tests/kit/general/CheckerSupport.h"

namespace kittest {
namespace {

using Torvane::Utilities::General::ErrorChecking::ArrayChecker;
using Torvane::Utilities::General::ErrorChecking::NumericChecker;
using Torvane::Utilities::General::ErrorChecking::ObjectChecker;

using CheckerMessageTest = enginetest::RuntimeTest;

// Pins the exact wording of the checks in one table. A row goes through ThrownText, which returns
// the exception's text, and is compared with ConsoleText, which wraps the expected words in the
// console layout. The comparison covers the full string, so a change to punctuation, line breaks
// or number format in a message must be made here as well.
TEST_F(CheckerMessageTest, EveryCheckThrowsItsMessage) {
    // The element type is plain int because the length and index checks do not look at the
    // elements; only the null check needs pointers.
    const std::vector<int> empty;
    // Its length of 3 is the "Length: 3" in the index messages below, so adding an element here
    // changes several expected texts.
    const std::vector<int> three{1, 2, 3};
    // One null element, not an empty list: an empty one would fail the no-elements check first and
    // the null message would never be reached.
    const std::vector<engine::GameObject*> withNull{nullptr};

    // A row pairs a deferred call with its full expected text. The call is wrapped in a
    // std::function so that it runs inside ThrownText, where the exception is caught, and not
    // while the table is being built.
    struct Case {
        const char* what;
        std::function<void()> call;
        std::string text;
    };
    // Rows mostly come in threes: default text, caller's text, named form. A caller's text
    // replaces the whole default, including its Index and Length lines, so index 7 with "No such
    // gun." shows no numbers. The optional last text is separate: it follows the message in either
    // form and is simply left out when not given. The out-of-range check has a set for each side,
    // because it borrows the wording of the over-range or the under-zero check depending on which
    // bound the index breaks.
    const Case cases[] = {
        {"no elements, plain", [&] { ArrayChecker::ThrowIfNoElements(empty); },
         ConsoleText("Array must have elements.")},
        {"no elements, replaced",
         [&] { ArrayChecker::ThrowIfNoElements(empty, "Add a gun.", "Fill it."); },
         ConsoleText("Add a gun.", "Fill it.")},
        {"no elements, named", [&] { ArrayChecker::ThrowIfNoElements("guns", empty, "Fill it."); },
         ConsoleText("Array 'guns' must have elements.", "Fill it.")},

        {"null element, plain", [&] { ArrayChecker::ThrowIfElementIsNull(withNull); },
         ConsoleText("Array cannot contain null elements.")},
        {"null element, replaced",
         [&] { ArrayChecker::ThrowIfElementIsNull(withNull, "A spawn point is missing."); },
         ConsoleText("A spawn point is missing.")},
        {"null element, named",
         [&] { ArrayChecker::ThrowIfElementIsNull("points", withNull, "Assign them."); },
         ConsoleText("Array 'points' cannot contain null elements.", "Assign them.")},

        {"over range, plain", [&] { ArrayChecker::ThrowIfIndexOverRange(three, 3); },
         ConsoleText("Index must be less than length of Array.\nIndex: 3\nLength: 3")},
        {"over range, replaced",
         [&] { ArrayChecker::ThrowIfIndexOverRange(three, 7, "No such gun."); },
         ConsoleText("No such gun.")},
        {"over range, named",
         [&] { ArrayChecker::ThrowIfIndexOverRange(three, "guns", 7, "Pick another."); },
         ConsoleText("Index must be less than length of Array 'guns'.\nIndex: 7\nLength: 3",
                     "Pick another.")},

        {"under zero, plain", [&] { ArrayChecker::ThrowIfIndexUnderZero(three, -2); },
         ConsoleText("Index for Array must not be less than zero.\nIndex: -2")},
        {"under zero, replaced",
         [&] { ArrayChecker::ThrowIfIndexUnderZero(three, -1, "No such gun."); },
         ConsoleText("No such gun.")},
        {"under zero, named", [&] { ArrayChecker::ThrowIfIndexUnderZero(three, "guns", -1); },
         ConsoleText("Index for Array 'guns' must not be less than zero.\nIndex: -1")},

        {"out of range over, plain", [&] { ArrayChecker::ThrowIfIndexOutOfRange(three, 3, ""); },
         ConsoleText("Index must be less than length of Array.\nIndex: 3\nLength: 3")},
        {"out of range under, plain", [&] { ArrayChecker::ThrowIfIndexOutOfRange(three, -1, ""); },
         ConsoleText("Index for Array must not be less than zero.\nIndex: -1")},
        {"out of range over, replaced",
         [&] { ArrayChecker::ThrowIfIndexOutOfRange(three, 3, "Bad slot.", "Fix it."); },
         ConsoleText("Bad slot.", "Fix it.")},
        {"out of range under, replaced",
         [&] { ArrayChecker::ThrowIfIndexOutOfRange(three, -1, "Bad slot."); },
         ConsoleText("Bad slot.")},
        {"out of range over, named",
         [&] { ArrayChecker::ThrowIfIndexOutOfRange(three, "slots", 4, "Fix it."); },
         ConsoleText("Index must be less than length of Array 'slots'.\nIndex: 4\nLength: 3",
                     "Fix it.")},
        {"out of range under, named",
         [&] { ArrayChecker::ThrowIfIndexOutOfRange(three, "slots", -9); },
         ConsoleText("Index for Array 'slots' must not be less than zero.\nIndex: -9")},

        {"equal, plain", [] { NumericChecker::ThrowIfEqual(0.0f, 0.0f); },
         ConsoleText("Variable cannot be equal to 0.")},
        {"equal, replaced",
         [] { NumericChecker::ThrowIfEqual(0.0f, 0.0f, "Zero rate.", "Set it."); },
         ConsoleText("Zero rate.", "Set it.")},
        {"equal, named", [] { NumericChecker::ThrowIfEqual(0.0f, "fireRate", 0.0f, "Set it."); },
         ConsoleText("Variable 'fireRate' cannot be equal to 0.", "Set it.")},
        {"over maximum, plain", [] { NumericChecker::ThrowIfOverMaximum(11.0f, 10.5f); },
         ConsoleText("Variable cannot be more than 10.5.")},
        {"over maximum, replaced",
         [] { NumericChecker::ThrowIfOverMaximum(11.0f, 10.5f, "Too fast."); },
         ConsoleText("Too fast.")},
        {"over maximum, named", [] { NumericChecker::ThrowIfOverMaximum(11.0f, "speed", 10.5f); },
         ConsoleText("Variable 'speed' cannot be more than 10.5.")},
        {"under minimum, plain", [] { NumericChecker::ThrowIfUnderMimimum(-1.0f, 0.25f); },
         ConsoleText("Variable cannot be less than 0.25.")},
        {"under minimum, replaced",
         [] { NumericChecker::ThrowIfUnderMimimum(-1.0f, 0.25f, "Too slow."); },
         ConsoleText("Too slow.")},
        {"under minimum, named",
         [] { NumericChecker::ThrowIfUnderMimimum(-1.0f, "delay", 0.25f, "Raise it."); },
         ConsoleText("Variable 'delay' cannot be less than 0.25.", "Raise it.")},
        {"condition, named",
         [] {
             // Goes through the general entry point, which picks the check from the enum value.
             // Since 3 is more than 2, the result must read just like the named over-maximum
             // message, and the limit 2.0f prints as "2" without a decimal part.
             NumericChecker::ThrowIf(NumericChecker::ThrowCondition::OverMaximum, 3.0f, "ammo",
                                     2.0f);
         },
         ConsoleText("Variable 'ammo' cannot be more than 2.")},

        {"null object, plain", [] { ObjectChecker::ThrowIfNull(nullptr); },
         ConsoleText("Object cannot be NULL.")},
        {"null object, replaced",
         [] { ObjectChecker::ThrowIfNull(nullptr, "No hub.", "Add one."); },
         ConsoleText("No hub.", "Add one.")},
        {"null object, named", [] { ObjectChecker::ThrowIfNull("hub", nullptr, "Add one."); },
         ConsoleText("Object 'hub' cannot be NULL.", "Add one.")},
    };
    for (const Case& c : cases) {
        // A mismatch does not stop the loop, so a single run lists every row whose wording has
        // drifted.
        EXPECT_EQ(ThrownText(c.call), c.text) << c.what;
    }
    // The checks throw; they leave logging to whoever catches.
    EXPECT_TRUE(log.Entries().empty());
}

// Passes a game object and a component to checks of all three classes and expects both to be named
// at the top of the message. It matters most where one check calls another: the source has to
// travel through the inner call, or the error would not say which object in the scene is at fault.
TEST_F(CheckerMessageTest, ChecksPassTheirSourceObjectAndComponentOn) {
    engine::GameObject* hub = engine::GameObject::Create("Hub");
    // The component is created as a Shotgun but handed over as a BaseGun through the explicit
    // template argument. The expected line names Test.Kit.BaseGun, so the printed name follows the
    // type the caller states and not the object's actual type. Dropping <BaseGun> from the calls
    // would change what is tested.
    const Shotgun* gun = hub->AddComponent<Shotgun>();
    const std::vector<int> empty;
    // Written out in full because the object and component lines sit between the console heading
    // and the message. The blank line at the end separates them from the message text that the
    // rows append.
    const std::string objectLines =
        "Torvane Console:\nGameObject: Hub\nComponent: Test.Kit.BaseGun\n\n";

    // The expected text is an owned string, since each row builds its own by joining objectLines
    // with a message.
    struct Case {
        const char* what;
        std::function<void()> call;
        std::string text;
    };
    // The inner no-elements row differs from the rest. The outer range check forwards the array
    // name, the object and the component, but not the caller's "Fix.", so that row ends right
    // after the message. In the other rows "Fix." follows after a blank line. The numeric row
    // throws because 1 equals 1, and prints its limit as "1".
    const Case cases[] = {
        {"array, plain",
         [&] { ArrayChecker::ThrowIfNoElements<BaseGun>(empty, "", "Fix.", hub, gun); },
         objectLines + "Array must have elements.\n\nFix.\n"},
        {"array, inner no-elements check",
         [&] { ArrayChecker::ThrowIfIndexOutOfRange<BaseGun>(empty, "guns", 0, "Fix.", hub, gun); },
         objectLines + "Array 'guns' must have elements.\n"},
        {"numeric, named",
         [&] { NumericChecker::ThrowIfEqual<BaseGun>(1.0f, "rate", 1.0f, "Fix.", hub, gun); },
         objectLines + "Variable 'rate' cannot be equal to 1.\n\nFix.\n"},
        {"object, plain",
         [&] { ObjectChecker::ThrowIfNull<BaseGun>(nullptr, "", "Fix.", hub, gun); },
         objectLines + "Object cannot be NULL.\n\nFix.\n"},
    };
    for (const Case& c : cases) {
        // The whole text is compared, so a missing source line, a repeated one or one in the wrong
        // place fails the row.
        EXPECT_EQ(ThrownText(c.call), c.text) << c.what;
    }
}

}  // namespace
}  // namespace kittest
