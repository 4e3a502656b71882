// Pointer routing: which widget a press reaches, when a release is a click, how drags are
// reported, the pointer-over-UI question, and the guards around handler calls.

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

namespace uitest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class EventSystemTest : public UiTest {
protected:
    // The listener keeps the pointer, not the count, so the caller's counter must outlive the last
    // click the button can receive.
    engine::Button* MakeButton(const std::string& name, glm::vec2 offset, int* clicks,
                               engine::GameObject* parent = nullptr) {
        auto* button = Widget(name, offset, {200, 100}, parent)->AddComponent<engine::Button>();
        button->onClick.AddListener([clicks] { ++*clicks; });
        return button;
    }
    // Journals the button's down and up listeners as "<label>:down" and "<label>:up".
    void Watch(engine::Button* button, const std::string& label) {
        // Labels are captured by value and all watched buttons write to the fixture's one journal,
        // so a test can check the order of events across several buttons.
        button->onPointerDown.AddListener([this, label] { journal.push_back(label + ":down"); });
        button->onPointerUp.AddListener([this, label] { journal.push_back(label + ":up"); });
    }
};

// Takes drags only, so presses and clicks on its children stay with them until a drag begins.
class DragRecorder : public engine::Component,
                     public engine::BeginDragHandler,
                     public engine::DragHandler,
                     public engine::EndDragHandler {
public:
    ENGINE_TYPE_NAME("Test.DragRecorder")

    explicit DragRecorder(Journal* journal) : journal_(journal) {}
    // The three handlers journal under the fixed name "list"; only the drag entry carries numbers,
    // the movement since the pointer's previous position.
    void OnBeginDrag(const engine::PointerEventData&) override {
        journal_->push_back("list:begin");
    }
    void OnDrag(const engine::PointerEventData& d) override {
        journal_->push_back("list:drag by " + Vec(d.delta));
    }
    void OnEndDrag(const engine::PointerEventData&) override { journal_->push_back("list:end"); }

private:
    Journal* journal_;
};

TEST_F(EventSystemTest, TapOnAButtonClicksItOnce) {
    int clicks = 0;
    MakeButton("button", {0, 0}, &clicks);
    Tap(kCentre);
    EXPECT_EQ(clicks, 1);
    // The button is 200 wide and centred, so it reaches 100 to each side; 300 is well clear of it.
    Tap(kCentre + glm::vec2(300, 0));  // beside it
    EXPECT_EQ(clicks, 1);
}

struct QuickTapCase {
    const char* name;
    // The events queued before each frame: 'L' / 'R' press over the left / right button, 'l' / 'r'
    // release there; one finger, or the left mouse button when `mouse`.
    std::vector<std::string> frames;
    bool mouse;
    std::vector<std::string> journal;
    // The pointer is still down afterwards, so releasing it clicks once more.
    bool heldAfter;
};

// GoogleTest finds this overload by argument type, and PrintToStringParamName builds the test's
// name from its output. Case names must therefore be unique and hold only letters, digits and
// underscores.
void PrintTo(const QuickTapCase& c, std::ostream* out) {
    *out << c.name;
}

class QuickTapTest : public EventSystemTest, public ::testing::WithParamInterface<QuickTapCase> {
protected:
    // Adds the click to what Watch journals, so one list shows whether the click follows the
    // release and which button got it.
    void Button(const std::string& label, glm::vec2 offset) {
        auto* button = Widget(label, offset, {200, 100})->AddComponent<engine::Button>();
        Watch(button, label);
        button->onClick.AddListener([this, label] { journal.push_back(label + ":click"); });
    }
    // Upper case means press and lower case release; the letter picks the side. 'L' presses at 300
    // left of the centre, 'r' releases at 300 right of it. Any other character would count as a
    // release on the right.
    void Queue(char event) {
        const bool down = event == 'L' || event == 'R';
        const glm::vec2 at = kCentre + glm::vec2(event == 'L' || event == 'l' ? -300 : 300, 0);
        engine::Input& input = engine::Input::Get();
        if (GetParam().mouse) {
            // The move is queued before the button event, so that the press or release happens at
            // the new place and not where the mouse was last.
            input.QueueMouseMove(at.x, at.y);
            input.QueueMouseButton(0, down);
        } else {
            input.QueueTouch(0, down ? engine::TouchPhase::Began : engine::TouchPhase::Ended, at.x,
                             at.y);
        }
    }
};

TEST_P(QuickTapTest, EveryPressAndReleaseBetweenTwoFramesIsRoutedInOrder) {
    const QuickTapCase& c = GetParam();
    Button("L", {-300, 0});
    Button("R", {300, 0});
    // Each string is queued whole before its single step, so {"Ll"} puts press and release into
    // one frame while {"L", "l"} spreads them over two.
    for (const std::string& frame : c.frames) {
        for (char event : frame) {
            Queue(event);
        }
        Step();
    }
    Step();  // the frame that reports a touch ended with its beginning adds nothing
    EXPECT_THAT(journal, ::testing::ElementsAreArray(c.journal));

    journal.clear();
    // Probes the state left behind with one more release over the left button. If the pointer was
    // still down, as after "LlL", that ends the open press and clicks; otherwise there is no press
    // to end and nothing may be journaled.
    Queue('l');
    Step();
    if (c.heldAfter) {
        EXPECT_THAT(journal, ElementsAre("L:up", "L:click"));
    } else {
        EXPECT_THAT(journal, IsEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QuickTapTest,
    ::testing::Values(
        QuickTapCase{
            "TapSplitAcrossFrames", {"L", "l"}, false, {"L:down", "L:up", "L:click"}, false},
        QuickTapCase{"TapInOneFrame", {"Ll"}, false, {"L:down", "L:up", "L:click"}, false},
        QuickTapCase{"TwoTapsInOneFrame",
                     {"LlLl"},
                     false,
                     {"L:down", "L:up", "L:click", "L:down", "L:up", "L:click"},
                     false},
        QuickTapCase{"TapsOnTwoButtonsInOneFrame",
                     {"LlRr"},
                     false,
                     {"L:down", "L:up", "L:click", "R:down", "R:up", "R:click"},
                     false},
        QuickTapCase{"DownUpDownInOneFrameLeavesTheFingerDown",
                     {"LlL"},
                     false,
                     {"L:down", "L:up", "L:click", "L:down"},
                     true},
        QuickTapCase{"PressHereReleaseThereInOneFrame", {"Lr"}, false, {"L:down", "L:up"}, false},
        QuickTapCase{"TwoMouseClicksInOneFrame",
                     {"LlLl"},
                     true,
                     {"L:down", "L:up", "L:click", "L:down", "L:up", "L:click"},
                     false}),
    ::testing::PrintToStringParamName());

TEST_F(EventSystemTest, GroupThatDoesNotBlockRaycastsLetsTheClickReachTheWidgetBelow) {
    int below = 0;
    int above = 0;
    MakeButton("below", {0, 0}, &below);
    // A full-screen panel drawn over it, holding a button on the same spot.
    engine::GameObject* panel = Widget("panel", {0, 0}, {1080, 1920});
    auto* group = panel->AddComponent<engine::CanvasGroup>();
    // The flag on the panel's group covers the panel and the button inside it, so the tap falls
    // through both to the lower button.
    group->blocksRaycasts = false;
    MakeButton("above", {0, 0}, &above, panel);

    Tap(kCentre);
    EXPECT_EQ(below, 1);
    EXPECT_EQ(above, 0);

    group->blocksRaycasts = true;  // the panel is on top once it blocks
    Tap(kCentre);
    EXPECT_EQ(below, 1);
    EXPECT_EQ(above, 1);
}

// The cases are made before any fixture exists, so each one holds a function that receives the
// running test's fixture and builds the scene there.
struct TopCase {
    const char* name;
    // Builds the scene on the fixture and returns the object that must be on top at the centre.
    std::function<engine::GameObject*(UiTest&)> build;
};
// Names the case in test names and failure messages.
void PrintTo(const TopCase& c, std::ostream* out) {
    *out << c.name;
}

class TopmostTest : public EventSystemTest, public ::testing::WithParamInterface<TopCase> {};

TEST_P(TopmostTest, TheWidgetDrawnLastIsHit) {
    engine::GameObject* expected = GetParam().build(*this);
    // The scene goes through one frame before it is queried. The hit test is asked directly, with
    // no pointer pressed, so the result does not depend on handlers or event routing.
    Step();
    EXPECT_EQ(Events().RaycastUi(kCentre), expected);
}

// Gives a case a canvas of its own; widgets join it by passing the returned object as their
// parent.
engine::GameObject* MakeCanvas(const char* name, int sortOrder) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->AddComponent<engine::Canvas>()->sortOrder = sortOrder;
    return go;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TopmostTest,
    ::testing::Values(
        TopCase{"LaterSibling",
                [](UiTest& t) {
                    t.Widget("first", {0, 0}, {100, 100});
                    return t.Widget("second", {0, 0}, {100, 100});
                }},
        TopCase{"ChildOverParent",
                [](UiTest& t) {
                    engine::GameObject* parent = t.Widget("parent", {0, 0}, {300, 300});
                    engine::GameObject* child = t.Widget("child", {0, 0}, {100, 100}, parent);
                    // At 500 from the centre and 100 wide, it starts 450 away, so being later in
                    // order does not put it on top at the tested point.
                    t.Widget("after", {500, 0}, {100, 100});  // later, but elsewhere
                    return child;
                }},
        TopCase{"DeeperChildOfEarlierSiblingLosesToLaterSibling",
                [](UiTest& t) {
                    // Depth in the tree does not count against sibling order: everything under a
                    // is drawn before b, so b covers a's child too.
                    engine::GameObject* a = t.Widget("a", {0, 0}, {300, 300});
                    t.Widget("a child", {0, 0}, {100, 100}, a);
                    return t.Widget("b", {0, 0}, {300, 300});
                }},
        TopCase{"InactiveAndNonTargetsAreSkipped",
                [](UiTest& t) {
                    engine::GameObject* under = t.Widget("under", {0, 0}, {100, 100});
                    // Both skipped widgets come later than the expected one and cover the same
                    // spot, so either would win if its inactive state or its cleared raycastTarget
                    // were ignored.
                    t.Widget("hidden", {0, 0}, {100, 100})->SetActive(false);
                    t.Widget("glass", {0, 0}, {100, 100})
                        ->GetComponent<engine::Image>()
                        ->raycastTarget = false;
                    return under;
                }},
        TopCase{"HigherSortOrderCanvasWins",
                [](UiTest& t) {
                    // The winning canvas is built first, so creation order speaks against it and
                    // only its sort order of 5 can put its widget on top.
                    engine::GameObject* top = MakeCanvas("overlay", 5);
                    engine::GameObject* hit = t.Widget("on overlay", {0, 0}, {100, 100}, top);
                    engine::GameObject* low = MakeCanvas("later but lower", -1);
                    t.Widget("on lower", {0, 0}, {100, 100}, low);
                    t.Widget("on default", {0, 0}, {100, 100});
                    return hit;
                }},
        TopCase{"EqualSortOrderLaterCanvasWins",
                [](UiTest& t) {
                    t.Widget("on default", {0, 0}, {100, 100});
                    return t.Widget("on second", {0, 0}, {100, 100}, MakeCanvas("second", 0));
                }}),
    ::testing::PrintToStringParamName());

TEST_F(EventSystemTest, PressThatMovesOffTheButtonIsNotAClick) {
    int clicks = 0;
    Watch(MakeButton("button", {0, 0}, &clicks), "b");
    Press(kCentre);
    // The button is 100 high and so ends 50 from its centre; 400 is far outside. The release is
    // still delivered to the object that took the press, but no click follows because the pointer
    // is elsewhere.
    MoveTo(kCentre + glm::vec2(0, 400));
    Release(kCentre + glm::vec2(0, 400));
    EXPECT_EQ(clicks, 0);
    EXPECT_THAT(journal, ElementsAre("b:down", "b:up")) << "the press still ends on its target";

    // Nor is a press that starts beside it and is released over it.
    journal.clear();
    // This press finds no widget, so it has no target, and ending over the button gives that
    // button neither an up nor a click.
    Press(kCentre + glm::vec2(0, 400));
    MoveTo(kCentre);
    Release(kCentre);
    EXPECT_EQ(clicks, 0);
    EXPECT_THAT(journal, IsEmpty());

    // Moving off and back before the release is a click.
    Press(kCentre);
    // Only the place of the release matters, not the path. The move is longer than the drag
    // threshold, but nothing here handles drags, so the button keeps the press.
    MoveTo(kCentre + glm::vec2(0, 400));
    MoveTo(kCentre);
    Release(kCentre);
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, PressOnOneButtonReleasedOverAnotherClicksNeither) {
    int left = 0;
    int right = 0;
    Watch(MakeButton("left", {-300, 0}, &left), "left");
    Watch(MakeButton("right", {300, 0}, &right), "right");
    Press(kCentre + glm::vec2(-300, 0));
    // The right button must stay silent altogether: the up goes to the press's target on the left,
    // and a click needs press and release on the same one.
    MoveTo(kCentre + glm::vec2(300, 0));
    Release(kCentre + glm::vec2(300, 0));
    EXPECT_EQ(left, 0);
    EXPECT_EQ(right, 0);
    EXPECT_THAT(journal, ElementsAre("left:down", "left:up"));
}

// Takes releases and clicks but not presses, so it is found as the press's target through its
// click handler; journals the press object each event names.
class UpAndClickRecorder : public engine::Component,
                           public engine::PointerUpHandler,
                           public engine::PointerClickHandler {
public:
    ENGINE_TYPE_NAME("Test.UpAndClickRecorder")

    explicit UpAndClickRecorder(Journal* journal) : journal_(journal) {}
    void OnPointerUp(const engine::PointerEventData& d) override { Note("up", d); }
    void OnPointerClick(const engine::PointerEventData& d) override { Note("click", d); }

private:
    // Writes "nothing" when an event has no press object, so a missing target shows as a readable
    // mismatch in the journal rather than a null dereference.
    void Note(const std::string& what, const engine::PointerEventData& d) {
        journal_->push_back(what + " pressed " +
                            (d.pressObject != nullptr ? d.pressObject->GetName() : "nothing"));
    }
    Journal* journal_;
};

TEST_F(EventSystemTest, WidgetWithoutADownHandlerStillOwnsThePressItsClickHandlerTook) {
    Widget("w", {0, 0}, {200, 100})->AddComponent<UpAndClickRecorder>(&journal);
    Tap(kCentre);
    EXPECT_THAT(journal, ElementsAre("up pressed w", "click pressed w"));
}

TEST_F(EventSystemTest, PointerOverUiAsksTheSameHitTest) {
    Widget("image", {0, 0}, {200, 200});
    engine::GameObject* glass = Widget("glass", {0, 400}, {200, 200});
    glass->AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;
    struct Case {
        glm::vec2 at;
        bool over;
    };
    // The image and the glass each reach 100 from their own centres. The first point lies on the
    // image, the second on the glass, whose group lets rays through, and the third, 400 to the
    // side, on neither.
    for (const Case& c : {Case{kCentre, true}, Case{kCentre + glm::vec2(0, 400), false},
                          Case{kCentre + glm::vec2(400, 0), false}}) {
        Press(c.at);
        // Asked between press and release, while finger 0 is still down. An id with no pointer
        // behind it answers false rather than failing.
        EXPECT_EQ(Events().IsPointerOverUi(0), c.over) << Vec(c.at);
        EXPECT_FALSE(Events().IsPointerOverUi(1)) << "no such finger";
        Release(c.at);
    }
}

TEST_F(EventSystemTest, WithNoTouchTheMouseIsPointerZero) {
    Widget("image", {0, 0}, {200, 200});
    engine::Input& input = engine::Input::Get();
    // Moving is enough: the mouse counts as a pointer without any button being held.
    input.QueueMouseMove(kCentre.x, kCentre.y);
    Step();
    EXPECT_TRUE(Events().IsPointerOverUi(0));
    input.QueueMouseMove(10, 10);
    Step();
    EXPECT_FALSE(Events().IsPointerOverUi(0));

    // A touch takes pointer 0 from the mouse while it lasts.
    input.QueueMouseMove(kCentre.x, kCentre.y);
    // The mouse rests over the image while the finger is in a corner, so false here shows that
    // pointer 0 is the finger.
    Press({10, 10});
    EXPECT_FALSE(Events().IsPointerOverUi(0));
    Release({10, 10});
    // One more frame passes without a touch, after which pointer 0 is the mouse again, still at
    // the centre where it was last moved.
    Step();
    EXPECT_TRUE(Events().IsPointerOverUi(0));
}

TEST_F(EventSystemTest, DragReportsBeginMovesAndEndWithPositionsAndDeltas) {
    Record(Widget("w", {0, 0}, {400, 400}), "w");
    Press({540, 960});
    MoveTo({545, 960});  // within the 10-pixel threshold: no drag yet
    // Now (20,10) from the press, about 22 pixels, so the drag begins. Its delta is taken from the
    // previous position (545,960), which gives (15,10), and the same frame reports both the begin
    // and the first drag.
    MoveTo({560, 970});
    MoveTo({600, 1000});
    Step();  // standing still: nothing
    // The recorder took both the press and the drag, so the press was never given up and the
    // release still clicks. The end comes last, with a zero delta because the pointer did not move
    // in that frame.
    Release({600, 1000});
    EXPECT_THAT(journal, ElementsAre("w:down", "w:begin at (560,970) from (540,960) by (15,10)",
                                     "w:drag at (560,970) from (540,960) by (15,10)",
                                     "w:drag at (600,1000) from (540,960) by (40,30)", "w:up",
                                     "w:click", "w:end at (600,1000) from (540,960) by (0,0)"));
}

TEST_F(EventSystemTest, DragBeginsAtADistanceOfExactlyTheThreshold) {
    Record(Widget("w", {0, 0}, {400, 400}), "w");
    struct Case {
        glm::vec2 by;  // from the press; 3-4-5 triangles give whole distances in floats
        bool begins;
    };
    // The distances are about 9.2, exactly 10 and exactly 10, so reaching the threshold is enough.
    // The last case also moves in a negative direction, which a check on signed components would
    // miss.
    for (const Case& c : {Case{{6, 7}, false}, Case{{6, 8}, true}, Case{{0, -10}, true}}) {
        SCOPED_TRACE(Vec(c.by));
        journal.clear();
        Press(kCentre);
        MoveTo(kCentre + c.by);
        Release(kCentre + c.by);
        EXPECT_EQ(std::any_of(journal.begin(), journal.end(),
                              [](const std::string& e) { return e.starts_with("w:begin"); }),
                  c.begins);
    }
}

TEST_F(EventSystemTest, DragTakenByAnAncestorLetsGoOfThePressWithoutAClick) {
    engine::GameObject* list = Widget("list", {0, 0}, {600, 600});
    list->AddComponent<DragRecorder>(&journal);
    int clicks = 0;
    Watch(MakeButton("cell", {0, 0}, &clicks, list), "cell");

    Press(kCentre);
    // A move of 30 passes the threshold but stays inside the cell, which reaches 50 from its
    // centre. The missing click is therefore due to the drag alone. The cell gets its up before
    // the list's begin, so it is never pressed while the list drags.
    MoveTo(kCentre + glm::vec2(0, 30));
    Release(kCentre + glm::vec2(0, 30));  // still over the cell
    EXPECT_EQ(clicks, 0);
    EXPECT_THAT(journal, ElementsAre("cell:down", "cell:up", "list:begin", "list:drag by (0,30)",
                                     "list:end"));
}

TEST_F(EventSystemTest, EventsGoToTheNearestAncestorThatHandlesThem) {
    engine::GameObject* outer = Widget("outer", {0, 0}, {600, 600});
    Record(outer, "outer");
    engine::GameObject* inner = Child("inner", outer);
    Record(inner, "inner");
    // The icon is what the pointer hits; the search for a handler then climbs from it and stops at
    // inner, so outer hears nothing.
    Widget("icon", {0, 0}, {100, 100}, inner);  // no handlers of its own
    Tap(kCentre);
    EXPECT_THAT(journal, ElementsAre("inner:down", "inner:up", "inner:click"));

    // A disabled handler is passed over as if it were absent, and the search goes on to outer.
    inner->GetComponent<PointerRecorder>()->SetEnabled(false);
    journal.clear();
    Tap(kCentre);
    EXPECT_THAT(journal, ElementsAre("outer:down", "outer:up", "outer:click"));
}

TEST_F(EventSystemTest, ThrowingHandlerIsLoggedAndTheOthersStillRun) {
    struct Thrower : engine::Component, engine::PointerClickHandler {
    public:
        ENGINE_TYPE_NAME("Test.Thrower")
    public:
        void OnPointerClick(const engine::PointerEventData&) override {
            throw std::runtime_error("click went wrong");
        }
    };
    engine::GameObject* w = Widget("w", {0, 0}, {100, 100});
    // The failures sit at two levels: this handler throws beside the button's own on the same
    // object, and the button's first listener throws ahead of the counting one. The count reaches
    // 1 only if each failure is contained where it happens.
    w->AddComponent<Thrower>();
    int clicks = 0;
    auto* button = w->AddComponent<engine::Button>();
    button->onClick.AddListener([] { throw std::logic_error("listener went wrong"); });
    button->onClick.AddListener([&] { ++clicks; });

    Tap(kCentre);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "click went wrong"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "listener went wrong"));
}

TEST_F(EventSystemTest, NonInteractableButtonTakesTheClickButDoesNothing) {
    struct Case {
        const char* name;
        std::function<void(engine::Button&)> disable;
    };
    const Case cases[] = {
        {"own flag", [](engine::Button& b) { b.interactable = false; }},
        {"group", [](engine::Button& b) {
             // The group goes on the holder, the button's parent, so this case disables the button
             // through an ancestor and leaves its own flag alone.
             b.GetGameObject()->GetParent()->AddComponent<engine::CanvasGroup>()->interactable =
                 false;
         }}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* holder = Widget("holder", {0, 0}, {600, 600});
        // The holder would journal whatever its child let through, so an empty journal shows that
        // the disabled button still consumed the press, release and click.
        Record(holder, "holder");
        int clicks = 0;
        engine::Button* button = MakeButton("button", {0, 0}, &clicks, holder);
        c.disable(*button);
        journal.clear();
        Tap(kCentre);
        EXPECT_EQ(clicks, 0);
        EXPECT_THAT(journal, IsEmpty()) << "the event does not pass the button";
        // Takes the button along with the holder, and the step completes the removal. The next
        // case then starts with no old widget on the spot, and no listener is left pointing at
        // this round's counter.
        engine::Object::Destroy(holder);
        Step();
    }
}

TEST_F(EventSystemTest, CanceledOrVanishedPressIsNoClick) {
    int clicks = 0;
    Watch(MakeButton("button", {0, 0}, &clicks), "b");
    Press(kCentre);
    // The finger is still over the button, so only the cancel itself can be what prevents the
    // click; the up is still sent to close the press.
    Touch(engine::TouchPhase::Canceled, kCentre);
    EXPECT_EQ(clicks, 0);
    EXPECT_THAT(journal, ElementsAre("b:down", "b:up"));

    // The mouse is pointer 0 only while no finger is down: a touch that begins while the button
    // is held makes the mouse's press vanish, whichever finger id the touch has.
    engine::Input& input = engine::Input::Get();
    // Finger 0 has the same id as the mouse's pointer, so the change of pointer cannot be noticed
    // by id alone; finger 3 covers the plain case of differing ids.
    for (const int finger : {3, 0}) {
        SCOPED_TRACE(finger);
        journal.clear();
        input.QueueMouseMove(kCentre.x, kCentre.y);
        input.QueueMouseButton(0, true);
        Step();
        input.QueueTouch(finger, engine::TouchPhase::Began, 10, 10);
        Step();
        EXPECT_THAT(journal, ElementsAre("b:down", "b:up"));
        // The mouse button is still held when the finger lifts and the mouse becomes pointer 0
        // again. That must not count as a new press, nor may the later mouse release end one.
        input.QueueTouch(finger, engine::TouchPhase::Ended, 10, 10);
        Step();
        input.QueueMouseButton(0, false);
        Step();
        EXPECT_EQ(clicks, 0);
        EXPECT_THAT(journal, ElementsAre("b:down", "b:up")) << "the mouse's release adds nothing";
    }
}

TEST_F(EventSystemTest, TargetDestroyedDuringThePressIsSkippedSafely) {
    engine::GameObject* w = Widget("w", {0, 0}, {100, 100});
    Record(w, "w");
    Press(kCentre);
    // The press still refers to this object, so the release has to notice that it is gone: no up
    // and no click are delivered.
    engine::Object::Destroy(w);
    Step();
    Step();  // its memory is gone now
    Release(kCentre);
    EXPECT_THAT(journal, ElementsAre("w:down"));
}

TEST_F(EventSystemTest, PointerThatMissesTheUiReachesTheColliderUnderIt) {
    engine::GameObject* eye = engine::GameObject::Create("eye");
    eye->SetTag(engine::Camera::kMainCameraTag);
    eye->AddComponent<engine::Camera>();
    // A gun 10 m ahead whose tappable part is a child collider on a layer of its own.
    engine::GameObject* gun = engine::GameObject::Create("gun");
    gun->GetTransform()->SetPosition({0, 0, 10});
    // The recorder sits on the gun while the collider is on its child, so world hits climb to the
    // nearest handler just as UI hits do.
    Record(gun, "gun");
    engine::GameObject* part = engine::GameObject::Create("part");
    part->GetTransform()->SetParent(gun->GetTransform(), false);
    part->SetLayer(9);
    part->AddComponent<engine::BoxCollider>()->SetSize({2, 2, 2});

    Tap(kCentre);
    EXPECT_THAT(journal, ElementsAre("gun:down", "gun:up", "gun:click"));
    EXPECT_FALSE(Events().IsPointerOverUi(0));

    journal.clear();
    // Clears bit 9 alone, the layer of the part, so all other layers would still take events.
    Events().worldEventMask = ~(1u << 9);
    Tap(kCentre);
    EXPECT_THAT(journal, IsEmpty()) << "layers outside the mask take no events";

    // Restoring the mask makes the part reachable again, so the widget is the only reason for the
    // empty journal that follows. The widget has no handlers, yet hitting it is enough to keep the
    // event from the world.
    Events().worldEventMask = engine::kDefaultRaycastLayers;
    Widget("button over it", {0, 0}, {200, 200});
    Tap(kCentre);
    EXPECT_THAT(journal, IsEmpty()) << "the UI is in front of the world";
}

}  // namespace
}  // namespace uitest
