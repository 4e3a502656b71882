/*
 * Keeps its count in a static, so the alternation carries on across scene loads.
 */
#include "services/popups/RatingChecker.h"

#include "services/popups/PanelRating.h"

void RatingChecker::OnStart() {
    const int startsBefore = _countHere;
    _countHere = startsBefore + 1;
    if (startsBefore % 2 == 1) {
        _panelRating->CheckShow();
    }
}
