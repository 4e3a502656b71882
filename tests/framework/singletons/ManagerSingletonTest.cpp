// MonoSingleton<T> and SerializedSingleton<T>: finding the manager, the temporary manager and its
// texts, re-resolving after destruction, and what replacing the creation or quit handler means.

#include <stdexcept>
#include <string_view>

#include "SingletonFixture.h"
#include "engine/core/Errors.h"
#include "framework/singletons/MonoSingleton.h"
#include "framework/singletons/SerializedSingleton.h"

namespace frameworktest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Runs four typed tests against both manager bases, then uses small MonoSingleton subclasses to
// see what changes when a handler is replaced or creation fails. Each test reaches the manager
// through the static Instance() and judges the outcome by the object returned, the log and mostly
// the number of Initiate() calls. That number tells the paths apart: a base creation handler adds
// one, and so does a read that has to find or create the manager, while a read of a filled slot
// adds nothing. Destruction and quitting empty or invalidate the slot, so the read after them
// resolves again.
template <template <class> class Base>
constexpr std::string_view kManagerName = "";
template <>
constexpr std::string_view kManagerName<MonoSingleton> = "Test.MonoManager";
template <>
constexpr std::string_view kManagerName<SerializedSingleton> = "Test.SerializedManager";

// A manager that counts its Initiate() calls and keeps both base handlers.
template <template <class> class Base>
class Counted : public Base<Counted<Base>> {
public:
    // The name depends on the base, so it comes from the variable template. The expected log texts
    // and object names are built from it.
    static constexpr std::string_view StaticTypeName() { return kManagerName<Base>; }
    std::string_view TypeName() const override { return StaticTypeName(); }

    int initiates = 0;

protected:
    void Initiate() override { ++initiates; }
};

template <class Manager>
class ManagerBaseTest : public SingletonTest {
protected:
    // Returns a std::string because the tests join the name to string literals with +, which a
    // string_view does not offer.
    static std::string Name() { return std::string(Manager::StaticTypeName()); }
};

using Bases = ::testing::Types<Counted<MonoSingleton>, Counted<SerializedSingleton>>;
// Every TYPED_TEST below runs once for each listed type, so a change to either base has to keep
// the same behaviour.
TYPED_TEST_SUITE(ManagerBaseTest, Bases);

TYPED_TEST(ManagerBaseTest, MissingManagerBecomesOneTemporaryInstance) {
    TypeParam& manager = TypeParam::Instance();

    // ElementsAre accepts exactly this one message, so a second warning would fail the test as
    // well.
    EXPECT_THAT(this->log.Messages(engine::LogLevel::Warning),
                ElementsAre("No instance of " + this->Name() + ", a temporary one is created."));
    EXPECT_THAT(this->log.Messages(engine::LogLevel::Error), IsEmpty());
    EXPECT_EQ(manager.GetGameObject()->GetName(), "Temp Instance of " + this->Name());
    EXPECT_TRUE(manager.IsActiveAndEnabled());
    // Once from its own creation handler, once from the read that created it.
    EXPECT_EQ(manager.initiates, 2);

    // With the log emptied here, the checks below see only the second read, which has to return
    // the same object silently.
    this->log.Clear();
    EXPECT_EQ(&TypeParam::Instance(), &manager);
    EXPECT_THAT(this->log.Entries(), IsEmpty());
    EXPECT_EQ(manager.initiates, 2);
}

TYPED_TEST(ManagerBaseTest, SceneManagerRegistersItselfWhenCreated) {
    // AddComponent runs the base creation handler, which fills the slot and calls Initiate(), so
    // the count is 1 before anyone reads Instance().
    auto* manager = engine::GameObject::Create("managers")->AddComponent<TypeParam>();
    EXPECT_EQ(manager->initiates, 1);
    EXPECT_EQ(&TypeParam::Instance(), manager);
    EXPECT_EQ(manager->initiates, 1) << "a registered manager needs no resolving";
    EXPECT_THAT(this->log.Entries(), IsEmpty());
}

TYPED_TEST(ManagerBaseTest, DestroyedManagerIsResolvedAgain) {
    auto* survivor = engine::GameObject::Create("first")->AddComponent<TypeParam>();
    auto* taker = engine::GameObject::Create("second")->AddComponent<TypeParam>();
    ASSERT_EQ(&TypeParam::Instance(), taker) << "a later manager takes over the slot";

    engine::Object::Destroy(taker->GetGameObject());
    // Destroy() takes effect at the end of the frame, so the step is needed before the slot's
    // manager is really gone.
    this->Step();
    EXPECT_EQ(&TypeParam::Instance(), survivor);
    // One call came from the survivor's own creation and one from the read that found it again.
    // Nothing is logged, because a manager found in the scene needs no temporary one.
    EXPECT_EQ(survivor->initiates, 2);
    EXPECT_THAT(this->log.Entries(), IsEmpty());

    // The id is copied while the survivor is alive. Comparing ids also stays reliable if the
    // replacement is allocated at the old address.
    const int survivorId = survivor->GetInstanceID();
    engine::Object::Destroy(survivor->GetGameObject());
    this->Step();
    TypeParam& replacement = TypeParam::Instance();
    EXPECT_NE(replacement.GetInstanceID(), survivorId);
    EXPECT_EQ(replacement.GetGameObject()->GetName(), "Temp Instance of " + this->Name());
    // The log was not cleared during this test, so a count of 1 shows that only the read with no
    // manager left gave the warning.
    EXPECT_EQ(this->log.Count(engine::LogLevel::Warning, "No instance of "), 1);
}

TYPED_TEST(ManagerBaseTest, InactiveManagerIsNotFound) {
    auto* holder = engine::GameObject::Create("sleeping");
    // The object is switched off before the component is added. On an active object the manager
    // would register itself at creation and the read would return it.
    holder->SetActive(false);
    holder->AddComponent<TypeParam>();

    TypeParam& manager = TypeParam::Instance();
    EXPECT_NE(manager.GetGameObject(), holder);
    EXPECT_EQ(manager.GetGameObject()->GetName(), "Temp Instance of " + this->Name());
    EXPECT_EQ(this->log.Count(engine::LogLevel::Warning, "No instance of "), 1);
}

// Replaces the base creation handler, as SystemManager and WeaponSceneManager do.
class OwnCreation : public MonoSingleton<OwnCreation> {
public:
    ENGINE_TYPE_NAME("Test.OwnCreation")

    int initiates = 0;
    // Shows that the creation handler did run, so a count of 0 cannot be explained by a creation
    // that never happened.
    bool created = false;

protected:
    // The base handler is not called, so creation neither fills the slot nor calls Initiate().
    void OnCreate() override { created = true; }
    void Initiate() override { ++initiates; }
};

// Replaces the base quit handler, as DataManager does.
class OwnQuit : public MonoSingleton<OwnQuit> {
public:
    ENGINE_TYPE_NAME("Test.OwnQuit")

    int initiates = 0;

protected:
    // Without the base handler's work, the slot stays filled through the quit.
    void OnApplicationQuit() override {}
    void Initiate() override { ++initiates; }
};

class ManagerHandlerTest : public SingletonTest {};

TEST_F(ManagerHandlerTest, OwnCreationHandlerRegistersOnlyOnFirstRead) {
    auto* manager = engine::GameObject::Create("system")->AddComponent<OwnCreation>();
    ASSERT_TRUE(manager->created);
    EXPECT_EQ(manager->initiates, 0);

    // This read finds the manager by searching the scene, stores it and calls Initiate(), which
    // takes the count from 0 to 1 without a warning.
    EXPECT_EQ(&OwnCreation::Instance(), manager);
    EXPECT_EQ(manager->initiates, 1);
    EXPECT_THAT(log.Entries(), IsEmpty());
}

TEST_F(ManagerHandlerTest, QuitClearsTheInstanceUnlessTheQuitHandlerIsReplaced) {
    auto* plain = engine::GameObject::Create("plain")->AddComponent<Counted<MonoSingleton>>();
    auto* keeper = engine::GameObject::Create("keeper")->AddComponent<OwnQuit>();
    ASSERT_EQ(&OwnQuit::Instance(), keeper);
    // Both managers were initiated once at creation. Resetting the counters leaves only the calls
    // caused by the reads in the quit listener.
    keeper->initiates = 0;
    plain->initiates = 0;

    // Quit listeners run after every quit handler and before the objects go.
    runtime.AddQuitListener([] {
        Counted<MonoSingleton>::Instance();
        OwnQuit::Instance();
    });
    runtime.Quit();

    EXPECT_EQ(plain->initiates, 1) << "a cleared slot is resolved again";
    EXPECT_EQ(keeper->initiates, 0) << "the replaced quit handler keeps the slot";
}

// A manager whose creation can be made to fail.
class Fragile : public MonoSingleton<Fragile> {
public:
    ENGINE_TYPE_NAME("Test.Fragile")

    enum class Fault { None, ThrowInConstructor, DestroySelfWhenCreated };
    // Static, because the constructor runs inside Instance(), before there is an object on which a
    // test could set the fault.
    static inline Fault fault = Fault::None;

    Fragile() {
        if (fault == Fault::ThrowInConstructor) {
            throw std::runtime_error("no audio device");
        }
    }

protected:
    // The base handler is not called here either, so even a healthy Fragile is registered by the
    // read and not by its own creation.
    void OnCreate() override {
        if (fault == Fault::DestroySelfWhenCreated) {
            engine::Object::DestroyImmediate(this);
        }
    }
};

TEST_F(ManagerHandlerTest, FailedTemporaryCreationLogsAndRaisesNullReference) {
    struct Case {
        const char* name;
        Fragile::Fault fault;
        const char* cause;  // logged before the creation error, empty when there is none
    };
    const Case cases[] = {
        {"constructor throws", Fragile::Fault::ThrowInConstructor, "no audio device"},
        {"destroyed while created", Fragile::Fault::DestroySelfWhenCreated, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        Fragile::fault = c.fault;
        // The constructor's runtime_error does not reach the caller. It is logged as the cause,
        // and both cases end in the same exception type.
        EXPECT_THROW(Fragile::Instance(), engine::NullReferenceError);
        Fragile::fault = Fragile::Fault::None;

        EXPECT_EQ(log.Count(engine::LogLevel::Warning,
                            "No instance of Test.Fragile, a temporary one is created."),
                  1);
        const auto errors = log.Messages(engine::LogLevel::Error);
        ASSERT_FALSE(errors.empty());
        EXPECT_EQ(errors.back(), "Problem during the creation of Test.Fragile");
        // A throwing constructor gives two errors, first its own text and then the creation error.
        // Self-destruction gives the creation error alone.
        EXPECT_EQ(errors.size(), *c.cause != 0 ? 2u : 1u);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.cause));

        // The failure is not remembered: the next read creates a working manager.
        Fragile& manager = Fragile::Instance();
        EXPECT_TRUE(manager.IsActiveAndEnabled());
        // Removes the manager at once. With a deferred Destroy() the next case could still find it
        // and would never attempt a creation.
        engine::Object::DestroyImmediate(manager.GetGameObject());
    }
}

}  // namespace
}  // namespace frameworktest
