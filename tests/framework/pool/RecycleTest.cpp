// PrefabManager: giving copies back - at once, after a delay (each object with its own pending
// delayed recycle), all at once - and copies destroyed with their scene dropping out of the pool.

#include <cmath>
#include <limits>
#include <stdexcept>

#include "PoolFixture.h"
#include "engine/core/Errors.h"
#include "engine/core/SceneManager.h"

namespace pooltest {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAreArray;

// Follows copies from Spawn back to their pool and checks where they end up, at once or after
// stepped frames. Objects the pool doesn't know are destroyed with a warning that starts with the
// text below. A delayed recycle belongs to one object and is carried out by the frames that
// follow, so the tests step up to and past its due time. Tests that expect a given copy to be
// reused size the pool so that no other is free.
constexpr const char* kUnpooled = "Destroying unpooled object with name: ";

TEST_F(PoolTest, RecycleReturnsAPooledCopyAndDestroysAStranger) {
    engine::GameObject* hand = engine::GameObject::Create("Hand");
    PrefabManager& pool = MakeManager({{PrefabType::Duck, "Duck", 1, false}});
    engine::GameObject* copy = pool.Spawn(PrefabType::Duck, hand->GetTransform(), {1, 2, 3});

    pool.Recycle(copy);
    EXPECT_TRUE(IsBack(pool, PrefabType::Duck, *copy));
    EXPECT_EQ(copy->GetTransform()->GetLocalPosition(), glm::vec3(1, 2, 3))
        << "the local values it had under its last parent stay";
    // A free copy still belongs to the pool, so it must not be taken for a stranger and destroyed.
    pool.Recycle(copy);
    EXPECT_TRUE(IsBack(pool, PrefabType::Duck, *copy)) << "recycling a free copy is harmless";
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, kUnpooled), 0);

    // Held through a Ref, which turns false once the object is destroyed; a plain pointer could
    // not be asked.
    const engine::Ref<engine::GameObject> stranger(engine::GameObject::Create("Goose"));
    pool.Recycle(stranger.Get());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, kUnpooled), 1);
    EXPECT_THAT(log.Messages(engine::LogLevel::Warning),
                Contains("Destroying unpooled object with name: Goose"));
    // The destruction is checked after a frame has run, not straight after the call.
    Step();
    EXPECT_FALSE(stranger);
    EXPECT_EQ(pool.CountPooled(PrefabType::Duck), 1);
}

TEST_F(PoolTest, BadRecycleArgumentsAreRefused) {
    PrefabManager& pool = MakeManager({{PrefabType::Duck, "Duck", 1, false}});
    engine::GameObject* copy = pool.Spawn(PrefabType::Duck);
    EXPECT_THROW(pool.Recycle(nullptr), engine::ArgumentError);
    // A null object is refused when the delayed call is made, not when the delay would have run
    // out.
    EXPECT_THROW(pool.Recycle(nullptr, 1.0f), engine::ArgumentError);
    EXPECT_THROW(pool.Recycle(copy, std::numeric_limits<float>::quiet_NaN()),
                 engine::ArgumentError);
    EXPECT_THROW(pool.RecycleAll(PrefabType::Cube), std::out_of_range) << "Cube has no pool";
    // None of the refused calls may have touched the copy that is out.
    EXPECT_TRUE(copy->IsActiveInHierarchy());
}

TEST_F(PoolTest, EveryDelayedRecycleIsHonouredInScaledTime) {
    PrefabManager& pool = MakeManager({{PrefabType::Duck, "Duck", 2, false}});
    engine::GameObject* a = pool.Spawn(PrefabType::Duck);
    engine::GameObject* b = pool.Spawn(PrefabType::Duck);

    // The first is due at 15 s and the second, asked for at 2 s, at 17 s, so the two delays
    // overlap.
    pool.Recycle(a, 15.0f);
    StepSeconds(2.0);
    pool.Recycle(b, 15.0f);
    // 13 s is 780 frames, and one less makes 779. With the 120 already stepped that is 899 of the
    // 900 frames in 15 s. Rounding matters because 13.0 / kFrame may come out just under 780, and
    // a plain cast would drop a frame.
    Step(static_cast<int>(std::lround(13.0 / kFrame)) - 1);
    EXPECT_TRUE(a->IsActiveInHierarchy()) << "one frame short of 15 s";
    Step();
    EXPECT_TRUE(IsBack(pool, PrefabType::Duck, *a)) << "a later delayed recycle of b kept a's";
    EXPECT_TRUE(b->IsActiveInHierarchy());
    StepSeconds(2.0);
    EXPECT_TRUE(IsBack(pool, PrefabType::Duck, *b));

    // Paused time holds a delayed recycle back.
    engine::GameObject* c = pool.Spawn(PrefabType::Duck);
    pool.Recycle(c, 1.0f);
    runtime.GetClock().SetTimeScale(0.0f);
    // 180 frames pass here, but at time scale 0 they add nothing to the delay, so the full second
    // is still to run afterwards.
    StepSeconds(3.0);
    EXPECT_TRUE(c->IsActiveInHierarchy());
    runtime.GetClock().SetTimeScale(1.0f);
    StepSeconds(1.0);
    EXPECT_TRUE(IsBack(pool, PrefabType::Duck, *c));
}

TEST_F(PoolTest, NewDelayedRecycleOfTheSameObjectReplacesItsPendingOne) {
    PrefabManager& pool = MakeManager({{PrefabType::Duck, "Duck", 1, false}});
    engine::GameObject* duck = pool.Spawn(PrefabType::Duck);
    pool.Recycle(duck, 3.0f);
    // The last call wins whether it is shorter, as here, or longer, as at the end of the test.
    pool.Recycle(duck, 1.0f);
    StepSeconds(1.0);
    EXPECT_TRUE(IsBack(pool, PrefabType::Duck, *duck));

    // Its next life must not be cut short by the 3 s recycle it replaced.
    ASSERT_EQ(pool.Spawn(PrefabType::Duck), duck);
    // Had the replaced recycle survived, it would fall due 2 s into this life, well within the 3 s
    // stepped.
    StepSeconds(3.0);
    EXPECT_TRUE(duck->IsActiveInHierarchy());

    pool.Recycle(duck, 1.0f);
    pool.Recycle(duck, 3.0f);
    // Goes past the 1 s of the shorter request and stops 1 s before the longer one is due.
    StepSeconds(2.0);
    EXPECT_TRUE(duck->IsActiveInHierarchy()) << "the later, longer delay replaced the shorter";
    StepSeconds(1.0);
    EXPECT_TRUE(IsBack(pool, PrefabType::Duck, *duck));
}

TEST_F(PoolTest, StopDelayStopsEveryPendingDelayedRecycle) {
    PrefabManager& pool = MakeManager({{PrefabType::Duck, "Duck", 2, false}});
    engine::GameObject* a = pool.Spawn(PrefabType::Duck);
    engine::GameObject* b = pool.Spawn(PrefabType::Duck);
    pool.Recycle(a, 1.0f);
    pool.Recycle(b, 2.0f);
    pool.StopDelay();
    // Long enough for both stopped delays, 1 s and 2 s, to have run out.
    StepSeconds(3.0);
    EXPECT_TRUE(a->IsActiveInHierarchy());
    EXPECT_TRUE(b->IsActiveInHierarchy());

    pool.Recycle(a, 1.0f);
    StepSeconds(1.0);
    EXPECT_TRUE(IsBack(pool, PrefabType::Duck, *a)) << "delayed recycles work again afterwards";
}

// Once armed, asks for another delayed recycle of its object when the object is disabled.
class RecycleAgainOnDisable : public engine::Component {
public:
    ENGINE_TYPE_NAME("Test.RecycleAgainOnDisable")

    RecycleAgainOnDisable(PrefabManager* pool, float delay) : pool_(pool), delay_(delay) {}
    // Off by default, so disabling the object has no side effect until a test asks for it.
    bool armed = false;

protected:
    void OnDisable() override {
        if (armed) {
            // Cleared before the call, so one arming gives one request and later disables in the
            // same test ask for nothing.
            armed = false;
            // This runs while the manager is still giving the object back, so the new request
            // arrives in the middle of the old one's completion.
            pool_->Recycle(GetGameObject(), delay_);
        }
    }

private:
    // Not owned; the manager has to outlive the last armed disable.
    PrefabManager* pool_;
    float delay_;
};

TEST_F(PoolTest, DelayedRecycleAskedForWhileGivenBackIsTheObjectsPendingOne) {
    PrefabManager& pool = MakeManager({{PrefabType::Duck, "Duck", 1, false}});
    engine::GameObject* duck = pool.Spawn(PrefabType::Duck);
    auto* again = duck->AddComponent<RecycleAgainOnDisable>(&pool, 2.0f);

    // A later delayed recycle replaces the one its OnDisable asked for...
    again->armed = true;
    // When this fires after 1 s, the disable asks for a second recycle 2 s later, and that one is
    // pending while the duck sits in its pool.
    pool.Recycle(duck, 1.0f);
    StepSeconds(1.0);
    ASSERT_TRUE(IsBack(pool, PrefabType::Duck, *duck));
    ASSERT_EQ(pool.Spawn(PrefabType::Duck), duck);
    pool.Recycle(duck, 4.0f);
    // The request from OnDisable would have ended this life at 2 s. The duck is still out at 3 s
    // and goes back at 4 s, as the replacing call asked.
    StepSeconds(3.0);
    EXPECT_TRUE(duck->IsActiveInHierarchy()) << "the 2 s recycle was replaced";
    StepSeconds(1.0);
    ASSERT_TRUE(IsBack(pool, PrefabType::Duck, *duck));

    // ...and StopDelay stops it.
    ASSERT_EQ(pool.Spawn(PrefabType::Duck), duck);
    // The earlier disable used up the arming, so it is set again for the second half.
    again->armed = true;
    pool.Recycle(duck, 1.0f);
    StepSeconds(1.0);
    ASSERT_TRUE(IsBack(pool, PrefabType::Duck, *duck));
    // Called while the duck is free in its pool: the pending request must be found and stopped
    // there too, or it would end the next life after 2 s.
    pool.StopDelay();
    ASSERT_EQ(pool.Spawn(PrefabType::Duck), duck);
    StepSeconds(3.0);
    EXPECT_TRUE(duck->IsActiveInHierarchy());
}

// Covers a pooled copy and a stranger, since the two take different paths when a recycle falls
// due. Neither may log an error or the unpooled warning once its object is gone.
TEST_F(PoolTest, DelayedRecycleOfAnObjectDestroyedMeanwhileDoesNothing) {
    PrefabManager& pool = MakeManager({{PrefabType::Duck, "Duck", 2, false}});
    engine::GameObject* doomed = pool.Spawn(PrefabType::Duck);
    engine::GameObject* stranger = engine::GameObject::Create("Goose");
    pool.Recycle(doomed, 1.0f);
    pool.Recycle(stranger, 1.0f);
    engine::Object::Destroy(doomed);
    engine::Object::Destroy(stranger);
    StepSeconds(2.0);

    EXPECT_THAT(log.Messages(engine::LogLevel::Error), IsEmpty());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, kUnpooled), 0);
    EXPECT_EQ(pool.CountPooled(PrefabType::Duck), 1) << "the destroyed copy left the list";
}

TEST_F(PoolTest, RecycleAllReturnsCopiesFromAnywhereAndTheyAreReused) {
    engine::GameObject* field = engine::GameObject::Create("Field");
    PrefabManager& pool = MakeManager({
        {PrefabType::Duck, "Duck", 2, false},
        {PrefabType::Sphere, "Sphere", 1, false},
    });
    engine::GameObject* rootDuck = pool.Spawn(PrefabType::Duck, glm::vec3(0, 5, 0));
    engine::GameObject* perchedDuck = pool.Spawn(PrefabType::Duck, field->GetTransform());
    // The sphere hangs under a duck that is itself a pooled copy, so returning one kind must not
    // drag the other along.
    engine::GameObject* sphere = pool.Spawn(PrefabType::Sphere, rootDuck->GetTransform());

    pool.RecycleAll(PrefabType::Sphere);
    EXPECT_TRUE(IsBack(pool, PrefabType::Sphere, *sphere));
    EXPECT_TRUE(rootDuck->IsActiveInHierarchy()) << "only the kind asked for";

    // Nested again, this time for the call that returns all kinds: the sphere has to end under its
    // own holder, not stay under the duck.
    sphere = pool.Spawn(PrefabType::Sphere, perchedDuck->GetTransform());
    pool.RecycleAll();
    for (engine::GameObject* copy : {rootDuck, perchedDuck}) {
        EXPECT_TRUE(IsBack(pool, PrefabType::Duck, *copy));
    }
    EXPECT_TRUE(IsBack(pool, PrefabType::Sphere, *sphere));
    EXPECT_THAT(field->GetChildren(), IsEmpty());

    // Both ducks must come back into use, but the test leaves open which is handed out first.
    const std::vector<engine::GameObject*> again = {pool.Spawn(PrefabType::Duck),
                                                    pool.Spawn(PrefabType::Duck)};
    EXPECT_THAT(again, UnorderedElementsAreArray({rootDuck, perchedDuck}));
    EXPECT_EQ(pool.Spawn(PrefabType::Sphere), sphere);
    // Still the two ducks and one sphere made at the start, so nothing was created or lost on the
    // way.
    EXPECT_EQ(pool.CountAllPooled(), 3);
}

TEST_F(PoolTest, CopyDestroyedWithItsSceneLeavesThePoolAndIsNeverHandedOut) {
    runtime.GetSceneManager().SetBuildList({
        {"Field", [](engine::Scene&) { engine::GameObject::Create("Perch"); }},
        {"Home", [](engine::Scene&) {}},
    });
    // Two copies with growth allowed: the first two spawns use them up and the third has to make a
    // new one.
    PrefabManager& pool = MakeManager({{PrefabType::Duck, "Duck", 2, true}});
    ASSERT_TRUE(engine::SceneManager::Get().LoadScene("Field"));

    engine::GameObject* perched =
        pool.Spawn(PrefabType::Duck, engine::GameObject::Find("Perch")->GetTransform());
    // A reused copy given no parent stays in the scene the pool lives in; a copy made on demand
    // starts at the root of the active scene.
    engine::GameObject* keptCopy = pool.Spawn(PrefabType::Duck, glm::vec3(0, 1, 0));
    const engine::Ref<engine::GameObject> grown(pool.Spawn(PrefabType::Duck));
    // The raw pointer can't be checked after the scene is gone, so a Ref watches the perched copy.
    const engine::Ref<engine::GameObject> perchedRef(perched);

    // Replacing Field takes the perched and the grown copy with it; the kept one lives in the
    // pool's scene and survives.
    ASSERT_TRUE(engine::SceneManager::Get().LoadScene("Home"));
    Step();
    ASSERT_FALSE(perchedRef);
    ASSERT_FALSE(grown);
    EXPECT_THAT(Copies(pool, PrefabType::Duck), ElementsAre(keptCopy));

    pool.RecycleAll();
    EXPECT_EQ(pool.Spawn(PrefabType::Duck), keptCopy);
    // The only remaining copy is already out, so the pool has to grow again instead of handing out
    // a destroyed one, which brings the count back to 2.
    engine::GameObject* fresh = pool.Spawn(PrefabType::Duck);
    EXPECT_FALSE(fresh->IsDestroyed());
    EXPECT_EQ(pool.CountPooled(PrefabType::Duck), 2);
    EXPECT_THAT(log.Messages(engine::LogLevel::Error), IsEmpty());
}

}  // namespace
}  // namespace pooltest
