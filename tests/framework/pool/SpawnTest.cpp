// PrefabManager: the up-front pools and their shape, the spawn paths (reuse, growth, refusal),
// every spawn overload's placement, the error texts, the renamed-copy rule, the counting and
// destroying calls, and the manager as a singleton that outlives scene loads.

#include <functional>
#include <stdexcept>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "PoolFixture.h"
#include "engine/core/Errors.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Label.h"

namespace pooltest {
namespace {

using ::testing::Contains;
using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::Not;

// Compared whole with the error's text, so the spelling, the space before the first line break and
// the final line break all count.
const std::string kDuckExhausted =
    "PrefabManager-You are not allowning to auto-scale the pool of Duck in the 'prefabsData' "
    "list. \nJust tick auto-scale the pool of 'Duck' in the 'prefabsData' list, it will work "
    "fine\n";

TEST_F(PoolTest, StartupPoolIsAnInactiveHolderOfInactiveCopiesUnderTheManager) {
    PrefabManager& pool = MakeManager({{PrefabType::Duck, "Duck", 3, false}});

    engine::GameObject* manager = pool.GetGameObject();
    // An assertion that ends the test, because the next line takes the first child without
    // checking that there is one.
    ASSERT_THAT(ChildNames(*manager), ElementsAre("Duck"));
    const engine::GameObject& holder = *manager->GetChildren().front();
    EXPECT_FALSE(holder.IsActiveSelf());
    EXPECT_EQ(holder.GetAllComponents().size(), 1u) << "a holder has only its transform";
    EXPECT_EQ(holder.GetTransform()->GetLocalPosition(), glm::vec3(0.0f));
    EXPECT_EQ(holder.GetTransform()->GetLocalRotation(), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(pool.GetPoolData(PrefabType::Duck).poolParent.Get(), holder.GetTransform());

    EXPECT_THAT(ChildNames(holder), ElementsAre("Duck(Clone)", "Duck(Clone)", "Duck(Clone)"));
    std::vector<engine::GameObject*> inHolder;
    for (const auto& child : holder.GetChildren()) {
        // The copies are inactive by their own flag and not merely through the holder, so moving
        // one out does not wake it.
        EXPECT_FALSE(child->IsActiveSelf());
        inHolder.push_back(child.get());
    }
    EXPECT_EQ(Copies(pool, PrefabType::Duck), inHolder) << "the list is in creation order";
    EXPECT_EQ(pool.CountInactivePooled(PrefabType::Duck), 3);
}

// Each mode is looked at twice, right after creation and after one frame step, then asked by hand
// for its pools.
TEST_F(PoolTest, StartupModeDecidesWhenTheUpFrontPoolsAreMade) {
    struct Case {
        StartupPoolMode mode;
        bool atCreation;
        bool atStart;
    };
    const Case cases[] = {
        {StartupPoolMode::Awake, true, true},
        {StartupPoolMode::Start, false, true},
        {StartupPoolMode::CallManually, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        PrefabManager& pool = MakeManager({{PrefabType::Duck, "Duck", 2, false}}, c.mode);
        // In the later modes there is no pool yet at this point, and a missing pool counts as zero
        // instead of throwing.
        EXPECT_EQ(pool.CountPooled(PrefabType::Duck), c.atCreation ? 2 : 0);
        Step();
        EXPECT_EQ(pool.CountPooled(PrefabType::Duck), c.atStart ? 2 : 0);

        // Called twice on purpose. Where the pools exist already both calls add nothing; in
        // CallManually the first makes the two copies and the second must not make it four.
        pool.CreateStartupPool();
        pool.CreateStartupPool();
        EXPECT_EQ(pool.CountPooled(PrefabType::Duck), 2) << "made once, whoever asks";
        // A second manager beside a living one removes itself, so this one has to go before the
        // next case makes its own.
        engine::Object::DestroyImmediate(pool.GetGameObject());
    }
}

// The four rows cover a plain row, one with a count but no template, one with a template but a
// count of zero, and a last row that shares its template with the third.
TEST_F(PoolTest, UpFrontPoolsComeInReverseTableOrderAndSkipEmptyRows) {
    PrefabManager& pool = MakeManager({
        {PrefabType::Duck, "Duck", 1, false},
        {PrefabType::FX_Die, nullptr, 3, false},
        {PrefabType::FX_Money, "Sphere", 0, true},
        {PrefabType::Sphere, "Sphere", 2, false},
    });

    // The last row is made first, and the two rows in the middle leave no holder behind.
    EXPECT_THAT(ChildNames(*pool.GetGameObject()), ElementsAre("Sphere", "Duck"));
    EXPECT_THAT(ChildNames(*pool.GetPoolData(PrefabType::Sphere).poolParent->GetGameObject()),
                ElementsAre("Sphere(Clone)", "Sphere(Clone)"));
    // These two ask for a pool that was never made, and unlike the counting calls they throw.
    EXPECT_THROW(pool.GetPoolData(PrefabType::FX_Die), std::out_of_range);
    EXPECT_THROW(pool.GetPooledObjects(PrefabType::FX_Money), std::out_of_range);
    // One Duck and two Spheres; the three asked for by the row without a template are not counted.
    EXPECT_EQ(pool.CountAllPooled(), 3);
}

TEST_F(PoolTest, FourSpawnsFromThreeCopiesGrowOnlyWhenTheRowAllowsIt) {
    for (const bool autoScale : {true, false}) {
        SCOPED_TRACE(autoScale ? "autoScale" : "fixed size");
        PrefabManager& pool = MakeManager({{PrefabType::Duck, "Duck", 3, autoScale}});
        // Taken before any spawn, so it can tell reused copies from a grown one.
        const std::vector<engine::GameObject*> made = Copies(pool, PrefabType::Duck);

        std::vector<engine::GameObject*> spawned;
        for (int i = 0; i < 3; ++i) {
            spawned.push_back(pool.Spawn(PrefabType::Duck));
        }
        // Compares the pointers in order, so it also shows that no copy went out twice.
        EXPECT_EQ(spawned, made) << "free copies go out in list order";
        EXPECT_THAT(spawned, Each(::testing::Truly([](engine::GameObject* copy) {
                        return copy->IsActiveInHierarchy();
                    })));

        if (autoScale) {
            engine::GameObject* fourth = pool.Spawn(PrefabType::Duck);
            EXPECT_THAT(made, Not(Contains(fourth)));
            EXPECT_EQ(fourth->GetName(), "Duck(Clone)");
            EXPECT_TRUE(fourth->IsActiveInHierarchy());
            // Growth adds at the end of the list, which keeps the older copies first in line for
            // reuse.
            EXPECT_EQ(Copies(pool, PrefabType::Duck).back(), fourth);
            EXPECT_EQ(pool.CountPooled(PrefabType::Duck), 4);
        } else {
            // Caught by hand because the text is checked as well as the type; the failure line is
            // reached only if nothing was thrown.
            try {
                pool.Spawn(PrefabType::Duck);
                ADD_FAILURE() << "an exhausted fixed pool must refuse";
            } catch (const std::out_of_range& error) {
                EXPECT_EQ(error.what(), kDuckExhausted);
            }
            // The refusal must come before a copy is made or listed.
            EXPECT_EQ(pool.CountPooled(PrefabType::Duck), 3) << "nothing was spawned";
        }
        engine::Object::DestroyImmediate(pool.GetGameObject());
    }
}

// A kind that has no template to copy raises a different error type from a fixed pool that has run
// out, which raises std::out_of_range, so callers can tell the two apart.
TEST_F(PoolTest, KindsThatCannotSpawnRaiseNullReferenceErrors) {
    PrefabManager& pool = MakeManager({{PrefabType::FX_Die, nullptr, 0, true}});
    try {
        pool.Spawn(PrefabType::FX_Die);
        ADD_FAILURE() << "a row without a template must refuse";
    } catch (const engine::NullReferenceError& error) {
        // The text names the kind, so the row at fault can be found in the table.
        EXPECT_STREQ(error.what(),
                     "PrefabManager-FX_Die do not has Prefab reference in the 'prefabsData' list");
    }
    EXPECT_THROW(pool.Spawn(PrefabType::Cube), engine::NullReferenceError) << "no row at all";
    // Growing by hand needs the template as much as spawning does, and fails in the same way.
    EXPECT_THROW(pool.IncrementPool(PrefabType::FX_Die, 1), engine::NullReferenceError);
    EXPECT_EQ(pool.CountAllPooled(), 0);
}

TEST_F(PoolTest, ManagerMadeByTheAccessorHasNoTableAndCannotSpawn) {
    // No manager exists yet in this test, so the accessor has to create one, and it has no table
    // to give it.
    PrefabManager& pool = PrefabManager::Instance();
    EXPECT_EQ(pool.GetGameObject()->GetName(), "(Singleton) Vorn.Prefab.Manager.PrefabManager");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no 'prefabData' table"))
        << "its creation failed for want of a table, and said so";
    // The manager stays usable as an object after its failed creation: a spawn raises the ordinary
    // error for a kind without a template.
    EXPECT_THROW(pool.Spawn(PrefabType::Duck), engine::NullReferenceError);
}

TEST_F(PoolTest, EverySpawnOverloadPlacesTheCopyWhereAsked) {
    engine::GameObject* hand = engine::GameObject::Create("Hand");
    // The parent is moved and turned so that local and world values differ; at the origin, a copy
    // placed in the wrong space would still pass.
    hand->GetTransform()->SetPosition({5, 0, 0});
    hand->GetTransform()->SetEulerAngles({0, 90, 0});
    engine::Transform* parent = hand->GetTransform();
    const glm::vec3 at{1, 2, 3};
    const glm::quat turn = engine::Transform::FromEuler({0, 45, 0});
    const glm::vec3 zero{0.0f};
    const glm::quat identity{1, 0, 0, 0};

    using Call = std::function<engine::GameObject*(PrefabManager&)>;
    // The overloads differ only in what they leave out, and what is left out must come to zero
    // position, identity rotation or the scene root.
    struct Case {
        const char* form;
        Call spawn;
        bool underParent;
        glm::vec3 position;  // local under the parent, else world
        glm::quat rotation;
    };
    const Case cases[] = {
        {"kind", [&](PrefabManager& p) { return p.Spawn(PrefabType::Duck); }, false, zero,
         identity},
        {"kind, parent", [&](PrefabManager& p) { return p.Spawn(PrefabType::Duck, parent); }, true,
         zero, identity},
        {"kind, position", [&](PrefabManager& p) { return p.Spawn(PrefabType::Duck, at); }, false,
         at, identity},
        {"kind, rotation", [&](PrefabManager& p) { return p.Spawn(PrefabType::Duck, turn); }, false,
         zero, turn},
        {"kind, parent, position",
         [&](PrefabManager& p) { return p.Spawn(PrefabType::Duck, parent, at); }, true, at,
         identity},
        {"kind, parent, rotation",
         [&](PrefabManager& p) { return p.Spawn(PrefabType::Duck, parent, turn); }, true, zero,
         turn},
        {"kind, parent, position, rotation",
         [&](PrefabManager& p) { return p.Spawn(PrefabType::Duck, parent, at, turn); }, true, at,
         turn},
    };

    // Starts with no copies and may grow, so the loop alone decides whether a spawn finds a free
    // copy.
    PrefabManager& pool = MakeManager({{PrefabType::Duck, "Duck", 0, true}});
    // The same seven forms run once on a free copy and once on an empty pool, because reuse and
    // growth must place a copy alike.
    for (const bool reuse : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.form) + (reuse ? " (free copy)" : " (new copy)"));
            if (reuse) {
                pool.IncrementPool(PrefabType::Duck, 1);
            }
            engine::GameObject* copy = c.spawn(pool);
            // On reuse the added copy is the one spawned, and on growth the spawn makes the only
            // one. Two would mean that the free copy was passed over.
            EXPECT_EQ(pool.CountPooled(PrefabType::Duck), 1) << "reused or grown, never both";
            EXPECT_TRUE(copy->IsActiveInHierarchy());
            const engine::Transform* t = copy->GetTransform();
            if (c.underParent) {
                EXPECT_EQ(t->GetParent(), parent);
                // Local values are compared exactly because they are set as given, while the world
                // values below are computed and need a tolerance.
                EXPECT_EQ(t->GetLocalPosition(), c.position);
                EXPECT_EQ(t->GetLocalRotation(), c.rotation);
            } else {
                EXPECT_EQ(t->GetParent(), nullptr) << "at the scene root";
                EXPECT_NEAR(glm::distance(t->GetPosition(), c.position), 0.0f, 1e-5f);
                // A quaternion and its negative are the same rotation, so the absolute dot product
                // is compared with 1.
                EXPECT_NEAR(glm::abs(glm::dot(t->GetRotation(), c.rotation)), 1.0f, 1e-5f);
            }
            // Empties the list at once, so the next form starts from zero copies without waiting
            // for the frame's end.
            pool.DestroyAll(PrefabType::Duck);
        }
    }
}

TEST_F(PoolTest, FreeCopyWithoutParentKeepsTheWorldPoseItTookUnderAMovedManager) {
    // The manager belongs at the origin; elsewhere a reused copy lands relative to it, with its
    // turn and scale, just as if it had been detached keeping its world pose. The same copy is
    // spawned after each move, so a pose remembered from an earlier spawn would show.
    PrefabManager& pool = MakeManager({{PrefabType::Duck, "Duck", 1, false}});
    engine::Transform* manager = pool.GetTransform();
    engine::Transform* rig = engine::GameObject::Create("Rig")->GetTransform();
    struct Move {
        const char* what;
        std::function<void()> apply;
    };
    // The moves add up: each is applied on top of those before it, to the same manager and the
    // same copy.
    const Move moves[] = {
        {"at the origin", [] {}},
        {"moved, turned and scaled",
         [&] {
             manager->SetPosition({10, 0, 0});
             manager->SetEulerAngles({0, 90, 0});
             manager->SetLocalScale({2, 2, 2});
         }},
        {"put under a rig", [&] { manager->SetParent(rig); }},
        {"carried by the rig",
         [&] {
             // Only the rig is touched here, yet the manager's world pose changes with it. A pool
             // that refreshed its pose only when the manager itself was moved would fail at this
             // step.
             rig->SetPosition({0, -4, 1});
             rig->SetEulerAngles({0, 0, 45});
         }},
    };
    const glm::vec3 at{1, 2, 3};
    const glm::quat turn = engine::Transform::FromEuler({30, 0, 0});
    for (const Move& move : moves) {
        SCOPED_TRACE(move.what);
        move.apply();
        // A copy keeps its local values in the holder, its scale among them.
        const glm::vec3 keptScale =
            Copies(pool, PrefabType::Duck).front()->GetTransform()->GetLocalScale();
        // The given position and rotation act as local values under the manager and are then
        // carried to the world. With the manager at (10, 0, 0), turned 90 degrees about y and
        // scaled by 2, (1, 2, 3) scales to (2, 4, 6), turns to (6, 4, -2) and lands at (16, 4,
        // -2).
        engine::GameObject* copy = pool.Spawn(PrefabType::Duck, nullptr, at, turn);
        const engine::Transform* t = copy->GetTransform();
        EXPECT_EQ(t->GetParent(), nullptr);
        EXPECT_NEAR(glm::distance(t->GetPosition(), manager->TransformPoint(at)), 0.0f, 1e-4f);
        EXPECT_NEAR(glm::abs(glm::dot(t->GetRotation(), manager->GetRotation() * turn)), 1.0f,
                    1e-5f);
        // The kept scale is read anew before each spawn, because the copy may come back from the
        // last round with another local scale. The manager's scale is uniform, so multiplying
        // component by component is exact enough.
        EXPECT_NEAR(glm::distance(t->GetLossyScale(), manager->GetLossyScale() * keptScale), 0.0f,
                    1e-4f);
        // The pool has just this copy and cannot grow, so without giving it back the next spawn
        // would be refused.
        pool.Recycle(copy);
    }
}

TEST_F(PoolTest, TypedSpawnGivesTheComponentOrNothing) {
    PrefabManager& pool = MakeManager({{PrefabType::Duck, "Duck", 2, false}});
    DuckBody* body = pool.Spawn<DuckBody>(PrefabType::Duck, glm::vec3(0, 1, 0));
    ASSERT_NE(body, nullptr);
    // The component belongs to the first copy in the list, so the typed form picks by the same
    // order as the plain one.
    EXPECT_EQ(body->GetGameObject(), Copies(pool, PrefabType::Duck)[0]);
    EXPECT_EQ(body->GetTransform()->GetPosition(), glm::vec3(0, 1, 0));

    // A null result does not mean that nothing was spawned: the copy is out and awake, and the
    // caller has no pointer to it from this call.
    EXPECT_EQ(pool.Spawn<engine::Label>(PrefabType::Duck), nullptr);
    EXPECT_EQ(pool.CountActivePooled(PrefabType::Duck), 2) << "the copy was spawned all the same";
}

// The name works as a condition on the whole set of free copies and not on the copy handed out, so
// a renamed copy can be given while another one still bears the name.
TEST_F(PoolTest, RenamedFreeCopyIsReusedOnlyWhileAnotherFreeCopyBearsTheCopyName) {
    enum class Outcome { FirstCopy, NewCopy, Refused };
    struct Case {
        const char* what;
        int renamed;  // how many of the two copies lose the copy name, from the first
        bool autoScale;
        Outcome outcome;
        const char* name = "Mallard";  // the name they take instead
    };
    // The last name starts with "Duck" and ends with "(Clone)", so a test on the beginning or the
    // end alone would accept it. Only the whole name "Duck(Clone)" counts.
    const Case cases[] = {
        {"first renamed, second named", 1, false, Outcome::FirstCopy},
        {"both renamed, may grow", 2, true, Outcome::NewCopy},
        {"both renamed, fixed size", 2, false, Outcome::Refused},
        {"both named as another template's copy", 2, false, Outcome::Refused, "Duck Blue(Clone)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PrefabManager& pool = MakeManager({{PrefabType::Duck, "Duck", 2, c.autoScale}});
        const std::vector<engine::GameObject*> made = Copies(pool, PrefabType::Duck);
        for (int i = 0; i < c.renamed; ++i) {
            made[static_cast<std::size_t>(i)]->SetName(c.name);
        }
        switch (c.outcome) {
            case Outcome::FirstCopy:
                // The renamed copy itself goes out: the second copy's name opens the pool, and
                // list order then picks the first.
                EXPECT_EQ(pool.Spawn(PrefabType::Duck), made[0]);
                break;
            case Outcome::NewCopy: {
                engine::GameObject* copy = pool.Spawn(PrefabType::Duck);
                EXPECT_THAT(made, Not(Contains(copy)));
                // Growth leaves both renamed copies asleep and listed, so they take up room
                // without being used.
                EXPECT_EQ(pool.CountInactivePooled(PrefabType::Duck), 2)
                    << "the free copies stay unused";
                break;
            }
            case Outcome::Refused:
                // Refused with the same error type as an exhausted pool, although two copies are
                // free.
                EXPECT_THROW(pool.Spawn(PrefabType::Duck), std::out_of_range);
                break;
        }
        engine::Object::DestroyImmediate(pool.GetGameObject());
    }
}

TEST_F(PoolTest, CallManuallyModeMakesEmptyPoolsOnTheFirstSpawn) {
    for (const bool autoScale : {true, false}) {
        SCOPED_TRACE(autoScale ? "autoScale" : "fixed size");
        PrefabManager& pool =
            MakeManager({{PrefabType::Duck, "Duck", 5, autoScale}}, StartupPoolMode::CallManually);
        // Lets the frame in which Start mode would make its pools go by, to show that nothing is
        // made here.
        Step();
        EXPECT_THROW(pool.GetPoolData(PrefabType::Duck), std::out_of_range);
        if (autoScale) {
            EXPECT_NE(pool.Spawn(PrefabType::Duck), nullptr);
            // One and not five: a pool made by a spawn ignores the row's count and holds only what
            // the spawn itself needed.
            EXPECT_EQ(pool.CountPooled(PrefabType::Duck), 1);
        } else {
            // The row asks for five, but its pool begins empty and may not grow, so even the first
            // spawn is refused.
            EXPECT_THROW(pool.Spawn(PrefabType::Duck), std::out_of_range);
            EXPECT_EQ(pool.CountPooled(PrefabType::Duck), 0);
        }
        EXPECT_THAT(ChildNames(*pool.GetGameObject()), ElementsAre("Duck"))
            << "the spawn made the holder either way";
        engine::Object::DestroyImmediate(pool.GetGameObject());
    }
}

TEST_F(PoolTest, CountsIncrementsAndDestroys) {
    PrefabManager& pool = MakeManager({
        {PrefabType::Duck, "Duck", 3, false},
        {PrefabType::Sphere, "Sphere", 0, false},
    });
    EXPECT_EQ(pool.CountPooled(PrefabType::Cube), 0) << "no pool counts as empty";
    // The row's count of zero made no pool at the start, so this call makes it. Not being allowed
    // to scale stops growth by spawning, not growth by hand.
    pool.IncrementPool(PrefabType::Sphere, 2);
    pool.Spawn(PrefabType::Duck);
    EXPECT_EQ(pool.CountPooled(PrefabType::Duck), 3);
    EXPECT_EQ(pool.CountActivePooled(PrefabType::Duck), 1);
    EXPECT_EQ(pool.CountInactivePooled(PrefabType::Duck), 2);
    EXPECT_EQ(pool.CountAllPooled(), 5);

    // The first two go, the highest of them first; they stay listed until they are gone.
    const std::vector<engine::GameObject*> ducks = Copies(pool, PrefabType::Duck);
    // Takes the copies at positions 1 and 0. The one at position 0 is in use from the spawn above,
    // so being in use does not spare a copy.
    pool.DestroyPooled(PrefabType::Duck, 2);
    EXPECT_EQ(pool.CountPooled(PrefabType::Duck), 3);
    pool.DestroyAll(PrefabType::Sphere);
    EXPECT_EQ(pool.CountPooled(PrefabType::Sphere), 0) << "DestroyAll empties the list at once";
    Step();
    // The step carries out the destruction, and the list then drops the two without disturbing the
    // one left.
    EXPECT_THAT(Copies(pool, PrefabType::Duck), ElementsAre(ducks[2]));

    // Ten are asked for with one left, so the count is cut to what there is.
    pool.DestroyPooled(PrefabType::Duck, 10);
    pool.DestroyPooled(PrefabType::Cube, 1);
    Step();
    EXPECT_EQ(pool.CountAllPooled(), 0) << "at most all, and a kind without a pool is skipped";

    // Too many is tolerated but a negative count is not, even where the pool is empty and nothing
    // would happen.
    EXPECT_THROW(pool.IncrementPool(PrefabType::Duck, -1), engine::ArgumentError);
    EXPECT_THROW(pool.DestroyPooled(PrefabType::Duck, -1), engine::ArgumentError);
}

TEST_F(PoolTest, ManagerAndItsPoolsOutliveSceneLoadsAndDuplicatesRemoveThemselves) {
    runtime.GetSceneManager().SetBuildList({{"Field", [](engine::Scene&) {}}});
    PrefabManager& pool = MakeManager({{PrefabType::Duck, "Duck", 2, false}});
    // Held as a Ref so that it can be tested after the component is gone; a plain pointer would
    // dangle.
    const engine::Ref<PrefabManager> duplicate(
        engine::GameObject::Create("Second")->AddComponent<PrefabManager>(Table({})));
    Step();
    EXPECT_FALSE(duplicate);

    ASSERT_TRUE(engine::SceneManager::Get().LoadScene("Field"));
    Step();
    // The accessor would make a new manager if none were left, so comparing addresses shows that
    // the first one lived through the load.
    EXPECT_EQ(&PrefabManager::Instance(), &pool);
    EXPECT_EQ(pool.CountPooled(PrefabType::Duck), 2);
    // The copies came through the load as well as the list: the first is still there to be woken.
    EXPECT_EQ(pool.Spawn(PrefabType::Duck), Copies(pool, PrefabType::Duck)[0]);
}

}  // namespace
}  // namespace pooltest
