// The frame lists: each frame pass visits only the components whose class overrides its hook, and
// the lists follow every change of state, including changes made from inside a pass.

#include <array>
#include <functional>
#include <string>
#include <utility>

#include "RuntimeFixture.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace enginetest {
namespace {

using engine::FrameHook;
using engine::FrameHookBit;
using engine::FrameHookSet;

// One fixed step per frame, so fixed calls fall on every frame.
constexpr double kTick = 0.02;

// Writes the frame hooks its class overrides into the journal as "label:hook" and then runs
// onTick; overriding none itself, a bare Ticker is in no frame list.
class Ticker : public engine::Component {
public:
    // Each class whose hooks should be told apart needs this line with its own name; inheriting
    // the base's is not enough, as Unnamed shows.
    ENGINE_TYPE_NAME("Test.Ticker")

    Ticker(Journal* journal, std::string label) : journal_(journal), label_(std::move(label)) {}
    // Left empty by default. It is public so that a test can set it once AddComponent has returned
    // the component.
    std::function<void()> onTick;

protected:
    // The entry is written before onTick runs, so whatever onTick sets off appears after it in the
    // journal.
    void Tick(const char* hook) {
        if (journal_ != nullptr) {
            journal_->push_back(label_ + ":" + hook);
        }
        if (onTick) {
            onTick();
        }
    }

private:
    // Not owned, and null for a component that should act without leaving entries.
    Journal* journal_;
    std::string label_;
};

class UpdateTicker : public Ticker {
public:
    ENGINE_TYPE_NAME("Test.UpdateTicker")
    using Ticker::Ticker;

protected:
    void OnUpdate() override { Tick("update"); }
};

class LateTicker : public Ticker {
public:
    ENGINE_TYPE_NAME("Test.LateTicker")
    using Ticker::Ticker;

private:  // a private override is seen as well
    void OnLateUpdate() override { Tick("late"); }
};

class FixedTicker : public Ticker {
public:
    ENGINE_TYPE_NAME("Test.FixedTicker")
    using Ticker::Ticker;

protected:
    void OnFixedUpdate() override { Tick("fixed"); }
};

// Takes its late hook from its base and adds the other two.
class AllTicker : public LateTicker {
public:
    // The name is repeated although LateTicker has one, because this class overrides more hooks
    // than its base and must be read on its own.
    ENGINE_TYPE_NAME("Test.AllTicker")
    using LateTicker::LateTicker;

protected:
    void OnFixedUpdate() override { Tick("fixed"); }
    void OnUpdate() override { Tick("update"); }
};

// Without a name of its own the runtime cannot read its class: every pass visits it.
class Unnamed : public Ticker {
public:
    using Ticker::Ticker;

protected:
    // The runtime still lists it for all three hooks, but its fixed and late calls reach the empty
    // base versions, so only "update" entries appear in the journal.
    void OnUpdate() override { Tick("update"); }
};

// The counts of the fixed, update and late lists.
using Counts = std::array<int, 3>;

class FrameListTest : public RuntimeTest {
protected:
    // The order fixed, update, late is the one that all Counts literals below rely on.
    Counts ListCounts() const {
        return {runtime.GetFrameListCount(FrameHook::FixedUpdate),
                runtime.GetFrameListCount(FrameHook::Update),
                runtime.GetFrameListCount(FrameHook::LateUpdate)};
    }
    template <class T>
    T* Add(engine::GameObject* go, const std::string& label) {
        // The fixture's journal is passed along, so components made here write entries; the silent
        // actors further down are added without this helper.
        return go->AddComponent<T>(&journal, label);
    }
};

// No runtime is started: the hook set is a property of the class alone, and an instance is never
// needed to learn it.
TEST(FrameHooksTest, AClassHasTheHooksItOrItsBasesOverride) {
    constexpr FrameHookSet fixed = FrameHookBit(FrameHook::FixedUpdate);
    constexpr FrameHookSet update = FrameHookBit(FrameHook::Update);
    constexpr FrameHookSet late = FrameHookBit(FrameHook::LateUpdate);
    // Zero is the empty set. The sets are bit masks, so an expected value with several hooks is
    // the "or" of the single bits.
    const struct {
        const char* name;
        FrameHookSet hooks;
        FrameHookSet expected;
    } cases[] = {
        {"the base", engine::FrameHookAccess::Of<engine::Component>(), 0},
        {"an engine class with none", engine::FrameHookAccess::Of<engine::Transform>(), 0},
        {"none of its own", engine::FrameHookAccess::Of<Ticker>(), 0},
        {"update only", engine::FrameHookAccess::Of<UpdateTicker>(), update},
        {"late only, private", engine::FrameHookAccess::Of<LateTicker>(), late},
        {"fixed only", engine::FrameHookAccess::Of<FixedTicker>(), fixed},
        {"two own, one inherited", engine::FrameHookAccess::Of<AllTicker>(), fixed | update | late},
        {"all inherited", engine::FrameHookAccess::Of<Hooked>(), fixed | update | late},
        {"no name of its own", engine::FrameHookAccess::Of<Unnamed>(), fixed | update | late},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.hooks, c.expected) << c.name;
    }
}

TEST_F(FrameListTest, EachPassVisitsOnlyTheClassesThatOverrideItsHookInWakeOrder) {
    auto* go = engine::GameObject::Create("go");
    Add<AllTicker>(go, "all");
    Add<UpdateTicker>(go, "update");
    Add<Ticker>(go, "none");
    Add<LateTicker>(go, "late");
    Add<FixedTicker>(go, "fixed");
    Add<AllTicker>(go, "all2");
    Add<Unnamed>(go, "unnamed");
    // The first step starts the components. Its calls are cleared below so that only a settled
    // frame is compared.
    runtime.Step(kTick);  // starts
    journal.clear();

    // Unnamed counts in all three lists: fixed holds all, fixed, all2 and unnamed; update holds
    // all, update, all2 and unnamed; late holds all, late, all2 and unnamed.
    EXPECT_EQ(ListCounts(), (Counts{4, 4, 4}));
    EXPECT_EQ(runtime.GetLiveComponentCount(), 6);  // every one but the bare ticker
    runtime.Step(kTick);
    // Twelve list entries give ten calls in the journal, because the fixed and late visits to
    // Unnamed write nothing. Within a pass the order is that of waking, and each pass finishes
    // before the next begins.
    EXPECT_EQ(journal,
              (Journal{"all:fixed", "fixed:fixed", "all2:fixed", "all:update", "update:update",
                       "all2:update", "unnamed:update", "all:late", "late:late", "all2:late"}));
}

TEST_F(FrameListTest, TheListsFollowEnableDisableDestroyAndActivation) {
    struct Case {
        const char* name;
        // Runs between two frames, outside any pass.
        std::function<void(engine::GameObject& go, Ticker& update, Ticker& late)> act;
        Counts counts;     // right after the act, and still after the next frame
        Journal expected;  // the calls of the next frame
    };
    // The components wake in the order update, all, late. Undisturbed, the lists are fixed {all},
    // update {update, all} and late {all, late}, which is {1, 2, 2}.
    const Case cases[] = {
        {"disabling takes it out of its own list only",
         [](engine::GameObject&, Ticker& update, Ticker&) { update.SetEnabled(false); },
         {1, 1, 2},
         {"all:fixed", "all:update", "all:late", "late:late"}},
        {"re-enabled, it is back in its place",
         [](engine::GameObject&, Ticker& update, Ticker&) {
             update.SetEnabled(false);
             // Though it rejoined last, it must be called before "all" again: between frames the
             // wake order counts, not the order of enabling.
             update.SetEnabled(true);
         },
         {1, 2, 2},
         {"all:fixed", "update:update", "all:update", "all:late", "late:late"}},
        {"deactivating the object empties every list",
         [](engine::GameObject& go, Ticker&, Ticker&) { go.SetActive(false); },
         {0, 0, 0},
         {}},
        {"reactivated, each is back in the lists of its class",
         [](engine::GameObject& go, Ticker&, Ticker&) {
             go.SetActive(false);
             // Reactivation must restore the order inside the lists as well as their sizes.
             go.SetActive(true);
         },
         {1, 2, 2},
         {"all:fixed", "update:update", "all:update", "all:late", "late:late"}},
        {"a destroyed component leaves its list",
         [](engine::GameObject&, Ticker&, Ticker& late) {
             engine::Object::DestroyImmediate(&late);
         },
         {1, 2, 1},
         {"all:fixed", "update:update", "all:update", "all:late"}},
        {"a destroyed object leaves every list",
         [](engine::GameObject& go, Ticker&, Ticker&) { engine::Object::DestroyImmediate(&go); },
         {0, 0, 0},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* go = engine::GameObject::Create("go");
        auto* update = Add<UpdateTicker>(go, "update");
        Add<AllTicker>(go, "all");
        auto* late = Add<LateTicker>(go, "late");
        // One case destroys the object itself. The Ref reads as null afterwards, where the raw
        // pointer would give no sign of it.
        const engine::Ref<engine::GameObject> alive(go);
        runtime.Step(kTick);  // starts
        c.act(*go, *update, *late);
        // Checked before the next step, so the lists must follow the change at once and not merely
        // by the next frame.
        EXPECT_EQ(ListCounts(), c.counts);
        journal.clear();
        runtime.Step(kTick);
        EXPECT_EQ(journal, c.expected);
        EXPECT_EQ(ListCounts(), c.counts);
        if (engine::GameObject* left = alive.Get()) {
            engine::Object::DestroyImmediate(left);
        }
        // All cases share one runtime, so each must hand it on with empty lists.
        runtime.Step(kTick);
        EXPECT_EQ(ListCounts(), (Counts{0, 0, 0}));
    }
}

// Two actors on one object act from their update and late calls; the targets, on another object
// that woke after it, are an update-only, a late-only and an all-hook component. Only the targets
// write the journal; "-" marks the start of each frame.
TEST_F(FrameListTest, APassOfOneHookRunsWhatWasInItsListWhenItBegan) {
    // Handed to the acts by reference, and filled in before the first step, so an act can reach
    // any target.
    struct Targets {
        engine::GameObject* object;
        Ticker* late;
        Ticker* update;
        Ticker* all;
    };
    using Act = std::function<void(int frame, Targets& t)>;
    struct Case {
        const char* name;
        // Both acts are called in each frame, so they test the frame number to act just once.
        Act inUpdate;  // run by the update actor, by frame (1-based)
        Act inLate;    // run by the late actor
        Journal expected;
        Counts counts;  // after the last frame
    };
    const Act nothing = [](int, Targets&) {};
    const Case cases[] = {
        {"disabled in an earlier frame and re-enabled in the update pass, it joins the end of "
         "the late list at once",
         [](int frame, Targets& t) {
             if (frame == 1) {
                 t.late->SetEnabled(false);
             } else if (frame == 2) {
                 // The late pass of frame 2 has not begun yet, so the component still takes part
                 // in it, but behind "all", which was in the list already.
                 t.late->SetEnabled(true);
             }
         },
         nothing,
         {"-", "update:update", "all:update", "all:late",  //
          "-", "update:update", "all:update", "all:late", "late:late"},
         {1, 2, 2}},
        {"re-enabled in the late pass, it waits for the next frame and keeps its place",
         [](int frame, Targets& t) {
             if (frame == 1) {
                 t.late->SetEnabled(false);
             }
         },
         [](int frame, Targets& t) {
             if (frame == 1) {
                 // The running late pass began without this component, so it gets no call in frame
                 // 1. By frame 2 it is back in wake order, ahead of "all".
                 t.late->SetEnabled(true);
             }
         },
         {"-", "update:update", "all:update", "all:late",  //
          "-", "update:update", "all:update", "late:late", "all:late"},
         {1, 2, 2}},
        {"disabled and re-enabled in the late pass before its turn, it keeps its turn",
         nothing,
         [](int frame, Targets& t) {
             if (frame == 1) {
                 t.late->SetEnabled(false);
                 // The late actor woke first, so both changes happen before the component's turn.
                 // It was in the list when the pass began and is enabled when its turn comes, so
                 // it is called.
                 t.late->SetEnabled(true);
             }
         },
         {"-", "update:update", "all:update", "late:late", "all:late",  //
          "-", "update:update", "all:update", "late:late", "all:late"},
         {1, 2, 2}},
        {"destroyed in the update pass, it gets no late call",
         [](int frame, Targets& t) {
             if (frame == 1) {
                 // The update actor runs before the targets, so "all" loses its update in this
                 // frame too, not just its late call. It was the sole fixed component, hence the
                 // count of 0.
                 engine::Object::DestroyImmediate(t.all);
             }
         },
         nothing,
         {"-", "update:update", "late:late",  //
          "-", "update:update", "late:late"},
         {0, 1, 1}},
        {"disabled in the late pass after its update, it had that update and no more",
         nothing,
         [](int frame, Targets& t) {
             if (frame == 1) {
                 // Its update of frame 1 is already in the journal and stays there; the change
                 // shows from frame 2, where "all:update" stands alone.
                 t.update->SetEnabled(false);
             }
         },
         {"-", "update:update", "all:update", "late:late", "all:late",  //
          "-", "all:update", "late:late", "all:late"},
         {1, 1, 2}},
        {"deactivated in the update pass and reactivated in the late pass, it misses that late "
         "pass and is back in place the next frame",
         [](int frame, Targets& t) {
             if (frame == 1) {
                 // This comes before the targets' turn in the update pass, so frame 1 has no entry
                 // from them beyond the "-" mark.
                 t.object->SetActive(false);
             }
         },
         [](int frame, Targets& t) {
             if (frame == 1) {
                 // The late pass is already under way and does not pick up the woken targets. They
                 // return in frame 2 without a new start.
                 t.object->SetActive(true);
             }
         },
         {"-",  //
          "-", "update:update", "all:update", "late:late", "all:late"},
         {1, 2, 2}},
        {"added in the update pass, it is in the lists of its class from its start on",
         [this](int frame, Targets& t) {
             if (frame == 1) {
                 // Both newcomers wait for their start in frame 2. They woke last, so "new:late"
                 // comes after the other late calls, and the counts grow by one fixed and one late
                 // entry.
                 Add<LateTicker>(t.object, "new");
                 Add<FixedTicker>(t.object, "new");
             }
         },
         nothing,
         {"-", "update:update", "all:update", "late:late", "all:late",  //
          "-", "new:fixed", "update:update", "all:update", "late:late", "all:late", "new:late"},
         {2, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Captured by reference, so the acts see the current number. It is still 0 during the
        // starting step, which keeps acts that test for frame 1 or 2 from firing early.
        int frame = 0;
        Targets t{};
        auto* actors = engine::GameObject::Create("actors");
        // The actors are created before the targets and so run first in each pass. Their null
        // journal keeps them out of the expected calls.
        actors->AddComponent<UpdateTicker>(nullptr, "")->onTick = [&] { c.inUpdate(frame, t); };
        actors->AddComponent<LateTicker>(nullptr, "")->onTick = [&] { c.inLate(frame, t); };
        t.object = engine::GameObject::Create("targets");
        t.late = Add<LateTicker>(t.object, "late");
        t.update = Add<UpdateTicker>(t.object, "update");
        t.all = Add<AllTicker>(t.object, "all");
        runtime.Step(kTick);  // starts
        journal.clear();
        for (frame = 1; frame <= 2; ++frame) {
            journal.push_back("-");
            runtime.Step(kTick);
        }
        std::erase(journal, "all:fixed");  // fixed calls are followed by the other tests
        EXPECT_EQ(journal, c.expected);
        // The actors are in the update and late lists too.
        EXPECT_EQ(ListCounts(), (Counts{c.counts[0], c.counts[1] + 1, c.counts[2] + 1}));
        // The actors' callbacks refer to locals of this loop body, so the actors must be gone
        // before the iteration ends.
        engine::Object::DestroyImmediate(actors);
        engine::Object::DestroyImmediate(t.object);
        runtime.Step(kTick);
    }
}

}  // namespace
}  // namespace enginetest
