// Clone names shortened back to their template's name.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "kit/general/ObjectNamer.h"
#include "tests/engine/core/RuntimeFixture.h"

namespace kittest {
namespace {

using Torvane::Utilities::General::ObjectNamer;

using ObjectNamerTest = enginetest::RuntimeTest;

// ShortenName cuts a number of characters off the end of an object's name, whatever they are;
// without a count it must remove the seven of "(Clone)".
TEST_F(ObjectNamerTest, ShortenNameDropsCharactersFromTheEnd) {
    engine::GameObject* copy = engine::GameObject::Create("Shotgun(Clone)");
    ObjectNamer::ShortenName(*copy);
    EXPECT_EQ(copy->GetName(), "Shotgun");

    struct Case {
        const char* name;
        std::uint8_t count;
        const char* shortened;
    };
    const Case cases[] = {
        {"Pistol", 3, "Pis"},
        {"Pistol", 0, "Pistol"},
        {"Pistol", 6, ""},
        {"Gun", 7, ""},  // longer than the name: nothing is left, nothing throws
    };
    for (const Case& c : cases) {
        engine::GameObject* object = engine::GameObject::Create(c.name);
        ObjectNamer::ShortenName(*object, c.count);
        // The count is a std::uint8_t, which a stream prints as a character; int() makes the
        // failure message show the number.
        EXPECT_EQ(object->GetName(), c.shortened) << c.name << " by " << int(c.count);
    }
}

}  // namespace
}  // namespace kittest
