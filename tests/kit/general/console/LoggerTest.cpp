// The kit console's text layout for every mix of source object, component and texts, and where
// the text goes: the log at information or warning level with the source as context, or an
// exception of exactly the project's base type.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "kit/general/console/Logger.h"
#include "kit/scripts/Ammo.h"
#include "tests/engine/core/RuntimeFixture.h"
#include "tests/kit/general/CheckerSupport.h"

namespace kittest {
namespace {

using Torvane::Utilities::General::Console::Logger;

using LoggerTest = enginetest::RuntimeTest;

// Builds the expected console text from tables and compares it with what the logger throws, for 5
// sources, 3 components and 4 text pairs, 60 mixes in total. The later tests send text to the log,
// where level and context are checked too, and look at the exception's exact type. Destroyed
// objects run through the tests as non-null pointers that must be treated like no object at all.
TEST_F(LoggerTest, TextLayoutForEverySourceComponentAndTexts) {
    engine::GameObject* hunter = engine::GameObject::Create("Hunter");
    auto ammo = std::make_shared<Torvane::Scripts::Ammo>();
    ammo->SetName("Buckshot");
    auto sky = std::make_shared<engine::Material>("Sky");
    engine::GameObject* gone = engine::GameObject::Create("Gone");
    const Shotgun* gun = hunter->AddComponent<Shotgun>();
    Shotgun* goneGun = gone->AddComponent<Shotgun>();
    // The component goes before its object, and both pointers are used below, so no frame may be
    // stepped before the loops are done.
    engine::Object::DestroyImmediate(goneGun);
    engine::Object::DestroyImmediate(gone);  // both stay in memory until the frame ends

    struct Source {
        const char* what;
        const engine::Object* object;
        const char* line;
    };
    const Source sources[] = {
        {"scene object", hunter, "GameObject: Hunter\n"},
        {"kit asset", ammo.get(), "ScriptableObject: Buckshot\n"},
        {"other engine object", sky.get(), "Object: Sky\n"},
        {"destroyed object", gone, ""},
        {"no object", nullptr, ""},
    };
    struct ComponentCase {
        const char* what;
        // The pointer type is the base class although the objects are Shotguns; the label has to
        // come from this declared type.
        const BaseGun* component;
        const char* line;
    };
    // The declared type is named, not the object's own class.
    const ComponentCase components[] = {
        {"component", gun, "Component: Test.Kit.BaseGun\n"},
        {"destroyed component", goneGun, ""},
        {"no component", nullptr, ""},
    };
    struct Texts {
        const char* informative;
        const char* instructive;
        const char* alone;         // with no object lines above
        const char* afterObjects;  // below a source or component line
    };
    // A blank line parts the object lines from the texts, and the informative text from the
    // instructive one. An instructive text alone starts with one blank line in either column, so
    // the two separators must not add up.
    const Texts texts[] = {
        {"Info.", "Fix.", "Info.\n\nFix.\n", "\nInfo.\n\nFix.\n"},
        {"Info.", "", "Info.\n", "\nInfo.\n"},
        {"", "Fix.", "\nFix.\n", "\nFix.\n"},
        {"", "", "", ""},
    };
    for (const Source& source : sources) {
        for (const ComponentCase& component : components) {
            for (const Texts& t : texts) {
                // A destroyed or missing source has an empty line here, so the choice depends on
                // what is printed, not on the pointer. Hunter with its gun and both texts gives
                // "GameObject: Hunter", "Component: Test.Kit.BaseGun", a blank line, "Info.", a
                // blank line and "Fix.".
                const bool objectLines = *source.line != '\0' || *component.line != '\0';
                const std::string expected = std::string("Torvane Console:\n") + source.line +
                                             component.line +
                                             (objectLines ? t.afterObjects : t.alone);
                // ThrownText returns a placeholder when nothing or another type is thrown, so this
                // one comparison covers the exception's type as well as its text.
                EXPECT_EQ(ThrownText([&] {
                              Logger::ThrowException<BaseGun>(t.informative, t.instructive,
                                                              source.object, component.component);
                          }),
                          expected)
                    << source.what << ", " << component.what << ", texts '" << t.informative
                    << "' '" << t.instructive << "'";
            }
        }
    }
}

TEST_F(LoggerTest, MessagesAndWarningsLogTheTextWithTheSourceAsContext) {
    engine::GameObject* hunter = engine::GameObject::Create("Hunter");
    engine::GameObject* gone = engine::GameObject::Create("Gone");
    engine::Object::DestroyImmediate(gone);

    Logger::LogMessage("Loaded.", "", hunter);
    Logger::LogWarning("Odd.", "Check it.");
    Logger::LogWarning("Late.", "", gone);

    const std::vector<engine::LogEntry>& entries = log.Entries();
    // Asserted rather than expected, because the indexing below would run past the end of a
    // shorter log.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].level, engine::LogLevel::Info);
    EXPECT_EQ(entries[0].message, "Torvane Console:\nGameObject: Hunter\n\nLoaded.\n");
    EXPECT_EQ(entries[0].contextId, hunter->GetInstanceID());
    EXPECT_EQ(entries[0].contextName, "Hunter");

    EXPECT_EQ(entries[1].level, engine::LogLevel::Warning);
    EXPECT_EQ(entries[1].message, "Torvane Console:\nOdd.\n\nCheck it.\n");
    // No source was passed, and a context id of 0 stands for none.
    EXPECT_EQ(entries[1].contextId, 0);

    // A destroyed source is absent: no label, no context.
    EXPECT_EQ(entries[2].level, engine::LogLevel::Warning);
    EXPECT_EQ(entries[2].message, "Torvane Console:\nLate.\n");
    EXPECT_EQ(entries[2].contextId, 0);
}

TEST_F(LoggerTest, ThrowExceptionThrowsExactlyTheBaseTypeAndLogsNothing) {
    try {
        Logger::ThrowException("At least one weapon must be enabled.", "Enable one.");
        // FAIL returns from the test, so the log check at the end is reached only after an
        // exception was caught.
        FAIL() << "no throw";
    } catch (const std::exception& error) {
        // typeid on a reference to a polymorphic type gives the dynamic type, so a subclass of
        // engine::Exception would fail here although the handler catches it.
        EXPECT_EQ(typeid(error), typeid(engine::Exception));
        EXPECT_STREQ(error.what(),
                     "Torvane Console:\nAt least one weapon must be enabled.\n\nEnable one.\n");
    }
    EXPECT_TRUE(log.Entries().empty());
}

}  // namespace
}  // namespace kittest
