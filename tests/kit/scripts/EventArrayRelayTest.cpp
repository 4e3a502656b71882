// The event relay: an index raises its event, an index outside the array raises nothing, and an
// empty array is a content error with the kit's named message.

#include "kit/scripts/EventArrayRelay.h"

#include <string>

#include "engine/core/Errors.h"
#include "tests/engine/core/RuntimeFixture.h"

namespace kittest {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using Torvane::Scripts::EventArrayRelay;

// Gives each event of a relay a listener that writes its index into the journal, then raises
// events by index. The journal shows which event ran, in call order, and stays empty when none
// did.
class EventArrayRelayTest : public enginetest::RuntimeTest {
protected:
    EventArrayRelay* MakeRelay(int count) {
        auto* relay = engine::GameObject::Create("Relay")->AddComponent<EventArrayRelay>();
        // A count of 0 leaves the array empty, which is the error case.
        relay->Functions.resize(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            relay->Functions[static_cast<std::size_t>(i)].AddListener(
                [this, i] { journal.push_back("event " + std::to_string(i)); });
        }
        return relay;
    }
};

TEST_F(EventArrayRelayTest, AnIndexRaisesItsOwnEventAndOnlyThat) {
    EventArrayRelay* relay = MakeRelay(3);
    relay->InvokeFromArray(2);
    relay->InvokeFromArray(0);
    EXPECT_THAT(journal, ElementsAre("event 2", "event 0"));
}

TEST_F(EventArrayRelayTest, AnIndexOutsideTheArrayRaisesNothing) {
    EventArrayRelay* relay = MakeRelay(2);
    // The first index past the end, a negative one and one far outside.
    for (int index : {2, -1, 1000}) {
        relay->InvokeFromArray(index);
    }
    EXPECT_THAT(journal, IsEmpty());
}

TEST_F(EventArrayRelayTest, AnEmptyArrayThrowsTheNamedMessage) {
    EventArrayRelay* relay = MakeRelay(0);
    try {
        // Index 0 is outside an empty array too, yet it must throw and not be ignored, so
        // emptiness is tested before the range.
        relay->InvokeFromArray(0);
        // Reached only when nothing was thrown.
        FAIL() << "an empty relay must throw";
    } catch (const engine::Exception& error) {
        EXPECT_THAT(error.what(), HasSubstr("Array 'Functions' must have elements."));
    }
}

}  // namespace
}  // namespace kittest
