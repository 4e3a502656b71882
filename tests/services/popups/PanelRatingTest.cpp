// The rating prompt: offered on every second start until Rate or Never, stars that show the
// choice, and Rate asking for the store review only for the fifth star or no star.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "services/popups/InAppReview.h"
#include "services/popups/PanelRating.h"
#include "services/popups/RatingChecker.h"
#include "tests/services/popups/PopupFixture.h"

namespace servicestest {
namespace {

using ::testing::ElementsAreArray;

// Goes through the button's own click handler, so what a test sees afterwards also depends on the
// panel having hooked that button up.
void Click(engine::Button& button) {
    button.OnPointerClick(engine::PointerEventData{});
}

// Builds a panel with five stars and three buttons by hand. Tests reach it two ways: StartChecker
// goes through a RatingChecker and advances its count of starts, while ShowPanel activates the
// panel directly and leaves that count alone. Time moves only through Step and StepSeconds, at 60
// frames a second: 6 frames make 0.1 s.
class PanelRatingTest : public PopupFixture {
protected:
    PanelRatingTest() {
        // The count is static and outlives each test, so it is cleared here and in the destructor;
        // a leftover odd count would swap which starts offer the prompt.
        RatingChecker::_countHere = 0;
        // Built inactive, as a scene holds it, so the fields are set before it first starts.
        engine::GameObject* root = engine::GameObject::Create("PanelRating");
        root->SetActive(false);
        panel = root->AddComponent<PanelRating>();
        panel->_goldStar = "star_gold";
        panel->_emptyStar = "star_empty";
        for (int i = 0; i < 5; ++i) {
            engine::GameObject* star = engine::GameObject::Create("Star" + std::to_string(i));
            star->GetTransform()->SetParent(root->GetTransform());
            // A sprite that is neither gold nor empty, so a star the panel failed to paint matches
            // no expected list.
            star->AddComponent<engine::Image>()->sprite = "star_drawn";
            // The position in _btnArray is the star's index, 0 to 4, which the tests pass to
            // OnChooseStar.
            panel->_btnArray.push_back(star->AddComponent<engine::Button>());
        }
        panel->_btnRate = Child(*root, "Rate");
        panel->_btnLater = Child(*root, "Later");
        panel->_btnNever = Child(*root, "Never");
    }
    ~PanelRatingTest() override { RatingChecker::_countHere = 0; }

    static engine::Button* Child(engine::GameObject& root, const std::string& name) {
        engine::GameObject* child = engine::GameObject::Create(name);
        child->GetTransform()->SetParent(root.GetTransform());
        return child->AddComponent<engine::Button>();
    }

    // One start of a RatingChecker, as each load of its scene makes; true when the panel shows.
    bool StartChecker() {
        engine::GameObject* checker = engine::GameObject::Create("RatingChecker");
        // The panel is assigned before the frame is stepped, so the checker has it when it runs.
        checker->AddComponent<RatingChecker>()->_panelRating = panel;
        Step();
        engine::Object::Destroy(checker);
        return Shown();
    }
    void ShowPanel() {
        panel->GetGameObject()->SetActive(true);
        Step();
    }
    bool Shown() const { return panel->GetGameObject()->IsActiveSelf(); }

    std::vector<std::string> Stars() const {
        std::vector<std::string> sprites;
        for (const auto& star : panel->_btnArray) {
            sprites.push_back(star->GetComponent<engine::Image>()->sprite);
        }
        return sprites;
    }
    // The star is a zero-based index: 1 gives two gold and three empty, 4 gives all gold.
    static std::vector<std::string> GoldUpTo(int star) {
        std::vector<std::string> sprites;
        for (int i = 0; i < 5; ++i) {
            sprites.push_back(i <= star ? "star_gold" : "star_empty");
        }
        return sprites;
    }
    // The preference as a new run would read it from the file.
    static int SavedShowRate() {
        engine::PreferenceStore::Reload();
        // The default of 0 makes a key that was not saved read the same as a prompt still switched
        // on.
        return engine::PreferenceStore::GetInt(PanelRating::kShowRateKey, 0);
    }

    engine::Ref<PanelRating> panel;
};

TEST_F(PanelRatingTest, OfferedOnEverySecondStartUntilSwitchedOff) {
    std::vector<bool> offered;
    for (int start = 1; start <= 4; ++start) {
        offered.push_back(StartChecker());
        // StartChecker reports only whether the panel is visible, so one left open from start 2
        // would make start 3 look like an offer.
        panel->Hide();
    }
    EXPECT_THAT(offered, ElementsAreArray({false, true, false, true}));

    engine::PreferenceStore::SetInt(PanelRating::kShowRateKey, 1);
    // Start 5 would be skipped anyway; start 6 is the one that proves the switch works.
    for (int start = 5; start <= 6; ++start) {
        EXPECT_FALSE(StartChecker()) << "start " << start;
    }
}

TEST_F(PanelRatingTest, StarsUpToTheChosenOneFillOneByOneAndTheRestAreEmpty) {
    ShowPanel();
    EXPECT_THAT(Stars(), ElementsAreArray(GoldUpTo(4))) << "shown with every star gold";

    Click(*panel->_btnArray[0]);
    EXPECT_EQ(panel->RateCount(), 0);
    EXPECT_THAT(Stars(), ElementsAreArray(GoldUpTo(0))) << "a lower choice empties the others";
    StepSeconds(0.5);

    panel->OnChooseStar(4);
    EXPECT_EQ(panel->RateCount(), 4);
    for (int star = 1; star <= 4; ++star) {
        SCOPED_TRACE(star);
        // The next star is still empty after 5 frames and turns gold on the 6th, so star 3 fills
        // on frame 18 after the choice.
        Step(5);
        EXPECT_THAT(Stars(), ElementsAreArray(GoldUpTo(star - 1)));
        Step(1);
        EXPECT_THAT(Stars(), ElementsAreArray(GoldUpTo(star))) << "one star each 0.1 s";
    }

    panel->OnChooseStar(1);
    EXPECT_THAT(Stars(), ElementsAreArray(GoldUpTo(1)));
    // Waits well past a full fill to show that no later step turns the emptied stars gold again.
    StepSeconds(1.0);
    EXPECT_THAT(Stars(), ElementsAreArray(GoldUpTo(1)));

    // Both neighbours of the valid range 0 to 4 and one value further out; each must leave the
    // earlier choice of 1 as it was.
    for (const int outside : {-1, 5, 9}) {
        SCOPED_TRACE(outside);
        panel->OnChooseStar(outside);
        StepSeconds(0.5);
        EXPECT_EQ(panel->RateCount(), 1);
        EXPECT_THAT(Stars(), ElementsAreArray(GoldUpTo(1)));
    }
}

// Rate with each choice: the review only for the fifth star or none, the panel hidden after
// rateCount * 0.1 + 0.5 s of scaled time, and the prompt off for good.
TEST_F(PanelRatingTest, RateAsksForTheReviewOnlyForTheFifthStarOrNone) {
    struct Case {
        const char* what;
        int star;  // -1: Rate with no star chosen
        bool review;
        // At 60 frames a second the fourth star, index 3, gives 3 * 0.1 + 0.5 = 0.8 s, or 48
        // frames. No star takes 60 frames, so it counts as 5.
        int framesToHide;
    };
    const Case cases[] = {
        {"no star", -1, true, 60},
        {"fifth star", 4, true, 54},
        {"fourth star", 3, false, 48},
        {"first star", 0, false, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous case left the prompt switched off; clearing and saving makes the 1 read
        // below come from this case's click.
        engine::PreferenceStore::DeleteAll();
        engine::PreferenceStore::Save();
        ShowPanel();
        if (c.star >= 0) {
            Click(*panel->_btnArray[c.star]);
            StepSeconds(0.6);
        }
        // Review events add up across the cases, so each one compares against its own starting
        // count.
        const int reviewsBefore = ReviewRequests();

        Click(*panel->_btnRate);
        EXPECT_EQ(SavedShowRate(), 1) << "saved at once";
        // Stopping one frame short and then stepping once pins the hide to an exact frame.
        Step(c.framesToHide - 1);
        EXPECT_TRUE(Shown());
        Step();
        EXPECT_FALSE(Shown());
        // Runs on after the hide so that a late or repeated request would be counted too.
        StepSeconds(1.0);
        EXPECT_EQ(ReviewRequests() - reviewsBefore, c.review ? 1 : 0);
    }
    // These are the first checker starts in this test, so the second is the even one that would
    // otherwise offer the prompt.
    EXPECT_FALSE(StartChecker());
    EXPECT_FALSE(StartChecker()) << "Rate switches the prompt off";
}

TEST_F(PanelRatingTest, RateForUsRatesWithoutSwitchingThePromptOff) {
    ShowPanel();
    panel->RateForUs(4);
    EXPECT_EQ(panel->RateCount(), 4);
    // Choice 4 hides after 0.9 s, inside this wait.
    StepSeconds(1.0);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(ReviewRequests(), 1);
    EXPECT_EQ(SavedShowRate(), 0);
}

TEST_F(PanelRatingTest, LaterHidesUntilTheNextEvenStartAndNeverForGood) {
    ASSERT_FALSE(StartChecker());
    ASSERT_TRUE(StartChecker());
    Click(*panel->_btnLater);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(SavedShowRate(), 0);
    EXPECT_FALSE(StartChecker());
    ASSERT_TRUE(StartChecker()) << "Later keeps the prompt";

    Click(*panel->_btnNever);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(SavedShowRate(), 1) << "saved at once";
    // Covers two even starts, 6 and 8, where the prompt would be due.
    for (int start = 5; start <= 8; ++start) {
        EXPECT_FALSE(StartChecker()) << "start " << start;
    }
    StepSeconds(1.0);
    EXPECT_EQ(ReviewRequests(), 0);
}

}  // namespace
}  // namespace servicestest
