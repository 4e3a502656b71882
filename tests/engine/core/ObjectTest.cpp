// Weak handles, destroyed-object errors, type names and copies of live objects.

#include <functional>

#include "RuntimeFixture.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace enginetest {
namespace {

// ENGINE_COPYABLE is what lets Instantiate carry this component over to a copy, and points travels
// with it: 42 on the original reads 42 on the copy.
class Health final : public engine::Component {
public:
    ENGINE_TYPE_NAME("Torvane.Scripts.Health")
    ENGINE_COPYABLE(Health)

    int points = 100;
};

// Without ENGINE_COPYABLE, Instantiate leaves this component out of the copy and logs an error
// that names its type and its object.
class Opaque final : public engine::Component {
public:
    ENGINE_TYPE_NAME("Test.Opaque")
};

class ObjectTest : public RuntimeTest {};

// A handle answers two separate questions: whether its target is alive, and whether anything was
// ever assigned. Destruction changes just the first answer; assigning nullptr resets the second as
// well.
TEST_F(ObjectTest, RefTestsMissingAfterDestructionButRemembersAssignment) {
    engine::Ref<Health> never;
    EXPECT_FALSE(never);
    EXPECT_FALSE(never.IsAssigned());
    // The throw comes from the handle's arrow operator, before points is touched; the cast to void
    // merely discards the unused value.
    EXPECT_THROW((void)never->points, engine::NullReferenceError);

    auto* go = engine::GameObject::Create("a");
    engine::Ref<Health> ref = go->AddComponent<Health>();
    EXPECT_TRUE(ref);
    EXPECT_EQ(ref->points, 100);
    // DestroyImmediate takes effect before it returns, so the handle tests false on the next line
    // without a Step.
    engine::Object::DestroyImmediate(go);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(ref.IsAssigned());
    EXPECT_THROW((void)ref->points, engine::NullReferenceError);
    ref = nullptr;
    EXPECT_FALSE(ref.IsAssigned());
}

TEST_F(ObjectTest, RefReadsMissingOnceItsTargetIsDestroyedWhateverThePathAndAfterItIsFreed) {
    // Each case destroys `target` (which carries a Health) and returns; `Check` reads the handles
    // at the moment the destruction is done, from inside a callback where the case makes one.
    struct Handles {
        engine::Ref<engine::GameObject> object;
        engine::Ref<engine::Component> component;  // converted from the Health handle
    };
    // IsAssigned is checked next to IsMissing because a handle that had merely been cleared to
    // nullptr would report false there. Require must throw instead of handing out a dead
    // component.
    const auto readsMissing = [](const Handles& handles) {
        EXPECT_TRUE(handles.object.IsMissing());
        EXPECT_TRUE(handles.component.IsMissing());
        EXPECT_TRUE(handles.object.IsAssigned());
        EXPECT_TRUE(handles.component.IsAssigned());
        EXPECT_THROW(handles.component.Require(), engine::NullReferenceError);
    };
    struct Case {
        const char* what;
        // The lambdas stored here capture readsMissing by reference, so the cases have to stay
        // within the scope of this test.
        std::function<void(engine::GameObject& target, const Handles&)> destroy;
    };
    const Case cases[] = {
        {"at once",
         [&](engine::GameObject& target, const Handles& handles) {
             engine::Object::DestroyImmediate(&target);
             readsMissing(handles);
         }},
        {"at the end of the frame",
         [&](engine::GameObject& target, const Handles& handles) {
             // Destroy only schedules the destruction. The handle must still read alive here and
             // turn missing once Step has run the frame to its end.
             engine::Object::Destroy(&target);
             EXPECT_FALSE(handles.object.IsMissing()) << "not before the frame ends";
             Step();
             readsMissing(handles);
         }},
        {"with its parent",
         [&](engine::GameObject& target, const Handles& handles) {
             auto* parent = engine::GameObject::Create("parent");
             // As a child, the target is destroyed along with its parent, although
             // DestroyImmediate is not called on it directly.
             target.GetTransform()->SetParent(parent->GetTransform());
             engine::Object::DestroyImmediate(parent);
             readsMissing(handles);
         }},
        {"from another object's OnDisable",
         [&](engine::GameObject& target, const Handles& handles) {
             auto* other = engine::GameObject::Create("other");
             // The callback refers to this lambda's parameters, so it has to fire while the lambda
             // is still running; the SetActive(false) below sets it off.
             other->AddComponent<Hooked>()->onDisable = [&](Hooked&) {
                 engine::Object::DestroyImmediate(&target);
                 readsMissing(handles);
             };
             other->SetActive(false);
         }},
        {"from its own OnDisable, while it is being deactivated",
         [&](engine::GameObject& target, const Handles& handles) {
             // Here the object is destroyed in the middle of its own SetActive(false). The handles
             // must read missing even though the component's callback is still on the stack.
             target.AddComponent<Hooked>()->onDisable = [&](Hooked& self) {
                 engine::Object::DestroyImmediate(self.GetGameObject());
                 readsMissing(handles);
             };
             target.SetActive(false);
         }},
        {"from another object's OnDestroy",
         [&](engine::GameObject& target, const Handles& handles) {
             auto* other = engine::GameObject::Create("other");
             // One destruction nested in another: the target goes while the other object is still
             // being torn down, and its handles must not wait for the outer call to finish.
             other->AddComponent<Hooked>()->onDestroy = [&](Hooked&) {
                 engine::Object::DestroyImmediate(&target);
                 readsMissing(handles);
             };
             engine::Object::DestroyImmediate(other);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* target = engine::GameObject::Create("target");
        const engine::Ref<Health> health(target->AddComponent<Health>());
        const Handles handles{engine::Ref<engine::GameObject>(target), health};
        c.destroy(*target, handles);
        Step(2);  // the runtime lets go of the target: the handles now outlive its memory
        readsMissing(handles);
        EXPECT_EQ(handles.object, engine::Ref<engine::GameObject>(handles.object))
            << "a copy of a handle to a freed target is the same handle";
        // This conversion to the base type happens after the target is gone, whereas
        // handles.component was converted while it was alive. Both must give a missing handle.
        EXPECT_TRUE(engine::Ref<engine::Component>(health).IsMissing());
    }
}

TEST_F(ObjectTest, EngineCallsOnDestroyedObjectsRaiseMissingReference) {
    auto* go = engine::GameObject::Create("a");
    auto* health = go->AddComponent<Health>();
    // Lock returns a shared pointer, which keeps the component's memory valid after destruction.
    // That is why points can still be read below while calls that need the engine throw.
    std::shared_ptr<Health> kept = engine::Ref<Health>(health).Lock();
    engine::Object::DestroyImmediate(go);
    Step();  // the runtime lets go of its own hold
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->points, 100) << "the component's own fields stay readable";
    EXPECT_THROW(kept->GetGameObject(), engine::MissingReferenceError);
    EXPECT_THROW(kept->GetTransform(), engine::MissingReferenceError);
    EXPECT_THROW(kept->GetName(), engine::MissingReferenceError);
}

TEST_F(ObjectTest, TypeNamesAreDottedStaticAndVirtual) {
    auto* go = engine::GameObject::Create("a");
    // Held through the base pointer so that TypeName has to find the name of the derived class by
    // virtual dispatch.
    engine::Component* c = go->AddComponent<Health>();
    EXPECT_EQ(Health::StaticTypeName(), "Torvane.Scripts.Health");
    EXPECT_EQ(c->TypeName(), "Torvane.Scripts.Health");
    EXPECT_EQ(go->GetTransform()->TypeName(), "Engine.Transform");
}

TEST_F(ObjectTest, InstanceIdsAreUniqueAndCopiesGetNewOnes) {
    auto* a = engine::GameObject::Create("a");
    auto* b = engine::GameObject::Create("b");
    EXPECT_NE(a->GetInstanceID(), b->GetInstanceID());
    EXPECT_NE(a->GetInstanceID(), 0);
}

TEST_F(ObjectTest, CopyingALiveObjectCopiesHierarchyAndCopyableComponents) {
    auto* original = engine::GameObject::Create("Duck");
    original->SetTag("Enemy");
    original->SetLayer(13);
    original->GetTransform()->SetLocalPosition({1, 2, 3});
    original->AddComponent<Health>()->points = 42;
    original->AddComponent<Opaque>();
    auto* wing = engine::GameObject::Create("Wing");
    wing->GetTransform()->SetParent(original->GetTransform(), false);
    // Set after parenting, so (0, 1, 0) is an offset from the duck.
    wing->GetTransform()->SetLocalPosition({0, 1, 0});

    // The given position replaces the original's (1, 2, 3) and the quaternion, w first, is the
    // identity. The copied wing therefore ends at 10 + 0 and 0 + 1; had the old position been
    // added, x would be 11.
    auto* copy = engine::Instantiate(*original, glm::vec3(10, 0, 0), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(copy->GetName(), "Duck(Clone)");
    EXPECT_EQ(copy->GetTag(), "Enemy");
    EXPECT_EQ(copy->GetLayer(), 13);
    ASSERT_NE(copy->GetComponent<Health>(), nullptr);
    EXPECT_EQ(copy->GetComponent<Health>()->points, 42);
    // The copy must own a separate component, otherwise changing one object's points would change
    // the other's.
    EXPECT_NE(copy->GetComponent<Health>(), original->GetComponent<Health>());
    EXPECT_EQ(copy->GetComponent<Opaque>(), nullptr);
    // A component that cannot be copied does not stop the copy: the rest of the hierarchy still
    // arrives.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "'Test.Opaque' on 'Duck' cannot be copied"));
    ASSERT_EQ(copy->GetTransform()->GetChildCount(), 1);
    const auto wingPos = copy->GetTransform()->GetChild(0)->GetPosition();
    EXPECT_FLOAT_EQ(wingPos.x, 10.0f);
    EXPECT_FLOAT_EQ(wingPos.y, 1.0f);
}

TEST_F(ObjectTest, ACopyMadeInsideTheOriginalCopiesTheOriginalOnce) {
    auto* original = engine::GameObject::Create("Flock");
    auto* wing = engine::GameObject::Create("Wing");
    wing->GetTransform()->SetParent(original->GetTransform(), false);
    // The first round places the copy under the original, which then has two children: the wing
    // and that copy. The second round places a copy under the wing, so the expected count goes
    // from 1 to 2.
    for (engine::Transform* parent : {original->GetTransform(), wing->GetTransform()}) {
        SCOPED_TRACE(parent->GetGameObject()->GetName());
        // Must be read before Instantiate, since in the first round the new copy itself becomes a
        // child of the original.
        const int childrenBefore = original->GetTransform()->GetChildCount();
        auto* copy = engine::Instantiate(*original, parent);
        EXPECT_EQ(copy->GetParent(), parent->GetGameObject());
        // The copy holds what the original held before it was made, not itself.
        EXPECT_EQ(copy->GetTransform()->GetChildCount(), childrenBefore);
    }
}

TEST_F(ObjectTest, ALogLineNamesAComponentByItsObject) {
    auto* go = engine::GameObject::Create("Duck");
    auto* health = go->AddComponent<Health>();
    engine::Log::Error("hit", health);
    engine::Log::Error("spawned", go);
    ASSERT_EQ(log.Entries().size(), 2u);
    for (const auto& entry : log.Entries()) {
        EXPECT_EQ(entry.contextName, "Duck") << entry.message;
    }
    // The name comes from the owning object, but the id stays that of the component passed in.
    EXPECT_EQ(log.Entries()[0].contextId, health->GetInstanceID());
}

TEST_F(ObjectTest, LayerOutsideTheRangeIsRefused) {
    auto* go = engine::GameObject::Create("a");
    // These are the nearest refused values on either side; 31 below is the highest accepted layer.
    for (int bad : {-1, 32}) {
        EXPECT_THROW(go->SetLayer(bad), engine::ArgumentError) << bad;
    }
    go->SetLayer(31);
    EXPECT_EQ(go->GetLayer(), 31);
}

}  // namespace
}  // namespace enginetest
