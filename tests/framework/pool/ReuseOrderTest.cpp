// PrefabManager: which copy a spawn reuses. The pool keeps its free copies from the copies' own
// activation changes, so these tests change copies behind its back (destroyed from outside,
// deactivated or reparented by hand, given back from their own OnDisable) and check the pick
// against the rule read plainly: the first free copy in list order, while some free copy bears
// the copy name.

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "PoolFixture.h"
#include "engine/core/Errors.h"

namespace pooltest {
namespace {

using ::testing::Contains;
using ::testing::ElementsAreArray;
using ::testing::Not;

// The template is registered as "Hooked", so its copies bear this name until renamed. FirstFree
// compares the whole name with it.
constexpr const char* kCopyName = "Hooked(Clone)";

// A copy's component that runs what the test puts in it when the copy is put to sleep.
class SleepHook final : public engine::Component {
public:
    ENGINE_TYPE_NAME("Test.SleepHook")

    std::function<void(engine::GameObject&)> onDisable;

protected:
    // An empty hook is skipped, because calling an empty std::function throws.
    void OnDisable() override {
        if (onDisable) {
            const auto run = onDisable;  // the callback may replace itself
            run(*GetGameObject());
        }
    }
};

class ReuseOrderTest : public PoolTest {
protected:
    // Registered before a test body runs, so that rows naming "Hooked" find the template. Each
    // copy it builds carries a SleepHook, which is what lets HookOf dereference the component
    // without a check.
    ReuseOrderTest() {
        engine::Resources::Register(
            "Hooked", [](engine::GameObject& root) { root.AddComponent<SleepHook>(); });
    }

    static SleepHook& HookOf(engine::GameObject& copy) { return *copy.GetComponent<SleepHook>(); }
};

// The rule read plainly over a list of copies: nullptr when the pool must grow or refuse.
engine::GameObject* FirstFree(const std::vector<engine::Ref<engine::GameObject>>& copies) {
    // The copy to return and the name are tracked apart, since the name may be borne by a later
    // copy than the one picked. With an active copy, then a free "Renamed", then a free
    // "Hooked(Clone)", the answer is the "Renamed" one; without the third copy it is nullptr.
    engine::GameObject* first = nullptr;
    bool named = false;
    for (const engine::Ref<engine::GameObject>& ref : copies) {
        engine::GameObject* copy = ref.Get();
        // Free means asleep in the hierarchy, not by the copy's own flag: a copy left active under
        // the inactive holder counts as free.
        if (copy == nullptr || copy->IsActiveInHierarchy()) {
            continue;
        }
        if (first == nullptr) {
            first = copy;
        }
        named = named || copy->GetName() == kCopyName;
    }
    return named ? first : nullptr;
}

// The cases share one picture: A and C stay in use and D is freed at the end. B stands before D in
// the list, so a free B must win, and D is right only where B is gone or in use again.
TEST_F(ReuseOrderTest, CopyChangedBehindThePoolsBackIsPickedByTheRule) {
    // Four copies in use; the second (B) is changed as the case says, then the last (D) is given
    // back, so D is free whatever happened to B.
    enum Copy { A, B, C, D };
    struct Case {
        const char* what;
        std::function<void(PrefabManager&, engine::GameObject& b, engine::GameObject& perch)> act;
        int next;    // the copy the next spawn takes
        int listed;  // copies left in the list
    };
    const Case cases[] = {
        {"destroyed from outside at once",
         [](PrefabManager&, engine::GameObject& b, engine::GameObject&) {
             // The copy is gone when the call returns, so the list must already be down to three
             // with no frame step between.
             engine::Object::DestroyImmediate(&b);
         },
         D, 3},
        {"deactivated by hand",
         [](PrefabManager&, engine::GameObject& b, engine::GameObject&) { b.SetActive(false); }, B,
         4},
        {"its parent deactivated",
         [](PrefabManager&, engine::GameObject& b, engine::GameObject& perch) {
             b.GetTransform()->SetParent(perch.GetTransform(), false);
             perch.SetActive(false);
         },
         B, 4},
        {"reparented under an inactive object",
         [](PrefabManager&, engine::GameObject& b, engine::GameObject& perch) {
             // The opposite order to the case above: the perch sleeps first, so it is the
             // reparenting that puts B to sleep and not a SetActive call.
             perch.SetActive(false);
             b.GetTransform()->SetParent(perch.GetTransform(), false);
         },
         B, 4},
        {"reparented under its holder by hand, still active itself",
         [](PrefabManager& pool, engine::GameObject& b, engine::GameObject&) {
             // B is never told to deactivate. It sleeps only because the holder is inactive, and
             // the spawn must still see it as free.
             b.GetTransform()->SetParent(pool.GetPoolData(PrefabType::Cube).poolParent.Get());
         },
         B, 4},
        {"given back from its own OnDisable",
         [](PrefabManager& pool, engine::GameObject& b, engine::GameObject&) {
             HookOf(b).onDisable = [&pool](engine::GameObject& self) { pool.Recycle(&self); };
             // The hook runs in the middle of this deactivation, so Recycle is entered while B is
             // still changing state.
             b.SetActive(false);
             EXPECT_TRUE(IsBack(pool, PrefabType::Cube, b)) << "it went back to the holder";
         },
         B, 4},
        {"given back twice, once more from its own OnDisable",
         [](PrefabManager& pool, engine::GameObject& b, engine::GameObject&) {
             HookOf(b).onDisable = [&pool](engine::GameObject& self) { pool.Recycle(&self); };
             // Putting B to sleep here runs the hook, which calls Recycle for the same copy inside
             // the outer call. B must come out of it listed once and free once.
             pool.Recycle(&b);
         },
         B, 4},
        {"spared from its parent's destruction by giving itself back from its OnDisable",
         [](PrefabManager& pool, engine::GameObject& b, engine::GameObject& perch) {
             b.GetTransform()->SetParent(perch.GetTransform(), false);
             HookOf(b).onDisable = [&pool](engine::GameObject& self) { pool.Recycle(&self); };
             // The perch's destruction puts B to sleep before B itself would be destroyed. The
             // hook moves it to the holder at that moment, so it is no longer among the perch's
             // children.
             engine::Object::DestroyImmediate(&perch);
             EXPECT_TRUE(IsBack(pool, PrefabType::Cube, b)) << "it lives on in the holder";
         },
         B, 4},
        {"taken by a spawn from its own OnDisable as its parent is destroyed, and so spared",
         [](PrefabManager& pool, engine::GameObject& b, engine::GameObject& perch) {
             b.GetTransform()->SetParent(perch.GetTransform(), false);
             engine::GameObject* taken = nullptr;
             HookOf(b).onDisable = [&](engine::GameObject&) {
                 // Cleared first so that a later sleep of B does not spawn again, and because the
                 // hook refers to the local below, which is gone once the case returns. SleepHook
                 // runs a copy of the callback, so clearing it here does not destroy the one
                 // running.
                 HookOf(b).onDisable = nullptr;
                 taken = pool.Spawn(PrefabType::Cube);
             };
             engine::Object::DestroyImmediate(&perch);
             // A, C and D are still in use at this moment, so B is the only free copy. The spawn
             // moves it out from under the perch and wakes it, which leaves D for the spawn that
             // follows.
             EXPECT_EQ(taken, &b) << "asleep, it was the first free copy";
             EXPECT_TRUE(b.IsActiveInHierarchy());
         },
         D, 4},
        {"destroyed from its own OnDisable while given back",
         [](PrefabManager& pool, engine::GameObject& b, engine::GameObject&) {
             // Recycle has to cope with the copy vanishing halfway through its own call, and must
             // not leave it recorded as free.
             HookOf(b).onDisable = [](engine::GameObject& self) {
                 engine::Object::DestroyImmediate(&self);
             };
             pool.Recycle(&b);
         },
         D, 3},
        {"destroyed at the end of the frame while free",
         [this](PrefabManager& pool, engine::GameObject& b, engine::GameObject&) {
             // Freed first, so the pool holds B as its first free copy when the deferred
             // destruction takes it away at the end of the frame.
             pool.Recycle(&b);
             engine::Object::Destroy(&b);
             Step();
         },
         D, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Fixed at four copies, so a wrong pick cannot be hidden by the pool growing.
        PrefabManager& pool = MakeManager({{PrefabType::Cube, "Hooked", 4, false}});
        engine::GameObject* perch = engine::GameObject::Create("Perch");
        std::vector<engine::GameObject*> copies;
        for (int i = 0; i < 4; ++i) {
            copies.push_back(pool.Spawn(PrefabType::Cube));
        }
        // Ties the enum to the list: copies[B] is the second entry only if spawns went out in list
        // order. It stops the test here, as the indexes below mean nothing otherwise.
        ASSERT_EQ(copies, Copies(pool, PrefabType::Cube));
        const engine::Ref<engine::GameObject> expected(copies[static_cast<std::size_t>(c.next)]);

        c.act(pool, *copies[B], *perch);
        // D is freed after B, so a pool that handed out the latest freed copy would give D where
        // the cases expect B.
        pool.Recycle(copies[D]);

        engine::GameObject* next = pool.Spawn(PrefabType::Cube);
        EXPECT_EQ(next, expected.Get());
        EXPECT_TRUE(next->IsActiveInHierarchy());
        // Whatever parent the case left it under, a spawn without a parent ends at the scene root.
        EXPECT_EQ(next->GetTransform()->GetParent(), nullptr);
        EXPECT_EQ(pool.CountPooled(PrefabType::Cube), c.listed);
        EXPECT_THAT(log.Messages(engine::LogLevel::Error), ::testing::IsEmpty());
        // Copies in use outlive their manager: they go first, with hooks that call it.
        for (const engine::Ref<engine::GameObject>& copy :
             pool.GetPooledObjects(PrefabType::Cube)) {
            HookOf(*copy).onDisable = nullptr;
            engine::Object::DestroyImmediate(copy.Get());
        }
        engine::Object::DestroyImmediate(pool.GetGameObject());
        engine::Object::DestroyImmediate(perch);
        Step();
    }
}

TEST_F(ReuseOrderTest, CopiesThatOutliveTheirManagerNoLongerReachItsPools) {
    engine::GameObject* field = engine::GameObject::Create("Field");
    PrefabManager* first = &MakeManager({{PrefabType::Cube, "Hooked", 2, false}});
    // Placed under an object outside the manager, so it is not destroyed along with the manager.
    engine::GameObject* outside = first->Spawn(PrefabType::Cube, field->GetTransform());
    engine::Object::DestroyImmediate(first->GetGameObject());
    Step();  // the first manager is freed here

    // Both changes happen once the first manager is freed. A copy that still reported to its old
    // pool would touch freed memory here.
    outside->SetActive(false);  // tells no one
    outside->SetActive(true);
    PrefabManager& second = MakeManager({{PrefabType::Cube, "Hooked", 1, false}});
    // The second manager does not list this copy although its name and template match its own row,
    // so it warns and destroys it instead of taking it in.
    second.Recycle(outside);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning,
                        "Destroying unpooled object with name: " + std::string(kCopyName)),
              1);
    EXPECT_NE(second.Spawn(PrefabType::Cube), outside);
}

// The test keeps its own copy of the list and works out the expected pick with FirstFree before
// each spawn, while random steps change copies through the pool and around it.
TEST_F(ReuseOrderTest, RandomSequencesReuseTheFirstFreeCopyInListOrder) {
    // Eighty copies, so the pool's record of free copies spans more than one machine word.
    PrefabManager& pool = MakeManager({{PrefabType::Cube, "Hooked", 50, true}});
    // Fifty fit in 64 bits and eighty do not, so the boundary is crossed by growth after the pool
    // was made.
    pool.IncrementPool(PrefabType::Cube, 30);
    engine::Transform* holder = pool.GetPoolData(PrefabType::Cube).poolParent.Get();
    std::vector<engine::Ref<engine::GameObject>> model(
        pool.GetPooledObjects(PrefabType::Cube).begin(),
        pool.GetPooledObjects(PrefabType::Cube).end());
    std::vector<engine::Ref<engine::GameObject>> perches;
    for (const char* name : {"Perch", "Shelf"}) {
        perches.emplace_back(engine::GameObject::Create(name));
    }

    // The copies' callbacks reach this test's locals: they are cleared before the locals go.
    struct Disarm {
        // A reference to the model, so copies added by later growth are disarmed too. The
        // destructor also runs when a failed ASSERT leaves the test early.
        std::vector<engine::Ref<engine::GameObject>>& copies;
        ~Disarm() {
            for (const auto& ref : copies) {
                if (engine::GameObject* copy = ref.Get()) {
                    copy->GetComponent<SleepHook>()->onDisable = nullptr;
                }
            }
        }
    } disarm{model};

    // A fixed seed, so a failing sequence can be run again.
    std::mt19937 random(20261227);
    const auto roll = [&](std::size_t count) {
        // The count must not be zero, which is why anyCopy looks at the model's size first.
        return static_cast<std::size_t>(random() % static_cast<unsigned>(count));
    };
    const auto anyCopy = [&]() -> engine::GameObject* {
        return model.empty() ? nullptr : model[roll(model.size())].Get();
    };
    const auto anyPerch = [&]() -> engine::GameObject* {
        // Taken by reference, so a perch made to replace a destroyed one is stored back in the
        // list.
        engine::Ref<engine::GameObject>& perch = perches[roll(perches.size())];
        if (!perch) {
            perch = engine::GameObject::Create("Perch");
        }
        return perch.Get();
    };
    int spawns = 0;
    const auto spawn = [&](engine::Transform* parent) {
        // Asked before the spawn, since spawning wakes the copy and it would no longer count as
        // free.
        engine::GameObject* expected = FirstFree(model);
        engine::GameObject* copy = pool.Spawn(PrefabType::Cube, parent);
        ++spawns;
        if (expected != nullptr) {
            EXPECT_EQ(copy, expected) << "spawn " << spawns;
        } else {
            // With nothing to reuse the pool has to grow, as its row allows. The copy must be new
            // to the model and is added last, where the pool lists it too.
            EXPECT_THAT(model, Not(Contains(engine::Ref<engine::GameObject>(copy))));
            model.emplace_back(copy);
        }
    };
    // Some copies give themselves back, or spawn another, from their OnDisable.
    const auto arm = [&](engine::GameObject& copy) {
        switch (roll(4)) {
            case 0:
                HookOf(copy).onDisable = [&](engine::GameObject& self) { pool.Recycle(&self); };
                break;
            case 1:
                // Goes through the same checked spawn, so picks made in the middle of another
                // operation are compared with the rule as well.
                HookOf(copy).onDisable = [&](engine::GameObject&) { spawn(nullptr); };
                break;
            default:
                HookOf(copy).onDisable = nullptr;
                break;
        }
    };

    for (int step = 0; step < 4000; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        engine::GameObject* copy = anyCopy();
        // Spawns outweigh the ways of freeing a copy, so few copies are free at a time and the
        // first free one is seldom the first in the list.
        switch (roll(15)) {
            case 0:
            case 1:
                spawn(nullptr);
                break;
            case 2:
            case 14:
                spawn(anyPerch()->GetTransform());
                break;
            case 3:
            case 4:
            case 5:
                if (copy != nullptr) {
                    pool.Recycle(copy);
                }
                break;
            case 6:
                if (copy != nullptr) {
                    // Half of the time a perch goes instead, taking along the copies under it that
                    // do not save themselves from their hooks.
                    engine::Object::DestroyImmediate(roll(2) == 0 ? copy : anyPerch());
                }
                break;
            case 7:
                if (copy != nullptr) {
                    // The copy lives until a later Step, so until then it stays in the model and
                    // the rule may still pick it.
                    engine::Object::Destroy(copy);
                }
                break;
            case 8:
                if (copy != nullptr) {
                    // For a copy in the holder this changes only its own flag: it stays asleep in
                    // the hierarchy, and so free.
                    copy->SetActive(!copy->IsActiveSelf());
                }
                break;
            case 9: {
                engine::GameObject* perch = anyPerch();
                // Puts to sleep or wakes the copies under the perch without touching them one by
                // one.
                perch->SetActive(!perch->IsActiveSelf());
                break;
            }
            case 10:
                if (copy != nullptr) {
                    // Leaving a sleeping parent can wake a copy without a spawn, and entering one
                    // can free it without a recycle.
                    engine::Transform* parents[] = {nullptr, holder, anyPerch()->GetTransform()};
                    copy->GetTransform()->SetParent(parents[roll(3)], roll(2) == 0);
                }
                break;
            case 11:
                if (copy != nullptr) {
                    // Copies are renamed in use or free. When no free copy bears the name,
                    // FirstFree gives nullptr and the pool must grow past the renamed ones.
                    copy->SetName(roll(3) == 0 ? "Renamed" : kCopyName);
                    arm(*copy);
                }
                break;
            case 12:
                Step();  // the frame's end destroys what was asked
                break;
            default:
                // Only a roll of 13 gets here, so RecycleAll has a chance of 1 in 600 a step,
                // about seven times in 4000 steps. More would keep too many copies free.
                if (roll(40) == 0) {
                    pool.RecycleAll();
                }
                std::erase_if(model, [](const auto& ref) { return ref.IsMissing(); });
                ASSERT_THAT(pool.GetPooledObjects(PrefabType::Cube), ElementsAreArray(model));
                break;
        }
        // Drops destroyed copies and keeps the order of the rest, so positions in the model go on
        // matching the pool's list.
        std::erase_if(model, [](const auto& ref) { return ref.IsMissing(); });
        // Once the two lists part, later mismatches only follow from the first, so the run stops
        // there.
        if (HasFailure()) {
            break;
        }
    }
    // Four rolls of fifteen spawn, which is about 1067 in 4000 steps before counting those from
    // hooks.
    EXPECT_GT(spawns, 500) << "the sequence spawns often enough to mean something";
    EXPECT_THAT(log.Messages(engine::LogLevel::Error), ::testing::IsEmpty());
}

}  // namespace
}  // namespace pooltest
