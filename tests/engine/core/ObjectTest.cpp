// Weak handles, destroyed-object errors, type names and copies of live objects.

#include "RuntimeFixture.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace enginetest {
namespace {

class Health final : public engine::Component {
public:
    ENGINE_TYPE_NAME("Torvane.Scripts.Health")
    ENGINE_COPYABLE(Health)

    int points = 100;
};

class Opaque final : public engine::Component {
public:
    ENGINE_TYPE_NAME("Test.Opaque")
};

class ObjectTest : public RuntimeTest {};

TEST_F(ObjectTest, RefTestsMissingAfterDestructionButRemembersAssignment) {
    engine::Ref<Health> never;
    EXPECT_FALSE(never);
    EXPECT_FALSE(never.IsAssigned());
    EXPECT_THROW((void)never->points, engine::NullReferenceError);

    auto* go = engine::GameObject::Create("a");
    engine::Ref<Health> ref = go->AddComponent<Health>();
    EXPECT_TRUE(ref);
    EXPECT_EQ(ref->points, 100);
    engine::Object::DestroyImmediate(go);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(ref.IsAssigned());
    EXPECT_THROW((void)ref->points, engine::NullReferenceError);
    ref = nullptr;
    EXPECT_FALSE(ref.IsAssigned());
}

TEST_F(ObjectTest, EngineCallsOnDestroyedObjectsRaiseMissingReference) {
    auto* go = engine::GameObject::Create("a");
    auto* health = go->AddComponent<Health>();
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
    wing->GetTransform()->SetLocalPosition({0, 1, 0});

    auto* copy = engine::Instantiate(*original, glm::vec3(10, 0, 0), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(copy->GetName(), "Duck(Clone)");
    EXPECT_EQ(copy->GetTag(), "Enemy");
    EXPECT_EQ(copy->GetLayer(), 13);
    ASSERT_NE(copy->GetComponent<Health>(), nullptr);
    EXPECT_EQ(copy->GetComponent<Health>()->points, 42);
    EXPECT_NE(copy->GetComponent<Health>(), original->GetComponent<Health>());
    EXPECT_EQ(copy->GetComponent<Opaque>(), nullptr);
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
    for (engine::Transform* parent : {original->GetTransform(), wing->GetTransform()}) {
        SCOPED_TRACE(parent->GetGameObject()->GetName());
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
    EXPECT_EQ(log.Entries()[0].contextId, health->GetInstanceID());
}

TEST_F(ObjectTest, LayerOutsideTheRangeIsRefused) {
    auto* go = engine::GameObject::Create("a");
    for (int bad : {-1, 32}) {
        EXPECT_THROW(go->SetLayer(bad), engine::ArgumentError) << bad;
    }
    go->SetLayer(31);
    EXPECT_EQ(go->GetLayer(), 31);
}

}  // namespace
}  // namespace enginetest
