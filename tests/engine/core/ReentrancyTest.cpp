// Callbacks that re-enter the engine: destroying, loading, reparenting and switching objects from
// inside OnDisable, OnDestroy and the frame passes. Each case once freed memory in use, ran a
// callback twice (or never), or left an object half alive.

#include <functional>
#include <string>

#include "RuntimeFixture.h"
#include "engine/core/Find.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"

namespace enginetest {
namespace {

using ::testing::ElementsAre;

class ReentrancyTest : public RuntimeTest {
protected:
    // Frame entries are switched off so that the exact journal lists below don't depend on how
    // many frames a test steps. A test that wants them sets recordFrames again on the returned
    // component.
    Hooked* Hook(engine::GameObject* go, const std::string& label) {
        auto* h = go->AddComponent<Hooked>(&journal, label);
        h->recordFrames = false;
        return h;
    }
    engine::GameObject* Child(engine::GameObject* parent, const std::string& name) {
        auto* go = engine::GameObject::Create(name);
        go->GetTransform()->SetParent(parent->GetTransform(), false);
        return go;
    }
    // Compares whole entries, label and callback together, as in "b:destroy".
    long Count(const std::string& entry) const {
        return std::count(journal.begin(), journal.end(), entry);
    }
    engine::SceneManager& Scenes() { return runtime.GetSceneManager(); }
};

// Which teardown callback runs the re-entrant call.
enum class During { Disable, Destroy };

// The conditional yields one of the two members by reference, so the assignment replaces that hook
// in place and drops what it held before.
void SetDuring(Hooked* h, During during, std::function<void(Hooked&)> fn) {
    (during == During::Disable ? h->onDisable : h->onDestroy) = std::move(fn);
}

// --- scene changes from teardown callbacks and during quit ------------------------------------

TEST_F(ReentrancyTest, ASceneLoadFromAnUnloadingScenesTeardownWaitsForTheUnloadThenRuns) {
    for (During during : {During::Disable, During::Destroy}) {
        SCOPED_TRACE(during == During::Disable ? "from OnDisable" : "from OnDestroy");
        std::vector<std::string> loads;
        const int listener = Scenes().AddLoadedListener(
            [&](engine::Scene& s, engine::LoadSceneMode) { loads.push_back(s.GetName()); });
        // The list is set anew in each pass because its lambdas refer to that pass's variables.
        Scenes().SetBuildList({
            {"A",
             [&](engine::Scene&) {
                 SetDuring(Hook(engine::GameObject::Create("a"), "a"), during,
                           [&](Hooked&) { EXPECT_TRUE(Scenes().LoadScene("C")); });
             }},
            {"B", [&](engine::Scene&) { Add(engine::GameObject::Create("b"), "b"); }},
            {"C", [&](engine::Scene&) { Add(engine::GameObject::Create("c"), "c"); }},
        });
        Scenes().LoadScene("A");
        // Forgets A's own load, so the list holds only what the load of B sets off.
        loads.clear();
        // The load asked for from A's teardown runs once B's load is over, before this returns.
        Scenes().LoadScene("B");
        EXPECT_THAT(loads, ElementsAre("B", "C"));
        ASSERT_NE(Scenes().GetActiveScene(), nullptr);
        EXPECT_EQ(Scenes().GetActiveScene()->GetName(), "C");
        EXPECT_EQ(Scenes().GetSceneCount(), 1);
        EXPECT_EQ(engine::GameObject::Find("b"), nullptr);
        EXPECT_NE(engine::GameObject::Find("c"), nullptr);
        // Two more frames show that nothing left over from the unload destroys b a second time.
        Step(2);
        EXPECT_EQ(Count("b:destroy"), 1);
        // The listener writes to a vector that ends with this pass, so it has to be gone before
        // the next pass loads a scene.
        Scenes().RemoveListener(listener);
        journal.clear();
    }
}

TEST_F(ReentrancyTest, SceneLoadsAskedForWhileQuittingAreDroppedWithAWarning) {
    // Starts as true so that only a refused load can turn it false. That also proves the hook ran,
    // which the null asyncLoad could not show, as null is its starting value.
    bool syncLoaded = true;
    std::shared_ptr<engine::AsyncOperation> asyncLoad;
    Scenes().SetBuildList({{"A", [&](engine::Scene&) {
                                auto* h = Hook(engine::GameObject::Create("a"), "a");
                                h->onDestroy = [&](Hooked&) {
                                    syncLoaded = Scenes().LoadScene("A");
                                    asyncLoad = Scenes().LoadSceneAsync("A");
                                };
                            }}});
    Scenes().LoadScene("A");
    // Quit tears the scene down before it returns, so the results can be checked without another
    // step.
    runtime.Quit();
    EXPECT_FALSE(syncLoaded);
    EXPECT_EQ(asyncLoad, nullptr);
    EXPECT_EQ(Count("a:destroy"), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "the application is quitting"));
    EXPECT_EQ(engine::GameObject::Find("a"), nullptr);
}

// Uses no fixture because the runtime has to be destroyed inside the test body; a fixture's
// runtime would still be alive when the checks run. The log capture and the counter are declared
// outside the inner block, since both are written to while the runtime goes down.
TEST(ReentrancyShutdownTest, ASceneLoadFromADestroyAtShutdownIsDropped) {
    engine::LogCapture log;
    engine::Log::SetStderrEnabled(false);
    int destroyed = 0;
    {
        engine::Runtime runtime;
        runtime.GetSceneManager().SetBuildList(
            {{"A", [&](engine::Scene&) {
                  struct Loader : engine::Component {
                      ENGINE_TYPE_NAME("Test.Loader")
                      int* destroyed = nullptr;
                      void OnDestroy() override {
                          ++*destroyed;
                          engine::SceneManager::Get().LoadScene("A");
                      }
                  };
                  // The component gets a pointer to the counter, as a local struct cannot capture
                  // the test's variables.
                  engine::GameObject::Create("a")->AddComponent<Loader>()->destroyed = &destroyed;
              }}});
        runtime.GetSceneManager().LoadScene("A");
        runtime.Step(1.0 / 60);
    }
    // Does by hand what the fixture's TearDown does for the other tests.
    engine::Log::SetStderrEnabled(true);
    EXPECT_EQ(destroyed, 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "the application is quitting"));
}

// --- objects that join or leave a subtree being destroyed -------------------------------------

TEST_F(ReentrancyTest, AnObjectMovedUnderADyingParentDiesWithIt) {
    for (During during : {During::Disable, During::Destroy}) {
        SCOPED_TRACE(during == During::Disable ? "from OnDisable" : "from OnDestroy");
        // Both passes use the same labels, so entries from the first would spoil the exact list of
        // the second.
        journal.clear();
        auto* parent = engine::GameObject::Create("parent");
        auto* newcomer = engine::GameObject::Create("newcomer");
        Add(newcomer, "newcomer");
        // The raw pointer may point to freed memory after the steps below, so the reference is
        // what gets asked whether the object is gone.
        engine::Ref<engine::GameObject> newcomerRef(newcomer);
        SetDuring(Hook(parent, "parent"), during, [&](Hooked&) {
            newcomer->GetTransform()->SetParent(parent->GetTransform(), false);
        });
        Step();
        // Destroy takes effect at the end of a frame. The first step gave start, update and late;
        // the next one still gives update and late, then disable and destroy. The remaining two
        // steps must add nothing.
        engine::Object::Destroy(parent);
        Step(3);  // its component left the frame list with it: no update after the destroy
        EXPECT_TRUE(newcomerRef.IsMissing());
        EXPECT_THAT(For("newcomer"), ElementsAre("create", "enable", "start", "update", "late",
                                                 "update", "late", "disable", "destroy"));
        EXPECT_EQ(engine::GameObject::Find("newcomer"), nullptr);
        // Counts both the parent's hook and the newcomer's recorder, so neither may stay
        // registered.
        EXPECT_EQ(runtime.GetLiveComponentCount(), 0);
    }
}

// The destruction disables the child, whose hook moves it under the active holder, where it is
// enabled again. It is not started a second time, because start runs once in a component's life.
TEST_F(ReentrancyTest, AChildMovedOutDuringItsParentsDestructionLivesOn) {
    auto* holder = engine::GameObject::Create("holder");
    auto* parent = engine::GameObject::Create("parent");
    auto* child = Child(parent, "child");
    Hook(child, "child")->onDisable = [&](Hooked&) {
        // A pool taking its copy back as the scene around it goes.
        child->GetTransform()->SetParent(holder->GetTransform(), false);
    };
    Step();
    engine::Object::Destroy(parent);
    Step();
    ASSERT_FALSE(child->IsDestroyed());
    EXPECT_EQ(child->GetParent(), holder);
    EXPECT_EQ(engine::GameObject::Find("holder/child"), child);
    EXPECT_TRUE(child->IsActiveInHierarchy());
    EXPECT_THAT(For("child"), ElementsAre("create", "enable", "start", "disable", "enable"));
    // The holder and its new child still move and go like any other objects.
    engine::Ref<engine::GameObject> childRef(child);
    holder->GetTransform()->SetParent(nullptr);
    // The child's hook is still set and runs again here, asking for the parent it already has.
    // That must not save the child this time, since the holder itself is going.
    engine::Object::Destroy(holder);
    Step();
    EXPECT_TRUE(childRef.IsMissing());
    EXPECT_EQ(Count("child:destroy"), 1);
}

TEST_F(ReentrancyTest, ASubtreeSparedHalfwayThroughItsDestructionEndsConsistent) {
    // root > a > b > c: b's OnDisable gives a back to a holder while the destruction has put a and
    // b to sleep but not yet c; a, waking there, switches b off.
    auto* holder = engine::GameObject::Create("holder");
    auto* root = engine::GameObject::Create("root");
    auto* a = Child(root, "a");
    auto* b = Child(a, "b");
    auto* c = Child(b, "c");
    Hooked* aHook = Hook(a, "a");
    // Captured by value because b outlives the test body, and its hook must not refer to locals
    // that are gone when the runtime is torn down.
    Hook(b, "b")->onDisable = [a, holder](Hooked&) {
        a->GetTransform()->SetParent(holder->GetTransform(), false);
    };
    Hook(c, "c");
    Step();
    // Set only after the first step, so it fires when a wakes under the holder and not when a is
    // first enabled.
    aHook->onEnable = [b](Hooked&) { b->SetActive(false); };
    // The destruction disables a and then b, whose hook moves a away. Waking a switches b off
    // while c is still awake, so c has to be put to sleep through b. The single disable in c's
    // entries shows that it is neither skipped nor disabled twice.
    engine::Object::DestroyImmediate(root);
    ASSERT_FALSE(c->IsDestroyed());
    EXPECT_EQ(a->GetParent(), holder);
    EXPECT_TRUE(a->IsActiveInHierarchy());
    EXPECT_FALSE(b->IsActiveInHierarchy());
    EXPECT_FALSE(c->IsActiveInHierarchy()) << "under a switched-off parent";
    EXPECT_FALSE(c->GetComponent<Hooked>()->IsActiveAndEnabled());
    EXPECT_THAT(For("c"), ElementsAre("create", "enable", "start", "disable"));
    aHook->onEnable = nullptr;
}

TEST_F(ReentrancyTest, ChildrenKeptAliveByAHandleNeverReachTheirFreedParent) {
    Scenes().SetBuildList({{"A",
                            [&](engine::Scene&) {
                                auto* parent = engine::GameObject::Create("parent");
                                Add(parent, "parent");
                                Add(Child(parent, "child"), "child");
                            }},
                           {"B", [](engine::Scene&) {}}});
    Scenes().LoadScene("A");
    // Locking the reference gives a shared pointer that keeps the child's memory valid after the
    // engine lets go of it. Without it the calls below would themselves touch freed memory.
    std::shared_ptr<engine::GameObject> child =
        engine::Ref<engine::GameObject>(engine::GameObject::Find("child")).Lock();
    ASSERT_NE(child, nullptr);
    Scenes().LoadScene("B");
    Step();  // the parent is freed here; the child's memory is held
    ASSERT_TRUE(child->IsDestroyed());
    // Climbing to the parent would read memory that is already freed, so these calls have to raise
    // before they follow any link.
    EXPECT_THROW(child->GetParent(), engine::MissingReferenceError);
    EXPECT_THROW(child->GetComponentInParent<Recorder>(), engine::MissingReferenceError);
    EXPECT_THROW(child->GetTransform(), engine::MissingReferenceError);
}

// --- callbacks at most once ---------------------------------------------------------------------

TEST_F(ReentrancyTest, DestroyingItselfFromItsOwnTeardownRunsEachCallbackOnce) {
    struct Case {
        const char* name;
        During during;
        std::function<void(Hooked&)> destroyFromOutside;
    };
    const Case cases[] = {
        {"component from OnDisable", During::Disable,
         [](Hooked& h) { engine::Object::DestroyImmediate(&h); }},
        {"component from OnDestroy", During::Destroy,
         [](Hooked& h) { engine::Object::DestroyImmediate(&h); }},
        {"object from OnDisable", During::Disable,
         [](Hooked& h) { engine::Object::DestroyImmediate(h.GetGameObject()); }},
        {"object from OnDestroy", During::Destroy,
         [](Hooked& h) { engine::Object::DestroyImmediate(h.GetGameObject()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        auto* go = engine::GameObject::Create("self");
        Hooked* h = Hook(go, "self");
        // The hook destroys the component in all four cases, even where the outer call destroys
        // the object.
        SetDuring(h, c.during, [](Hooked& self) { engine::Object::DestroyImmediate(&self); });
        c.destroyFromOutside(*h);
        EXPECT_THAT(For("self"), ElementsAre("create", "enable", "disable", "destroy"));
        // In the component cases the object is still alive here and goes now. In the object cases
        // this is a repeated destruction, which must pass without another callback.
        engine::Object::DestroyImmediate(go);
        // Asked before the next step, because stepping may free the destroyed object.
        EXPECT_TRUE(go->IsDestroyed());
        Step();
        EXPECT_EQ(Count("self:destroy"), 1);
    }
}

TEST_F(ReentrancyTest, DestroyingAnEarlierSiblingFromOnDestroyRunsEverySiblingsOnDestroyOnce) {
    auto* go = engine::GameObject::Create("go");
    Hooked* first = Hook(go, "first");
    // Destroys an earlier sibling while the object's components are being torn down. If it were
    // erased from the list at once, third would slide from index 2 to 1, and a walk by index would
    // step past it.
    Hook(go, "second")->onDestroy = [&](Hooked&) { engine::Object::DestroyImmediate(first); };
    Hook(go, "third");
    engine::Object::DestroyImmediate(go);
    for (const char* label : {"first", "second", "third"}) {
        SCOPED_TRACE(label);
        EXPECT_THAT(For(label), ElementsAre("create", "enable", "disable", "destroy"));
    }
}

// The object is already going, so the new component is never created in the lifecycle sense and
// must not get a destroy call either. The caller still gets a valid pointer, to a component that
// is destroyed along with the object.
TEST_F(ReentrancyTest, AComponentAddedDuringItsObjectsOnDestroyGetsNoCallbacksAndGoesWithIt) {
    auto* go = engine::GameObject::Create("go");
    Recorder* late = nullptr;
    Hook(go, "go")->onDestroy = [&](Hooked& h) { late = Add(h.GetGameObject(), "late"); };
    engine::Object::DestroyImmediate(go);
    ASSERT_NE(late, nullptr);
    EXPECT_TRUE(late->IsDestroyed());
    EXPECT_TRUE(For("late").empty());
    Step();
    // The late component has to leave the runtime's count too, although it had no callbacks.
    EXPECT_EQ(runtime.GetLiveComponentCount(), 0);
}

// --- activation -------------------------------------------------------------------------------

TEST_F(ReentrancyTest, AnObjectLeftInactiveByOneBuildWakesWhenALaterBuildActivatesIt) {
    auto* tmpl = engine::Resources::Register("Thing", [&](engine::GameObject& root) {
        auto* sleeper = Child(&root, "sleeper");
        Add(sleeper, "sleeper");
        sleeper->SetActive(false);
    });
    auto* copy = engine::Instantiate(*tmpl);
    auto* sleeper = copy->GetTransform()->Find("sleeper")->GetGameObject();
    // An object that has never been active has not had its create call either, so there are no
    // entries at all.
    EXPECT_TRUE(For("sleeper").empty());
    auto* waker = engine::Resources::Register("Waker", [&](engine::GameObject&) {
        sleeper->SetActive(true);
        EXPECT_TRUE(For("sleeper").empty()) << "it wakes with the build, not inside it";
    });
    engine::Instantiate(*waker);
    Step();
    // Create and enable come first although the waking was asked for by another object's build,
    // and one step is enough for the rest.
    EXPECT_THAT(For("sleeper"), ElementsAre("create", "enable", "start", "update", "late"));
}

TEST_F(ReentrancyTest, SwitchedBackOnFromOnDisableItEndsActiveWithEveryComponentLive) {
    auto* go = engine::GameObject::Create("go");
    // By value: the hook runs again when the fixture's runtime tears everything down.
    Hook(go, "a")->onDisable = [once = true](Hooked& h) mutable {
        // The exchange returns true once and leaves false behind. Later disables, such as the one
        // at teardown, then pass without switching the object on again.
        if (std::exchange(once, false)) {
            h.GetGameObject()->SetActive(true);
        }
    };
    Hook(go, "b");
    Hook(go, "c");
    Step();
    journal.clear();
    // Component a is disabled first and its hook switches the object back on before b and c are
    // reached. The outer switch-off must then stop, or it would disable b and c on an active
    // object; hence the journal shows a alone.
    go->SetActive(false);
    EXPECT_TRUE(go->IsActiveInHierarchy());
    EXPECT_THAT(journal, ElementsAre("a:disable", "a:enable"));
    for (auto* c : go->GetComponents<Hooked>()) {
        EXPECT_TRUE(c->IsActiveAndEnabled());
        // Turned on only now, so that the next step proves every component is still in the update
        // and late passes. Component a keeps its first place although it was disabled and enabled
        // again.
        c->recordFrames = true;
    }
    journal.clear();
    Step();
    EXPECT_THAT(journal,
                ElementsAre("a:update", "b:update", "c:update", "a:late", "b:late", "c:late"));
}

// --- the frame passes ---------------------------------------------------------------------------

TEST_F(ReentrancyTest, APassRunsWhatWasLiveWhenItBeganInWakeOrder) {
    // Each case gives the middle component's changes and the updates expected from them. An entry
    // such as "2:last" means that the last component was updated in frame 2.
    struct Case {
        const char* name;
        // What the first component does to the middle one in its update, by frame (1-based).
        std::function<void(int frame, Recorder& middle)> act;
        Journal expected;  // the updates of the middle and last components over three frames
        // What the test does to the middle one just before a frame, by frame.
        std::function<void(int frame, Recorder& middle)> before = [](int, Recorder&) {};
    };
    const Case cases[] = {
        {"disabled and re-enabled within the pass keeps its update and place",
         [](int frame, Recorder& middle) {
             if (frame == 2) {
                 middle.SetEnabled(false);
                 middle.SetEnabled(true);
             }
         },
         {"1:middle", "1:last", "2:middle", "2:last", "3:middle", "3:last"}},
        {"disabled in an earlier frame and re-enabled during the pass waits for the next frame",
         [](int frame, Recorder& middle) {
             // The middle one is switched off before its turn, so "1:middle" is absent. Frame 1
             // ends while it is off, which costs it its place: switched on during frame 2, it
             // joins behind the last one and runs after it in frame 3.
             if (frame == 1) {
                 middle.SetEnabled(false);
             } else if (frame == 2) {
                 middle.SetEnabled(true);
             }
         },
         {"1:last", "2:last", "3:last", "3:middle"}},
        {"disabled between frames and re-enabled during the pass waits for the next frame",
         [](int frame, Recorder& middle) {
             if (frame == 2) {
                 middle.SetEnabled(true);
             }
         },
         {"1:middle", "1:last", "2:last", "3:middle", "3:last"},
         [](int frame, Recorder& middle) {
             // Switched off after frame 1 and on again within frame 2, it misses the pass of frame
             // 2, as it was off when that began. No frame ended while it was off, so in frame 3 it
             // still runs before the last one.
             if (frame == 2) {
                 middle.SetEnabled(false);
             }
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Journal order;
        int frame = 0;
        auto* go = engine::GameObject::Create("go");
        Recorder* middle = nullptr;
        auto* first = Hook(go, "first");
        // Captures middle by reference because it is set only in the loop below. The hook also
        // runs in the starting step, when frame is 0, a number no case acts on.
        first->onUpdate = [&](Hooked&) { c.act(frame, *middle); };
        for (const char* label : {"middle", "last"}) {
            Hooked* h = Hook(go, label);
            // The label is captured by value, as it changes with each turn of the loop, while
            // order and frame have to be the shared variables.
            h->onUpdate = [&order, &frame, label](Hooked&) {
                order.push_back(std::to_string(frame) + ":" + label);
            };
            if (middle == nullptr) {
                middle = h;
            }
        }
        runtime.Step(kFrame);  // starts; updates from the next frame on
        // Drops updates from the starting step, which would carry frame number 0.
        order.clear();
        // Counts with the outer variable, since the hooks read the frame number from it.
        for (frame = 1; frame <= 3; ++frame) {
            c.before(frame, *middle);
            runtime.Step(kFrame);
        }
        EXPECT_EQ(order, c.expected);
        // The hooks refer to this case's locals, so the object must go before they do; the next
        // case steps the same runtime.
        engine::Object::DestroyImmediate(go);
    }
}

// --- calls on destroyed objects
// -------------------------------------------------------------------

TEST_F(ReentrancyTest, EveryCallOnADestroyedObjectRaisesButThePlainTests) {
    auto* go = engine::GameObject::Create("gone");
    Add(go, "gone");
    engine::Ref<engine::GameObject> ref(go);
    // Keeps the memory of the destroyed object valid, so each call below reaches a real object and
    // tests the raised error.
    std::shared_ptr<engine::GameObject> held = ref.Lock();
    engine::Object::DestroyImmediate(go);

    const std::pair<const char*, std::function<void()>> calls[] = {
        {"GetName", [&] { go->GetName(); }},
        {"GetTag", [&] { go->GetTag(); }},
        {"SetTag", [&] { go->SetTag("Player"); }},
        {"CompareTag", [&] { go->CompareTag("Untagged"); }},
        {"GetLayer", [&] { go->GetLayer(); }},
        {"SetLayer", [&] { go->SetLayer(3); }},
        {"IsActiveSelf", [&] { go->IsActiveSelf(); }},
        {"IsActiveInHierarchy", [&] { go->IsActiveInHierarchy(); }},
        {"SetActive", [&] { go->SetActive(false); }},
        {"GetParent", [&] { go->GetParent(); }},
        {"GetChildren", [&] { go->GetChildren(); }},
        {"GetScene", [&] { go->GetScene(); }},
        {"GetTransform", [&] { go->GetTransform(); }},
        {"GetComponent", [&] { go->GetComponent<Recorder>(); }},
        {"GetComponents", [&] { go->GetComponents<Recorder>(); }},
        {"GetComponentInChildren", [&] { go->GetComponentInChildren<Recorder>(true); }},
        {"GetComponentInParent", [&] { go->GetComponentInParent<Recorder>(true); }},
        {"GetAllComponents", [&] { go->GetAllComponents(); }},
        {"AddComponent", [&] { Add(go, "late"); }},
    };
    for (const auto& [name, call] : calls) {
        EXPECT_THROW(call(), engine::MissingReferenceError) << name;
    }
    // These four questions are how code finds out that an object is gone, so they answer and do
    // not raise. The reference stays assigned while it is missing, which tells a lost target from
    // one that was never set.
    EXPECT_TRUE(go->IsDestroyed());
    EXPECT_TRUE(ref.IsMissing());
    EXPECT_TRUE(ref.IsAssigned());
    EXPECT_FALSE(engine::IsAlive(go));
}

}  // namespace
}  // namespace enginetest
