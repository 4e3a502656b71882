/*
 * Drives the rating panel around `_rateCount`, a star position from 0 to 4 or kNoStar. Clicks go
 * through OnChooseStar, which restarts the ChooseStar fill, while the Rate button and RateForUs
 * both end in the Rate routine. The buttons are wired once in OnStart, which also resets the
 * choice.
 */
#include "services/popups/PanelRating.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/tasks/Awaiters.h"
#include "engine/ui/Image.h"
#include "services/popups/InAppReview.h"

namespace {

// The prompt knows five stars, whatever else the scene gives it.
constexpr int kStarCount = 5;

void SetShowRateOff() {
    // Despite the key's name, 1 means the prompt is off; CheckShow reads a missing key as 0 and
    // shows it.
    engine::PreferenceStore::SetInt(PanelRating::kShowRateKey, 1);
    engine::PreferenceStore::Save();
}

}  // namespace

void PanelRating::CheckShow() {
    if (engine::PreferenceStore::GetInt(kShowRateKey, 0) == 0) {
        GetGameObject()->SetActive(true);
    }
}

void PanelRating::Hide() {
    GetGameObject()->SetActive(false);
}

void PanelRating::OnStart() {
    for (int i = 0; i < static_cast<int>(_btnArray.size()); ++i) {
        _btnArray[i]->onClick.AddListener([this, i] { OnChooseStar(i); });
    }
    _btnRate->onClick.AddListener([this] { OnRate(); });
    _btnLater->onClick.AddListener([this] { Hide(); });
    _btnNever->onClick.AddListener([this] { OnNever(); });

    _rateCount = kNoStar;
    for (int i = 0; i < static_cast<int>(_btnArray.size()); ++i) {
        ShowStar(i, true);
    }
    _btnRate->interactable = true;
}

void PanelRating::OnChooseStar(int star) {
    // Position 5 is refused even with more buttons, so a click can never store kNoStar.
    if (star < 0 || star >= kStarCount || star >= static_cast<int>(_btnArray.size())) {
        return;
    }
    _rateCount = star;
    // The stars above the choice go empty at once; those up to it fill one by one.
    for (int i = star + 1; i < static_cast<int>(_btnArray.size()); ++i) {
        ShowStar(i, false);
    }
    // Stops a fill still in progress, so that quick clicks leave one routine painting the stars.
    engine::Routines::Stop(choosing_);
    choosing_ = engine::Routines::Start(*this, ChooseStar());
}

engine::Routine PanelRating::ChooseStar() {
    // Position 2 fills stars 0, 1 and 2, with 0.1 s after each.
    for (int i = 0; i <= _rateCount && i < static_cast<int>(_btnArray.size()); ++i) {
        ShowStar(i, true);
        co_await engine::Delay(0.1);
    }
    _btnRate->interactable = true;
}

void PanelRating::RateForUs(int rateCount) {
    if (rateCount < 0 || rateCount > kNoStar) {
        return;
    }
    _rateCount = rateCount;
    engine::Routines::Start(*this, Rate(rateCount));
}

void PanelRating::OnRate() {
    // The rating is passed by value, so a star chosen during the closing delay does not alter this
    // run.
    engine::Routines::Start(*this, Rate(_rateCount));
    SetShowRateOff();
}

void PanelRating::OnNever() {
    SetShowRateOff();
    Hide();
}

engine::Routine PanelRating::Rate(int rateCount) {
    // Position 4 is the fifth star, and kNoStar (5) passes as well.
    if (rateCount >= 4) {
        if (InAppReview::Instance) {
            InAppReview::Instance->StartRequestReview();
        } else {
            // The panel still closes: a missing review object must not leave the player stuck.
            engine::Log::Error("PanelRating: no InAppReview is registered, so no review is asked");
        }
    }
    // The wait grows with the rating: 0.5 s for the first star, 0.9 s for the fifth and 1.0 s for
    // kNoStar.
    co_await engine::Delay(rateCount * 0.1 + 0.5);
    Hide();
}

// Callers must pass a valid index into `_btnArray`; a button without an Image is skipped.
void PanelRating::ShowStar(int star, bool gold) {
    engine::Image* image = _btnArray[star]->GetComponent<engine::Image>();
    if (image != nullptr) {
        image->sprite = gold ? _goldStar : _emptyStar;
    }
}
