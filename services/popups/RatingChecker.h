#pragma once
// Offers the rating panel on every second start of a RatingChecker in a run: the 2nd, 4th,
// 6th ... start calls the panel's CheckShow (which still honours the player's "never").

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class PanelRating;

class RatingChecker : public engine::Component {
public:
    ENGINE_TYPE_NAME("RatingChecker")

    // The panel to offer, set in the scene.
    engine::Ref<PanelRating> _panelRating;

    // Starts of any RatingChecker in this run (not saved: every run counts from 0).
    static inline int _countHere = 0;

protected:
    void OnStart() override;
};
