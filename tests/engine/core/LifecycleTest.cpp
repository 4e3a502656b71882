// Order rules of the component lifecycle: creation, enable, start, per-frame passes, disable and
// destroy, and how errors in one callback stay in that callback.

#include <string>
#include <utility>

#include "RuntimeFixture.h"
#include "TestDataFolder.h"
#include "engine/core/Find.h"
#include "engine/core/Instantiate.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"

namespace enginetest {
namespace {

using ::testing::ElementsAre;

// Adds nothing to the runtime fixture, but gives these tests a suite name and a base for
// ApplicationPauseTest below.
class LifecycleTest : public RuntimeTest {};

TEST_F(LifecycleTest, CreationIsSynchronousAndStartWaitsForTheFrame) {
    auto* go = engine::GameObject::Create("a");
    Add(go, "a");
    // The journal holds "label:event" entries of all objects in order, while For returns the
    // events of one label without the prefix.
    EXPECT_THAT(journal, ElementsAre("a:create", "a:enable"));
    Step();
    EXPECT_THAT(For("a"), ElementsAre("create", "enable", "start", "update", "late"));
}

TEST_F(LifecycleTest, FixedUpdatesRunPerFixedStepBeforeUpdate) {
    auto* go = engine::GameObject::Create("a");
    Add(go, "a")->recordFixed = true;
    // The first frame fits one fixed step of 0.02. The second brings 0.05, which gives two steps
    // and carries 0.01 over. Start comes before even the first fixed call.
    runtime.Step(0.02);  // exactly one fixed step
    runtime.Step(0.05);  // two more, the remainder carried
    EXPECT_THAT(For("a"), ElementsAre("create", "enable", "start", "fixed", "update", "late",
                                      "fixed", "fixed", "update", "late"));
}

TEST_F(LifecycleTest, TemplateHierarchyIsBuiltWholeBeforeAnyCreation) {
    // The root's creation callback must already see the child's component.
    struct Seeker : engine::Component {
    public:
        ENGINE_TYPE_NAME("Test.Seeker")
    public:
        // Recorded during OnCreate, because looking for the child after the build would succeed
        // even if the callback had run too early.
        bool sawChild = false;
        Journal* journal = nullptr;

    protected:
        void OnCreate() override {
            sawChild = GetComponentInChildren<Recorder>() != nullptr;
            journal->push_back("seeker:create");
        }
        void OnStart() override { journal->push_back("seeker:start"); }
    };
    // The builder fills this in, so the test can ask the component what it saw when it woke.
    Seeker* seeker = nullptr;
    auto* tmpl = engine::Resources::Register("Thing", [&](engine::GameObject& root) {
        seeker = root.AddComponent<Seeker>();
        seeker->journal = &journal;
        auto* child = engine::GameObject::Create("child");
        child->GetTransform()->SetParent(root.GetTransform(), false);
        Add(child, "child");
        EXPECT_TRUE(journal.empty()) << "nothing wakes while the template is being built";
    });
    // Creation callbacks run before Instantiate returns, so sawChild can be read without a frame
    // in between.
    auto* copy = engine::Instantiate(*tmpl);
    EXPECT_EQ(copy->GetName(), "Thing(Clone)");
    EXPECT_TRUE(seeker->sawChild);
    // Every creation of the instantiation comes before any start.
    Step();
    // Both starts come before the first update. Seeker has no enable entry because it does not
    // override that callback.
    EXPECT_THAT(journal, ElementsAre("seeker:create", "child:create", "child:enable",
                                     "seeker:start", "child:start", "child:update", "child:late"));
}

TEST_F(LifecycleTest, DisabledComponentIsCreatedButNeverStartedOrUpdated) {
    auto* go = engine::GameObject::Create("a");
    // The object must be inactive before the component is added; otherwise creation would run
    // inside Add.
    go->SetActive(false);
    Recorder* r = Add(go, "a");
    EXPECT_TRUE(journal.empty()) << "an inactive object's components are not created yet";
    r->SetEnabled(false);
    // Activation creates the component, but its own flag is off, so neither enable nor start
    // follows.
    go->SetActive(true);
    Step(2);
    EXPECT_THAT(For("a"), ElementsAre("create"));
    // Enable runs at once, while start waits for the next frame as it does for a new component.
    // Creation is not repeated.
    r->SetEnabled(true);
    Step();
    EXPECT_THAT(For("a"), ElementsAre("create", "enable", "start", "update", "late"));
}

TEST_F(LifecycleTest, EnabledAndDisabledBeforeItsFirstFrameItNeverStarts) {
    Recorder* r = Add(engine::GameObject::Create("a"), "a");
    // The disable comes at once and pairs with the earlier enable, so no start is left waiting
    // when the frames run.
    r->SetEnabled(false);
    Step(2);
    EXPECT_THAT(For("a"), ElementsAre("create", "enable", "disable"));
}

TEST_F(LifecycleTest, ReactivationLeavesASelfDisabledComponentAsleep) {
    auto* go = engine::GameObject::Create("a");
    Recorder* r = Add(go, "a");
    Step();
    // A component's own flag and its object's active state are separate, and it is awake only when
    // both allow it. The single disable entry comes from here; switching the object off and on
    // adds none.
    r->SetEnabled(false);
    go->SetActive(false);
    go->SetActive(true);
    Step();
    EXPECT_THAT(For("a"), ElementsAre("create", "enable", "start", "update", "late", "disable"));
    EXPECT_FALSE(r->IsEnabled());
}

TEST_F(LifecycleTest, DeactivatingAParentSleepsTheWholeHierarchy) {
    auto* parent = engine::GameObject::Create("p");
    auto* child = engine::GameObject::Create("c");
    child->GetTransform()->SetParent(parent->GetTransform());
    Add(parent, "p");
    Add(child, "c");
    Step();
    journal.clear();
    parent->SetActive(false);
    // The child sleeps because of its parent, yet keeps its own active flag. That flag is what
    // wakes it again when the parent returns.
    EXPECT_FALSE(child->IsActiveInHierarchy());
    EXPECT_TRUE(child->IsActiveSelf());
    Step();
    EXPECT_THAT(journal, ElementsAre("p:disable", "c:disable"));
    journal.clear();
    parent->SetActive(true);
    Step();
    // No second start appears, since a component starts once in its life. Parents come before
    // children in each group.
    EXPECT_THAT(journal,
                ElementsAre("p:enable", "c:enable", "p:update", "c:update", "p:late", "c:late"));
}

TEST_F(LifecycleTest, AnActiveObjectMovedUnderAnInactiveParentGoesToSleep) {
    auto* parent = engine::GameObject::Create("p");
    parent->SetActive(false);
    auto* child = engine::GameObject::Create("c");
    Add(child, "c");
    Step();
    journal.clear();
    // Changing the parent puts the child to sleep during the call itself, with no frame needed.
    // The later step must not disable it a second time.
    child->GetTransform()->SetParent(parent->GetTransform());
    EXPECT_FALSE(child->IsActiveInHierarchy());
    EXPECT_TRUE(child->IsActiveSelf());
    EXPECT_THAT(journal, ElementsAre("c:disable"));
    Step();
    EXPECT_THAT(journal, ElementsAre("c:disable"));
}

TEST_F(LifecycleTest, ComponentsAddedDuringAPassWaitForTheNextFrame) {
    struct Spawner : engine::Component {
    public:
        ENGINE_TYPE_NAME("Test.Spawner")
    public:
        Journal* journal = nullptr;
        bool done = false;

    protected:
        void OnUpdate() override {
            if (!done) {
                // Set before the new component is added, so the spawner adds one component and no
                // more.
                done = true;
                GetGameObject()->AddComponent<Recorder>(journal, "late-comer")->recordFrames = true;
            }
        }
    };
    auto* go = engine::GameObject::Create("a");
    go->AddComponent<Spawner>()->journal = &journal;
    Step();
    // Creation and enable are synchronous even inside a pass, but start, update and late are held
    // back until the next frame.
    EXPECT_THAT(For("late-comer"), ElementsAre("create", "enable"));
    Step();
    EXPECT_THAT(For("late-comer"), ElementsAre("create", "enable", "start", "update", "late"));
}

TEST_F(LifecycleTest, AnExceptionInOneUpdateLeavesTheOthersRunning) {
    auto* a = Add(engine::GameObject::Create("a"), "a");
    auto* b = Add(engine::GameObject::Create("b"), "b");
    a->throwOnUpdate = true;
    // a was created first, so its exception is thrown before b has its turn in the same pass.
    // Three frames give three errors: a component that throws is not switched off.
    Step(3);
    EXPECT_EQ(a->updates, 3);
    EXPECT_EQ(b->updates, 3);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "std::runtime_error: boom in a"), 3);
}

TEST_F(LifecycleTest, AnExceptionInCreationIsLoggedAndEndsOnlyThatCallback) {
    struct Faulty : engine::Component {
    public:
        ENGINE_TYPE_NAME("Test.Faulty")
    protected:
        void OnCreate() override { throw engine::ArgumentError("bad setup"); }
    };
    auto* go = engine::GameObject::Create("a");
    // The exception ends inside the runtime, so the code that adds a component does not have to
    // expect errors from its creation callback.
    EXPECT_NO_THROW(go->AddComponent<Faulty>());
    // A second component on the same object shows that the failed creation did not harm the
    // object.
    Add(go, "a");
    Step();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "engine::ArgumentError: bad setup"));
    EXPECT_THAT(For("a"), ElementsAre("create", "enable", "start", "update", "late"));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
    struct Killer : engine::Component {
    public:
        ENGINE_TYPE_NAME("Test.Killer")
    public:
        // Stays null during the first frame, so that the killer starts without acting and the test
        // chooses the frame of the destruction.
        engine::GameObject* victim = nullptr;
        Journal* journal = nullptr;

    protected:
        void OnUpdate() override {
            if (victim != nullptr) {
                engine::Object::Destroy(victim);
                // Asked right after the request, so the entry tells whether Destroy took effect at
                // once or was put off.
                journal->push_back(victim->IsDestroyed() ? "gone at once" : "still there");
                victim = nullptr;
            }
        }
    };
    auto* victim = engine::GameObject::Create("victim");
    auto* child = engine::GameObject::Create("child");
    child->GetTransform()->SetParent(victim->GetTransform());
    Add(victim, "v");
    Add(child, "c");
    // The killer is created last, so the updates of both victims come before its own.
    auto* killer = engine::GameObject::Create("killer")->AddComponent<Killer>();
    Step();
    journal.clear();
    killer->victim = victim;
    killer->journal = &journal;
    engine::Ref<engine::GameObject> ref = victim;
    engine::Ref<engine::GameObject> childRef = child;
    Step();
    // The victims still run their late update in this frame, then go, children with the parent.
    EXPECT_THAT(journal, ElementsAre("v:update", "c:update", "still there", "v:late", "c:late",
                                     "v:disable", "c:disable", "v:destroy", "c:destroy"));
    EXPECT_FALSE(ref);
    // The child was never passed to Destroy; it goes because its parent does.
    EXPECT_FALSE(childRef);
    EXPECT_TRUE(ref.IsAssigned()) << "the plain reference test still sees an assignment";
}

TEST_F(LifecycleTest, ADestroyAskedForAfterTheUpdatePassTakesEffectAtTheEndOfThatFrame) {
    // Calls from the late pass or from another object's teardown come after the update pass,
    // yet still land in the destruction at the end of the frame they were made in.
    struct LateKiller : engine::Component {
    public:
        ENGINE_TYPE_NAME("Test.LateKiller")
        engine::GameObject* victim = nullptr;

    protected:
        void OnLateUpdate() override {
            if (victim != nullptr) {
                // Clears the field before the call, so the request is made once even if the killer
                // lives on.
                engine::Object::Destroy(std::exchange(victim, nullptr));
            }
        }
    };
    struct Case {
        const char* name;
        std::function<void(engine::GameObject* victim)> arm;  // run between two frames
    };
    const Case cases[] = {
        {"from a late update",
         [](engine::GameObject* victim) {
             // The killer is created between two frames, so it starts in the next one and makes
             // its request in that frame's late pass.
             engine::GameObject::Create("killer")->AddComponent<LateKiller>()->victim = victim;
         }},
        {"from another object's OnDestroy",
         [](engine::GameObject* victim) {
             auto* doomed = engine::GameObject::Create("doomed");
             // This runs while the destructions at the end of the frame are under way, so a
             // request made then must still be carried out in the same round.
             doomed->AddComponent<Hooked>()->onDestroy = [victim](Hooked&) {
                 engine::Object::Destroy(victim);
             };
             engine::Object::Destroy(doomed);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        auto* victim = engine::GameObject::Create("victim");
        Add(victim, "v");
        engine::Ref<engine::GameObject> ref = victim;
        Step();
        c.arm(victim);
        Step();
        EXPECT_FALSE(ref);
        // Two frames give two pairs of update and late. A request that slipped to the following
        // frame would add a third pair before the disable.
        EXPECT_THAT(For("v"), ElementsAre("create", "enable", "start", "update", "late", "update",
                                          "late", "disable", "destroy"));
    }
}

TEST_F(LifecycleTest, DestroyAfterADelayUsesScaledTime) {
    auto* go = engine::GameObject::Create("a");
    engine::Ref<engine::GameObject> ref = go;
    engine::Object::Destroy(go, 0.5f);
    runtime.GetClock().SetTimeScale(0.0f);
    // With a time scale of zero, scaled time stands still, so the delay does not run down however
    // many frames pass.
    Step(60);
    EXPECT_TRUE(ref);
    runtime.GetClock().SetTimeScale(1.0f);
    // The object must live through 29 steps at normal scale and be gone after 31. The margin of
    // two leaves open on which frame the half second is reached.
    Step(29);
    EXPECT_TRUE(ref);
    Step(2);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, ImmediateDestroyRunsCallbacksBeforeReturning) {
    auto* go = engine::GameObject::Create("a");
    Add(go, "a");
    engine::Object::DestroyImmediate(go);
    // No frame has run, so there is no start entry, but disable and destroy still come in that
    // order.
    EXPECT_THAT(For("a"), ElementsAre("create", "enable", "disable", "destroy"));
    EXPECT_TRUE(go->IsDestroyed());  // memory is kept until the end of the next step
    // This ends the time for which the object's memory is kept, so go must not be used after it.
    Step();
}

TEST_F(LifecycleTest, DestroyingOneComponentLeavesTheObject) {
    auto* go = engine::GameObject::Create("a");
    Recorder* r = Add(go, "a");
    engine::Object::Destroy(r);
    Step();
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    // Destroying a component must not reach its owner, even when it is the only one besides the
    // transform.
    EXPECT_FALSE(go->IsDestroyed());
    EXPECT_THAT(For("a"),
                ElementsAre("create", "enable", "start", "update", "late", "disable", "destroy"));
    // The transform belongs to the object and cannot go alone.
    engine::Object::DestroyImmediate(go->GetTransform());
    // The request is refused with a logged error rather than an exception, and the object keeps
    // its transform.
    EXPECT_NE(go->GetTransform(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Cannot destroy the Transform"));
}

TEST_F(LifecycleTest, PauseAndQuitReachEveryActiveComponent) {
    auto* a = engine::GameObject::Create("a");
    Add(a, "a");
    auto* b = engine::GameObject::Create("b");
    Add(b, "b");
    // b is disabled here, before the journal is cleared, so its lack of pause, quit and disable
    // entries below is due to its being asleep.
    b->SetActive(false);
    Step();
    journal.clear();
    runtime.SetApplicationPaused(true);
    runtime.SetApplicationPaused(true);  // no change, no call
    runtime.SetApplicationPaused(false);
    runtime.Quit();
    // b slept before the quit, yet it was created once, so it is still destroyed.
    EXPECT_THAT(journal, ElementsAre("a:pause", "a:resume", "a:quit", "a:disable", "a:destroy",
                                     "b:destroy"));
}

// Pauses and quits against a preference store of its own, to see what reaches the disk.
class ApplicationPauseTest : public LifecycleTest {
protected:
    // Sets up a folder of the test's own for the life of the fixture.
    TestDataFolder folder_{"pause"};

    // The value of an int preference as a fresh start would read it from disk.
    static int OnDisk(const std::string& key) {
        // Reload must come first: it drops the values held in memory, so a value that was never
        // saved can no longer be read.
        engine::PreferenceStore::Reload();
        return engine::PreferenceStore::GetInt(key);
    }
};

TEST_F(ApplicationPauseTest, APauseSavesThePreferencesSetInMemory) {
    engine::PreferenceStore::SetInt("best", 7);
    runtime.SetApplicationPaused(true);
    // Without the save on pause, the reload would lose the value and this would read 0.
    EXPECT_EQ(OnDisk("best"), 7);
}

TEST_F(ApplicationPauseTest, AfterQuitAPauseReachesNothingAndSavesNothing) {
    Add(engine::GameObject::Create("a"), "a");
    int heard = 0;
    runtime.AddPauseListener([&](bool) { ++heard; });
    Step();
    runtime.Quit();
    // Drops the callbacks of the quit itself, so an entry found below could only come from the
    // later pause.
    journal.clear();
    engine::PreferenceStore::SetInt("late", 3);
    runtime.SetApplicationPaused(true);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(heard, 0);
    // A key that is not on disk reads as 0, so this shows that the 3 stayed in memory.
    EXPECT_EQ(OnDisk("late"), 0);
}

TEST_F(LifecycleTest, StartFunctionsRunOnceInOrderBeforeTheFirstScene) {
    Journal order;
    runtime.AddStartFunction("first", [&] { order.push_back("first"); });
    runtime.AddStartFunction("second", [&] {
        order.push_back("second");
        // Thrown after the entry is written, so the order shows that the function ran and that its
        // failure did not stop the third one or the scene.
        throw std::runtime_error("start failed");
    });
    runtime.AddStartFunction("third", [&] { order.push_back("third"); });
    runtime.GetSceneManager().SetBuildList(
        {{"Zero", [&](engine::Scene&) { order.push_back("scene 0"); }}});
    runtime.Boot();
    // The second call must change nothing: a repeated start function or scene load would add
    // entries to the order.
    runtime.Boot();
    EXPECT_THAT(order, ElementsAre("first", "second", "third", "scene 0"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "start failed"));
}

}  // namespace
}  // namespace enginetest
