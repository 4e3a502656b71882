/*
 * Runs the store review as one routine with two waits, first for the review info and then for the
 * launched flow. A failed request opens the store page and ends the routine, so the launch is
 * reached only with a result in hand.
 */
#include "services/popups/InAppReview.h"

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/tasks/Awaiters.h"
#include "platform/Services.h"
#include "services/FirstInstance.h"

namespace {

// The store's application-details link for this game.
void OpenStorePage() {
    platform::DeviceBridge& bridge = platform::Services::Get().GetDeviceBridge();
    bridge.OpenUrl("market://details?id=" + bridge.ApplicationIdentifier());
}

}  // namespace

void InAppReview::OnCreate() {
    services::RegisterFirstInstance(Instance, *this);
}

void InAppReview::StartRequestReview() {
    engine::Routines::Start(*this, RequestReview());
}

engine::Routine InAppReview::RequestReview() {
    platform::StoreReview& reviewManager = platform::Services::Get().GetStoreReview();
    const std::shared_ptr<platform::ReviewOperation> request = reviewManager.RequestReviewFlow();
    // The lambda captures its own shared_ptr, which keeps the operation alive while the wait polls
    // it.
    const auto requestDone = [request] { return request->isDone; };
    co_await engine::WaitUntil(requestDone);
    // A request that reports no error but brings no result is treated as failed too, since the
    // launch dereferences the result.
    if (request->error != platform::ReviewErrorCode::NoError || !request->result) {
        OpenStorePage();
        co_return;
    }
    std::optional<platform::ReviewInfo> playReviewInfo = request->result;
    const std::shared_ptr<platform::ReviewOperation> launch =
        reviewManager.LaunchReviewFlow(*playReviewInfo);
    const auto launchDone = [launch] { return launch->isDone; };
    co_await engine::WaitUntil(launchDone);
    playReviewInfo.reset();
    if (launch->error != platform::ReviewErrorCode::NoError) {
        OpenStorePage();
    }
}
