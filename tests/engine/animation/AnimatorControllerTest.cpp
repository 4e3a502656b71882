// Building controllers and clips: what is refused as it is added, and the clip list game code
// searches by name.

#include "engine/animation/AnimatorController.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Errors.h"

namespace engine {
namespace {

// Every refused call runs against the same controller, so the counts checked at the end also show
// that a refused definition leaves nothing behind.
TEST(AnimatorControllerTest, BadDefinitionsAreRefusedAsTheyAreAdded) {
    AnimatorController c("Gun");
    c.AddTrigger("FIRE");
    c.AddBool("Aiming");
    c.AddFloat("Sway");
    c.AddState("Idle", nullptr);
    struct Case {
        const char* what;
        std::function<void()> add;
    };
    // Each entry breaks one rule and keeps the rest valid, so the throw can only come from the
    // rule it names. "unknown target", for instance, starts from the known state "Idle" and tests
    // the known trigger "FIRE"; only "Fire" is missing.
    const Case cases[] = {
        {"repeated parameter", [&] { c.AddInt("FIRE"); }},
        {"unnamed parameter", [&] { c.AddBool(""); }},
        {"repeated state", [&] { c.AddState("Idle", nullptr); }},
        {"negative state speed", [&] { c.AddState("Run", nullptr, -1.0f); }},
        {"unknown target",
         [&] { c.AddTransition("Idle", "Fire", {AnimatorCondition::If("FIRE")}); }},
        {"unknown source",
         [&] { c.AddTransition("Fire", "Idle", {AnimatorCondition::If("FIRE")}); }},
        {"unknown parameter",
         [&] { c.AddAnyStateTransition("Idle", {AnimatorCondition::If("X")}); }},
        {"no condition", [&] { c.AddAnyStateTransition("Idle", {}); }},
        {"IfNot on a trigger",
         [&] { c.AddAnyStateTransition("Idle", {AnimatorCondition::IfNot("FIRE")}); }},
        {"Greater on a bool",
         [&] { c.AddAnyStateTransition("Idle", {AnimatorCondition::Greater("Aiming", 0)}); }},
        {"Equals on a float",
         [&] { c.AddAnyStateTransition("Idle", {AnimatorCondition::Equals("Sway", 1)}); }},
        {"unknown default", [&] { c.SetDefaultState("Fire"); }},
    };
    for (const Case& k : cases) {
        EXPECT_THROW(k.add(), ArgumentError) << k.what;
    }
    // Three parameters and one state are what was added before the table ran.
    EXPECT_EQ(c.GetParameters().size(), 3u);
    EXPECT_EQ(c.GetStates().size(), 1u);
    EXPECT_TRUE(c.GetAnyStateTransitions().empty());
    EXPECT_TRUE(c.GetStates()[0].transitions.empty());
}

// "Idle" has no clip and adds nothing to the list. The fire clip is shared by two states but is
// listed once, at the place of the first, so four states give two clips: "Reload", then "Fire".
TEST(AnimatorControllerTest, ClipListHoldsEachClipOnceInStateOrder) {
    auto fire = std::make_shared<AnimationClip>("Fire", 0.3f);
    auto reload = std::make_shared<AnimationClip>("Reload", 2.0f);
    AnimatorController c("Gun");
    c.AddState("Idle", nullptr);
    c.AddState("Reload", reload);
    c.AddState("Fire", fire);
    c.AddState("FireAimed", fire, 2.0f);
    const auto clips = c.GetAnimationClips();
    ASSERT_EQ(clips.size(), 2u);
    EXPECT_EQ(clips[0]->GetName(), "Reload");
    EXPECT_EQ(clips[0]->GetLength(), 2.0f);
    EXPECT_EQ(clips[1], fire);
}

// Events are sorted by time, and events at the same time keep the order they were added in: "Up"
// and "Click" both sit at 0.8 s, and "Up" was added first.
TEST(AnimatorControllerTest, ClipEventsStayOrderedAndInsideTheClip) {
    AnimationClip clip("Reload", 1.0f);
    clip.AddEvent(0.8f, "Up");
    clip.AddEvent(0.2f, "Out");
    clip.AddEvent(0.8f, "Click");
    clip.AddEvent(1.0f, "Done");
    std::vector<std::string> names;
    for (const auto& e : clip.GetEvents()) {
        names.push_back(e.name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Out", "Up", "Click", "Done"}));
    // The end itself is allowed, as "Done" at 1.0 s shows; just past it is refused, as are a time
    // below zero and an empty name.
    EXPECT_THROW(clip.AddEvent(1.01f, "Late"), ArgumentError);
    EXPECT_THROW(clip.AddEvent(-0.1f, "Early"), ArgumentError);
    EXPECT_THROW(clip.AddEvent(0.5f, ""), ArgumentError);
    EXPECT_THROW(AnimationClip("Bad", -1.0f), ArgumentError);
}

}  // namespace
}  // namespace engine
