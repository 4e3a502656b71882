// The store review: the flow requested then launched, each waited for frame by frame, and the
// store page opened instead when either step reports an error.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "platform/ServicesConfig.h"
#include "services/popups/InAppReview.h"
#include "tests/services/popups/PopupFixture.h"

namespace servicestest {
namespace {

using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

class InAppReviewTest : public PopupFixture {
protected:
    // The events are returned in the order they were traced, so a test can compare the whole
    // course of the flow. An event without the field gives an empty text and would fail that
    // comparison.
    std::vector<std::string> ReviewSteps() const {
        std::vector<std::string> steps;
        for (const auto& fields : Events("review")) {
            steps.push_back(fields.value("event", ""));
        }
        return steps;
    }
    std::vector<std::string> OpenedUrls() const {
        std::vector<std::string> urls;
        for (const auto& fields : Events("open_url")) {
            urls.push_back(fields.value("url", ""));
        }
        return urls;
    }
};

TEST_F(InAppReviewTest, AFailedStepOpensTheStorePageInstead) {
    struct Case {
        const char* what;
        platform::ReviewOutcome outcome;
        std::vector<std::string> steps;
        bool storePage;
    };
    // The flow ends at the first step that fails: after a failed request nothing is launched, and
    // the store page opens in both failing cases.
    const Case cases[] = {
        {"flow shown",
         platform::ReviewOutcome::Ok,
         {"request", "request_ok", "launch", "launch_ok"},
         false},
        {"request fails", platform::ReviewOutcome::Fail, {"request", "request_failed"}, true},
        {"launch fails",
         platform::ReviewOutcome::LaunchFail,
         {"request", "request_ok", "launch", "launch_failed"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The outcome and the application ID must be set before the services are installed from
        // them. The ID returns in the store address below.
        config.review = c.outcome;
        config.settings.applicationId = "com.example.ducks";
        InstallServices();
        // Events of the previous case would otherwise count as steps of this one.
        trace.clear();

        // The same component serves each case, so a review must be able to start again after one
        // that failed.
        review->StartRequestReview();
        // No frame has passed yet, so the answer to the request can't have been handled.
        EXPECT_THAT(ReviewSteps(), ElementsAreArray({"request"})) << "nothing completes at once";
        StepSeconds(1.0);

        EXPECT_THAT(ReviewSteps(), ElementsAreArray(c.steps));
        if (c.storePage) {
            EXPECT_THAT(OpenedUrls(), ElementsAreArray({"market://details?id=com.example.ducks"}));
        } else {
            EXPECT_THAT(OpenedUrls(), IsEmpty());
        }
    }
}

TEST_F(InAppReviewTest, TheFirstOneStaysAcrossLoadsAndALaterCopyRemovesItsObject) {
    ASSERT_EQ(InAppReview::Instance.Get(), review.Get());
    // A reference is held because the object is expected to be destroyed, and it then tests false.
    const engine::Ref<engine::GameObject> copy = engine::GameObject::Create("InAppReview(2)");
    copy->AddComponent<InAppReview>();
    Step();
    EXPECT_FALSE(copy);
    // The copy must leave the registered instance alone, both when it starts and when it goes.
    EXPECT_EQ(InAppReview::Instance.Get(), review.Get());

    runtime.GetSceneManager().SetBuildList({{"Hunt", nullptr}});
    runtime.GetSceneManager().LoadScene("Hunt");
    EXPECT_TRUE(review) << "the review went with the scene";
}

}  // namespace
}  // namespace servicestest
