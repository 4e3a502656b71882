#pragma once
// The rating prompt: five star buttons and Rate, Later and Never. Its scene object is the panel:
// inactive until CheckShow shows it. Choosing a star fills the stars up to it with `_goldStar`
// (one every 0.1 s of scaled time) and shows the others as `_emptyStar`; Rate asks InAppReview for
// the store review when the fifth star is chosen or none is, then hides the panel. Rate and Never
// set the preference "IS_SHOW_RATE", which keeps the prompt away for good; Later only hides it.
//
// The buttons are bound when the panel first starts, so set the fields before its object is
// first activated.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Routines.h"
#include "engine/ui/Button.h"

class PanelRating : public engine::Component {
public:
    ENGINE_TYPE_NAME("PanelRating")

    // The preference that switches the prompt off for good when it is not 0 (int, default 0).
    static constexpr const char* kShowRateKey = "IS_SHOW_RATE";
    // The value of `_rateCount` while no star is chosen.
    static constexpr int kNoStar = 5;

    // The star buttons, first star first; each shows its star in the Image on its object.
    std::vector<engine::Ref<engine::Button>> _btnArray;
    // Sprite resource names of a filled and of an empty star.
    std::string _goldStar;
    std::string _emptyStar;
    engine::Ref<engine::Button> _btnRate;
    engine::Ref<engine::Button> _btnLater;
    engine::Ref<engine::Button> _btnNever;

    // Shows the panel unless "IS_SHOW_RATE" is set.
    void CheckShow();
    // Hides the panel (deactivates its object).
    void Hide();
    // Chooses the star at `star` (0 for the first) as a click on it does; a position outside
    // 0..4, or past the star buttons, is ignored.
    void OnChooseStar(int star);
    // Sets the rating (0..4 a star, kNoStar none) and runs the rate step: the review for 4 or
    // kNoStar, then the panel hides after rateCount * 0.1 + 0.5 s of scaled time. Unlike the Rate
    // button it leaves "IS_SHOW_RATE" alone. Other values are ignored.
    void RateForUs(int rateCount);

    // The chosen star's position from 0, or kNoStar while none is chosen.
    int RateCount() const { return _rateCount; }

protected:
    void OnStart() override;

private:
    void OnRate();
    void OnNever();
    engine::Routine ChooseStar();
    engine::Routine Rate(int rateCount);
    void ShowStar(int star, bool gold);

    int _rateCount = kNoStar;
    engine::RoutineHandle choosing_;
};
