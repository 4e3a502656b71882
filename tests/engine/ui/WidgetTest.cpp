// Widget rules: button listener lists, slider values by code and by pointer, toggles and toggle
// groups.

#include <cmath>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace uitest {
namespace {

using ::testing::ElementsAre;

// Exercises buttons, sliders and toggles by two routes: pointer presses on widgets laid out around
// the screen centre, and direct setter calls. Listeners record into counters or vectors, so the
// tests check how often and in which order a widget notifies as well as its final state. Where
// only later calls matter, the listener is attached after the set-up, which keeps set-up changes
// out of the record. The slider and toggle group fixtures build on this one and run the same body
// over several parameters.
class WidgetTest : public UiTest {};

TEST_F(WidgetTest, ButtonUpRunsExactlyWhenItsDownRan) {
    auto* button = Widget("fire", {0, 0}, {200, 200})->AddComponent<engine::Button>();
    int downs = 0;
    int ups = 0;
    button->onPointerDown.AddListener([&] { ++downs; });
    button->onPointerUp.AddListener([&] { ++ups; });

    Press(kCentre);
    EXPECT_EQ(downs, 1);
    button->interactable = false;  // e.g. the HUD locks while the trigger is held
    Release(kCentre);
    EXPECT_EQ(ups, 1) << "a held fire button must still let go";

    Tap(kCentre);  // not interactable: neither runs
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
}

TEST_F(WidgetTest, ListenersCanBeRemoved) {
    engine::ListenerList<int> list;
    std::vector<int> got;
    // The returned id is the handle for removal. Invoking with 1 yields 1 and 10; after the first
    // listener goes, 2 yields only 20.
    const int first = list.AddListener([&](int v) { got.push_back(v); });
    list.AddListener([&](int v) { got.push_back(v * 10); });
    list.Invoke(nullptr, 1);
    list.RemoveListener(first);
    list.Invoke(nullptr, 2);
    EXPECT_THAT(got, ElementsAre(1, 10, 20));
    EXPECT_THROW(list.AddListener(nullptr), engine::ArgumentError);
}

// The sets are applied in order; value is where the slider must end and notifications how many of
// the sets truly changed it.
struct SliderCase {
    const char* name;
    float min, max;
    bool whole;
    std::vector<float> sets;
    float value;
    int notifications;
};
// Names the case in test names and failure messages.
void PrintTo(const SliderCase& c, std::ostream* out) {
    *out << c.name;
}

class SliderValueTest : public WidgetTest, public ::testing::WithParamInterface<SliderCase> {};

TEST_P(SliderValueTest, ValueByCodeIsClampedAndNotifiesOnlyOnChange) {
    const SliderCase& c = GetParam();
    auto* slider = Child("slider")->AddComponent<engine::Slider>();
    // Range and rounding are fixed before the listener is attached, so heard counts only the
    // SetValue calls. For the range 20 to 40 this also leaves the value at 20 already: setting 10
    // clamps to 20 and is silent, and 50 clamps to 40 and notifies.
    slider->SetRange(c.min, c.max);
    slider->SetWholeNumbers(c.whole);
    std::vector<float> heard;
    slider->onValueChanged.AddListener([&](float v) { heard.push_back(v); });
    for (float v : c.sets) {
        slider->SetValue(v);
    }
    EXPECT_FLOAT_EQ(slider->GetValue(), c.value);
    ASSERT_EQ(static_cast<int>(heard.size()), c.notifications);
    if (!heard.empty()) {
        EXPECT_FLOAT_EQ(heard.back(), c.value);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SliderValueTest,
    ::testing::Values(SliderCase{"InRange", 0, 1, false, {0.5f}, 0.5f, 1},
                      SliderCase{"SameValueTwice", 0, 1, false, {0.5f, 0.5f}, 0.5f, 1},
                      SliderCase{"AboveMax", 0, 1, false, {2.0f}, 1.0f, 1},
                      SliderCase{"BelowMinWhenAtMin", 0, 1, false, {-1.0f}, 0.0f, 0},
                      SliderCase{"WholeRoundsTogether", 0, 10, true, {3.4f, 3.2f}, 3.0f, 1},
                      SliderCase{"WholeRoundsUp", 0, 10, true, {7.6f}, 8.0f, 1},
                      SliderCase{"OffsetRange", 20, 40, false, {10.0f, 50.0f}, 40.0f, 1}),
    ::testing::PrintToStringParamName());

TEST_F(WidgetTest, SliderWithoutNotifyAndRangeChanges) {
    auto* slider = Child("slider")->AddComponent<engine::Slider>();
    slider->SetRange(0, 100);
    int heard = 0;
    slider->onValueChanged.AddListener([&](float) { ++heard; });

    // 80 of 100 normalises to 0.8. The final count of 1 proves this call silent, because the range
    // change below accounts for the one notification.
    slider->SetValueWithoutNotify(80);
    EXPECT_FLOAT_EQ(slider->GetValue(), 80);
    EXPECT_FLOAT_EQ(slider->GetNormalizedValue(), 0.8f);
    slider->SetRange(0, 50);  // the value no longer fits: clamped, and that is a change
    EXPECT_FLOAT_EQ(slider->GetValue(), 50);
    EXPECT_EQ(heard, 1);

    EXPECT_THROW(slider->SetValue(NAN), engine::ArgumentError);
    EXPECT_THROW(slider->SetRange(5, 1), engine::ArgumentError);
    EXPECT_FLOAT_EQ(slider->GetValue(), 50) << "refused input loses nothing";
    EXPECT_FLOAT_EQ(slider->GetMaxValue(), 50);
}

TEST_F(WidgetTest, SliderFollowsThePointerAcrossItsRectangle) {
    // 400 wide in the middle of the screen: x 340..740.
    auto* slider = Widget("slider", {0, 0}, {400, 40})->AddComponent<engine::Slider>();
    slider->SetRange(0, 100);
    std::vector<float> heard;
    slider->onValueChanged.AddListener([&](float v) { heard.push_back(v); });

    // The value follows x alone: (440 - 340) / 400 is 25 percent, 640 gives 75, and 900 clamps to
    // 100. The release at the last position adds no further notification.
    Press({440, 960});
    MoveTo({640, 965});
    MoveTo({900, 965});  // past the right edge
    Release({900, 965});
    EXPECT_THAT(heard, ElementsAre(25.0f, 75.0f, 100.0f));

    slider->interactable = false;
    Press({440, 960});
    Release({440, 960});
    EXPECT_FLOAT_EQ(slider->GetValue(), 100);
}

class ToggleGroupTest : public WidgetTest, public ::testing::WithParamInterface<bool> {
protected:
    // The name is captured by value because the listener outlives this call. The group is joined
    // while the toggle is still off and before the listener exists, so joining leaves no entry in
    // the journal.
    engine::Toggle* MakeToggle(const std::string& name, glm::vec2 offset,
                               engine::ToggleGroup* group) {
        auto* toggle = Widget(name, offset, {100, 100})->AddComponent<engine::Toggle>();
        toggle->SetGroup(group);
        toggle->onValueChanged.AddListener(
            [this, name](bool on) { journal.push_back(name + (on ? ":on" : ":off")); });
        return toggle;
    }
};

TEST_P(ToggleGroupTest, OneOnAtATimeAndSwitchingOffAsTheGroupAllows) {
    const bool allowSwitchOff = GetParam();
    auto* group = Child("group")->AddComponent<engine::ToggleGroup>();
    group->allowSwitchOff = allowSwitchOff;
    engine::Toggle* a = MakeToggle("a", {-200, 0}, group);
    engine::Toggle* b = MakeToggle("b", {200, 0}, group);

    a->SetIsOn(true);
    // The old toggle reports off before the new one reports on.
    Tap(kCentre + glm::vec2(200, 0));  // click b
    EXPECT_THAT(journal, ElementsAre("a:on", "a:off", "b:on"));
    EXPECT_FALSE(a->IsOn());

    journal.clear();
    Tap(kCentre + glm::vec2(200, 0));  // click b again
    // When switching off is allowed the click has already turned b off, so this call changes
    // nothing and adds no second entry; otherwise both attempts are refused.
    b->SetIsOn(false);                 // and by code
    EXPECT_EQ(b->IsOn(), !allowSwitchOff);
    if (allowSwitchOff) {
        EXPECT_THAT(journal, ElementsAre("b:off"));
    } else {
        EXPECT_THAT(journal, ::testing::IsEmpty()) << "the only toggle on stays on";
    }

    // Switching all off works either way, and tells only the toggles that change.
    b->SetIsOnWithoutNotify(true);
    journal.clear();
    group->SetAllTogglesOff();
    EXPECT_FALSE(group->AnyTogglesOn());
    EXPECT_THAT(journal, ElementsAre("b:off"));
}

INSTANTIATE_TEST_SUITE_P(AllowSwitchOff, ToggleGroupTest, ::testing::Bool(),
                         ::testing::PrintToStringParamName());

TEST_F(WidgetTest, ToggleOutsideAGroupFlipsOnClickAndQuietlyByCode) {
    auto* toggle = Widget("haptic", {0, 0}, {100, 100})->AddComponent<engine::Toggle>();
    std::vector<bool> heard;
    toggle->onValueChanged.AddListener([&](bool on) { heard.push_back(on); });
    Tap(kCentre);
    Tap(kCentre);
    toggle->SetIsOnWithoutNotify(true);
    EXPECT_THAT(heard, ElementsAre(true, false));
    EXPECT_TRUE(toggle->IsOn());

    toggle->interactable = false;
    Tap(kCentre);
    EXPECT_TRUE(toggle->IsOn());
}

TEST_F(WidgetTest, ToggleThatJoinsWhileOnTurnsTheOthersOffQuietly) {
    auto* group = Child("group")->AddComponent<engine::ToggleGroup>();
    auto* a = Child("a")->AddComponent<engine::Toggle>();
    auto* b = Child("b")->AddComponent<engine::Toggle>();
    a->SetGroup(group);
    a->SetIsOn(true);
    int heard = 0;
    a->onValueChanged.AddListener([&](bool) { ++heard; });
    // b goes on outside the group and so leaves a alone; the conflict arises only when it joins in
    // the next step, and the newcomer wins.
    b->SetIsOn(true);
    b->SetGroup(group);
    EXPECT_FALSE(a->IsOn());
    EXPECT_EQ(heard, 0);

    engine::Object::Destroy(b->GetGameObject());
    // The frame step lets the destruction take effect, after which the group must no longer list
    // b.
    Step();
    EXPECT_THAT(group->GetToggles(), ElementsAre(a));
}

}  // namespace
}  // namespace uitest
