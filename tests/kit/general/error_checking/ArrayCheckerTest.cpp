// The array checks' order and reach: an empty array reports that it is empty before anything
// else, in the outer check's own form and without the caller's texts; the index bounds sit at
// 0 and length - 1; any kind of object handle that holds nothing or a destroyed object is null.

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "kit/general/error_checking/ArrayChecker.h"
#include "tests/engine/core/RuntimeFixture.h"
#include "tests/kit/general/CheckerSupport.h"

namespace kittest {
namespace {

using Torvane::Utilities::General::ErrorChecking::ArrayChecker;

using ArrayCheckerTest = enginetest::RuntimeTest;

// Calls the index and null checks on an empty array, in plain and named form, and expects the
// no-elements message from each. An inner failure would give a different text, so comparing the
// whole string proves which check ran first. The caller's "Mine." and "Do." must be absent from
// the result: the no-elements check gets only the array's name, if there is one.
TEST_F(ArrayCheckerTest, AnEmptyArrayFailsTheNoElementsCheckFirst) {
    const std::vector<engine::GameObject*> empty;
    const std::string plain = ConsoleText("Array must have elements.");
    const std::string named = ConsoleText("Array 'slots' must have elements.");

    // The text member is a reference, so it has to name a string that outlives the table; plain
    // and named are declared above for that.
    struct Case {
        const char* what;
        std::function<void()> call;
        const std::string& text;
    };
    // The index rows use values that would also fail their own check. Index 0 is not less than
    // length 0, -1 is under zero, and 5 is past the end. With a harmless index, a row could not
    // tell whether the length was tested before the index.
    const Case cases[] = {
        {"null elements", [&] { ArrayChecker::ThrowIfElementIsNull(empty, "Mine.", "Do."); },
         plain},
        {"over range", [&] { ArrayChecker::ThrowIfIndexOverRange(empty, 0, "Mine.", "Do."); },
         plain},
        {"under zero", [&] { ArrayChecker::ThrowIfIndexUnderZero(empty, -1, "Mine.", "Do."); },
         plain},
        {"out of range", [&] { ArrayChecker::ThrowIfIndexOutOfRange(empty, 5, "Mine.", "Do."); },
         plain},
        {"null elements, named", [&] { ArrayChecker::ThrowIfElementIsNull("slots", empty, "Do."); },
         named},
        {"over range, named",
         [&] { ArrayChecker::ThrowIfIndexOverRange(empty, "slots", 0, "Do."); }, named},
        {"under zero, named",
         [&] { ArrayChecker::ThrowIfIndexUnderZero(empty, "slots", -1, "Do."); }, named},
        {"out of range, named",
         [&] { ArrayChecker::ThrowIfIndexOutOfRange(empty, "slots", -1, "Do."); }, named},
    };
    for (const Case& c : cases) {
        // ThrownText turns the call's outcome into a string, so a check that fails to throw shows
        // up as a text mismatch labelled with the row's name.
        EXPECT_EQ(ThrownText(c.call), c.text) << c.what;
    }
}

// Checks both edges of a three-element array: 0 and 2 pass, 3 and -1 fail. The same data is passed
// as a std::array and as a std::span, so both container types are covered too.
TEST_F(ArrayCheckerTest, IndexBoundsAreZeroAndLengthMinusOne) {
    const std::array<float, 3> plainArray{1.0f, 2.0f, 3.0f};
    const std::span<const float> view(plainArray);
    // These are the first and last valid indexes for length 3; an off-by-one in either comparison
    // would make one of them throw.
    for (int index : {0, 2}) {
        EXPECT_NO_THROW(ArrayChecker::ThrowIfIndexOverRange(view, index));
        EXPECT_NO_THROW(ArrayChecker::ThrowIfIndexUnderZero(view, "view", index));
        EXPECT_NO_THROW(ArrayChecker::ThrowIfIndexOutOfRange(view, index, ""));
        EXPECT_NO_THROW(ArrayChecker::ThrowIfIndexOutOfRange(view, "view", index));
    }
    // The smallest index that is too large: 3 < 3 is false. The message gives both numbers, so the
    // caller can see how far off the index was.
    EXPECT_EQ(ThrownText([&] { ArrayChecker::ThrowIfIndexOverRange(plainArray, 3); }),
              ConsoleText("Index must be less than length of Array.\nIndex: 3\nLength: 3"));
    EXPECT_EQ(ThrownText([&] { ArrayChecker::ThrowIfIndexOutOfRange(view, "view", 3); }),
              ConsoleText("Index must be less than length of Array 'view'.\nIndex: 3\nLength: 3"));
    // A negative index is under zero only, never "over" a length.
    EXPECT_NO_THROW(ArrayChecker::ThrowIfIndexOverRange(view, -1));
    // The combined check applies both bounds, so the -1 that the over-range check lets through is
    // caught here, with the under-zero text and no length line.
    EXPECT_EQ(ThrownText([&] { ArrayChecker::ThrowIfIndexOutOfRange(view, -1, ""); }),
              ConsoleText("Index for Array must not be less than zero.\nIndex: -1"));
}

// Runs the null-element check over raw pointers, Ref handles and shared_ptrs. Order matters in the
// setup: the raw pointer to a destroyed object may be read only before the frame ends, while the
// Ref and shared_ptr cases are built to be read after it.
TEST_F(ArrayCheckerTest, NullOrDestroyedElementsOfEveryHandleKind) {
    engine::GameObject* kept = engine::GameObject::Create("Kept");
    engine::GameObject* destroyedNow = engine::GameObject::Create("DestroyedNow");
    engine::GameObject* destroyedAtFrameEnd = engine::GameObject::Create("DestroyedAtFrameEnd");
    engine::Ref<engine::GameObject> laterRef(destroyedAtFrameEnd);
    // Locked before the destroy, while the object is still alive, so that the shared_ptr case
    // below is about a destroyed object and not an empty pointer.
    std::shared_ptr<engine::GameObject> laterShared = laterRef.Lock();
    // Read while still in memory: the immediate destroy frees nothing before the frame ends.
    const std::vector<engine::GameObject*> rawWithDestroyed{kept, destroyedNow};
    engine::Object::DestroyImmediate(destroyedNow);
    // The verdict is stored now and compared later. Moving this call below Step() would make the
    // check read an object whose memory may be gone.
    const std::string rawVerdict =
        ThrownText([&] { ArrayChecker::ThrowIfElementIsNull(rawWithDestroyed); });
    engine::Object::Destroy(destroyedAtFrameEnd);
    Step();

    const std::string failed = ConsoleText("Array cannot contain null elements.");
    EXPECT_EQ(rawVerdict, failed) << "raw pointer to a destroyed object";

    const std::vector<engine::GameObject*> rawAlive{kept, kept};
    const std::vector<engine::GameObject*> rawNull{kept, nullptr};
    const std::vector<engine::Ref<engine::GameObject>> refsAlive{kept};
    // The bad element comes second, after a live one, so a check that looked only at the first
    // element would wrongly pass.
    const std::vector<engine::Ref<engine::GameObject>> refsDestroyed{kept, laterRef};
    const std::vector<engine::Ref<engine::GameObject>> refsEmpty{kept, nullptr};
    const std::vector<std::shared_ptr<engine::GameObject>> sharedDestroyed{laterShared};
    const std::vector<std::shared_ptr<engine::GameObject>> sharedNull{nullptr};

    struct Case {
        const char* what;
        std::function<void()> call;
        // Held by value, unlike a reference to a shared string, because some rows are filled from
        // the "(no throw)" literal.
        std::string text;
    };
    // The alive rows guard against a check that throws for everything. The raw rows hold only kept
    // or nullptr, so none of them touches the object destroyed earlier in the test.
    const Case cases[] = {
        {"raw, alive", [&] { ArrayChecker::ThrowIfElementIsNull(rawAlive); }, "(no throw)"},
        {"raw, null", [&] { ArrayChecker::ThrowIfElementIsNull(rawNull); }, failed},
        {"ref, alive", [&] { ArrayChecker::ThrowIfElementIsNull(refsAlive); }, "(no throw)"},
        {"ref, destroyed", [&] { ArrayChecker::ThrowIfElementIsNull(refsDestroyed); }, failed},
        {"ref, never set", [&] { ArrayChecker::ThrowIfElementIsNull(refsEmpty); }, failed},
        {"shared, destroyed", [&] { ArrayChecker::ThrowIfElementIsNull(sharedDestroyed); }, failed},
        {"shared, null", [&] { ArrayChecker::ThrowIfElementIsNull(sharedNull); }, failed},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ThrownText(c.call), c.text) << c.what;
    }
}

}  // namespace
}  // namespace kittest
