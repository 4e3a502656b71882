// UI tweens: each property reaches its end over the tween's time, the widget is the tween's
// target, and the numeral scramble never disturbs tags and ends on the exact text.

#include <cctype>
#include <functional>
#include <string>

#include "UiFixture.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UiTweens.h"

namespace uitest {
namespace {

using engine::UiTweens;

// Drives tweens against live widgets in a stepped test scene and reads the widgets back. A table
// of cases supplies, for one property each, a start function that builds the target, launches the
// tween and hands back a reader, so a single parameterised body can check start, middle and end
// without knowing the widget. The separate tests cover what the table cannot: killing a tween by
// its target while the game clock stands still, and the text scramble frame by frame. Frames last
// 1/60 s here, so 12 steps fill a 0.2 s tween and 18 fill a 0.3 s one.
struct PropertyCase {
    const char* name;
    float from, to;
    // Builds the target at `from`, starts a 0.2 s linear tween to `to` and returns a reader.
    std::function<std::function<float()>(UiTest&, float from, float to)> start;
};
// Names the case in test names and failure messages.
void PrintTo(const PropertyCase& c, std::ostream* out) {
    *out << c.name;
}

class UiTweenPropertyTest : public UiTest, public ::testing::WithParamInterface<PropertyCase> {};

TEST_P(UiTweenPropertyTest, ReachesTheEndOverItsDuration) {
    const PropertyCase& c = GetParam();
    const std::function<float()> read = c.start(*this, c.from, c.to);
    // Read before the first step: starting the tween must not move the property by itself.
    EXPECT_FLOAT_EQ(read(), c.from);
    Step(6);  // 0.1 s
    // With linear easing half the time gives the mean of the ends, e.g. 1 and 0.25 give 0.625. The
    // tolerance absorbs rounding from the summed frame times, while the end value below has to be
    // hit to float precision.
    EXPECT_NEAR(read(), (c.from + c.to) / 2.0f, 1e-3f);
    Step(6);
    EXPECT_FLOAT_EQ(read(), c.to);
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Properties, UiTweenPropertyTest,
    ::testing::Values(
        PropertyCase{"CanvasGroupAlpha", 1.0f, 0.0f,
                     [](UiTest& t, float from, float to) -> std::function<float()> {
                         auto* g = t.Child("panel")->AddComponent<engine::CanvasGroup>();
                         g->SetAlpha(from);
                         UiTweens::Fade(g, to, 0.2f).SetEase(engine::Ease::Linear);
                         return [g] { return g->GetAlpha(); };
                     }},
        PropertyCase{"LabelAlpha", 1.0f, 0.25f,
                     [](UiTest& t, float from, float to) -> std::function<float()> {
                         auto* l = t.Child("toast")->AddComponent<engine::Label>();
                         l->SetColor({1, 1, 1, from});
                         UiTweens::Fade(l, to, 0.2f).SetEase(engine::Ease::Linear);
                         return [l] { return l->GetColor().a; };
                     }},
        PropertyCase{
            "ImageFill", 0.0f, 0.6f,
            [](UiTest& t, float from, float to) -> std::function<float()> {
                auto* i = t.Widget("bar", {0, 0}, {100, 10})->GetComponent<engine::Image>();
                i->SetFillAmount(from);
                UiTweens::FillAmount(i, to, 0.2f).SetEase(engine::Ease::Linear);
                return [i] { return i->GetFillAmount(); };
            }},
        PropertyCase{
            "AnchoredX", 0.0f, -300.0f,
            [](UiTest& t, float from, float to) -> std::function<float()> {
                auto& r = engine::RectTransform::Of(*t.Widget("info", {from, 40}, {10, 10}));
                UiTweens::AnchoredX(&r, to, 0.2f).SetEase(engine::Ease::Linear);
                // Captures through the reference to the component itself, so the reader stays
                // usable after the local r goes out of scope.
                return [&r] {
                    EXPECT_FLOAT_EQ(r.GetAnchoredPosition().y, 40) << "y is left alone";
                    return r.GetAnchoredPosition().x;
                };
            }},
        PropertyCase{
            "AnchoredY", 150.0f, 0.0f,
            [](UiTest& t, float from, float to) -> std::function<float()> {
                auto& r = engine::RectTransform::Of(*t.Widget("banner", {7, from}, {10, 10}));
                UiTweens::AnchoredY(&r, to, 0.2f).SetEase(engine::Ease::Linear);
                return [&r] {
                    EXPECT_FLOAT_EQ(r.GetAnchoredPosition().x, 7) << "x is left alone";
                    return r.GetAnchoredPosition().y;
                };
            }},
        PropertyCase{"CameraFieldOfView", 60.0f, 30.0f,
                     [](UiTest&, float from, float to) -> std::function<float()> {
                         auto* cam =
                             engine::GameObject::Create("cam")->AddComponent<engine::Camera>();
                         cam->SetFieldOfView(from);
                         UiTweens::FieldOfView(cam, to, 0.2f).SetEase(engine::Ease::Linear);
                         return [cam] { return cam->GetFieldOfView(); };
                     }}),
    ::testing::PrintToStringParamName());

class UiTweensTest : public UiTest {};

TEST_F(UiTweensTest, FadeOfACanvasGroupIsKilledThroughTheGroup) {
    auto* group = Child("screen")->AddComponent<engine::CanvasGroup>();
    bool completed = false;
    // The ease is left at its default, so the test asks only for a value strictly between the ends
    // at half time.
    UiTweens::Fade(group, 0.0f, 0.2f).SetRealTime().OnComplete([&] { completed = true; });
    runtime.GetClock().SetTimeScale(0.0f);  // a paused game still fades real-time screens
    Step(6);
    const float midway = group->GetAlpha();
    EXPECT_LT(midway, 1.0f);
    EXPECT_GT(midway, 0.0f);

    EXPECT_EQ(engine::Tweens::Kill(group), 1) << "the group is the tween's target";
    // The 0.2 s stepped here is longer than the 0.1 s the tween had left, so a tween still alive
    // would reach 0 and set completed.
    Step(12);
    EXPECT_FLOAT_EQ(group->GetAlpha(), midway);
    EXPECT_FALSE(completed);
    EXPECT_THROW(UiTweens::Fade(static_cast<engine::CanvasGroup*>(nullptr), 1.0f, 0.2f),
                 engine::ArgumentError);
}

TEST_F(UiTweensTest, ScrambleRevealsInOrderNeverTouchesTagsAndEndsExactly) {
    // A fixed seed gives the same scramble in each run, so a failing frame can be repeated.
    engine::Random::InitState(7);
    auto* label = Child("stat")->AddComponent<engine::Label>();
    label->SetText("0");
    const std::string target = "<color=#FF0000>30</color>/7.5";  // drawn: "30/7.5"
    const std::string open = "<color=#FF0000>";
    const std::string close = "</color>";
    UiTweens::ScrambleText(label, target, 0.3f).SetEase(engine::Ease::Linear);

    for (int frame = 1; frame < 18; ++frame) {
        Step();
        SCOPED_TRACE("frame " + std::to_string(frame) + ": " + label->GetText());
        const std::string text = label->GetText();
        // Asserted first because the substr calls below throw when their start lies past the end
        // of the text.
        ASSERT_EQ(text.size(), target.size());
        EXPECT_EQ(text.substr(0, open.size()), open);
        EXPECT_EQ(text.substr(open.size() + 2, close.size()), close);
        const std::string drawn = label->GetPlainText();
        const std::string goal = engine::RichText::StripTags(target);
        // Six characters over 18 frames. On a frame that falls exactly on a step, rounding may
        // show the step's character or not yet, so only that one position is left unchecked.
        const bool onStep = frame * 6 % 18 == 0;
        // Frame 10 gives 60 / 18 = 3 revealed characters. Frame 9 gives exactly 3 and counts as 2,
        // leaving position 2 unchecked. A step frame has a quotient of at least 1, so the
        // subtraction never goes below 0.
        const std::size_t revealed = static_cast<std::size_t>(frame * 6 / 18 - (onStep ? 1 : 0));
        EXPECT_EQ(drawn.substr(0, revealed), goal.substr(0, revealed));
        // Hidden positions show digits even where the target has '/' or '.', so punctuation
        // appears only once its turn comes.
        for (std::size_t i = revealed + (onStep ? 1 : 0); i < drawn.size(); ++i) {
            EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(drawn[i]))) << drawn;
        }
    }
    Step();
    EXPECT_EQ(label->GetText(), target);
    EXPECT_THROW(UiTweens::ScrambleText(label, "1", 0.1f, ""), engine::ArgumentError);
}

}  // namespace
}  // namespace uitest
