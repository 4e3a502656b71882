#pragma once
// The live services' panels in the home scene's menus, as an editor would place them: the rating
// prompt (PanelRating, over every screen, hidden until offered) with its RatingChecker, and the
// native ad panel (NativeAdsUI, at the foot of the settings screen). The home canvas itself carries
// the banner loader.

#include "engine/core/GameObject.h"

class PanelRating;
class NativeAdsUI;
class RatingChecker;

namespace content {

// Sprite resource names of a filled and of an empty star.
inline constexpr const char* kGoldStarSprite = "star_gold";
inline constexpr const char* kEmptyStarSprite = "star_empty";

// The rating prompt under `canvas` ("Rating": the stars "Stars/Star1" to "Star5", "Rate",
// "Later", "Never"), inactive until offered.
PanelRating& BuildRatingPanel(engine::GameObject& canvas);
// The checker that offers `panel` on every second start of the home scene in a run. Not made
// while the runtime has no device services, so scenes built without the app never see the prompt.
RatingChecker* AddRatingChecker(engine::GameObject& canvas, PanelRating& panel);
// The native ad panel under `screen` ("NativeAd", its content hidden until an ad arrives).
NativeAdsUI& BuildNativeAdPanel(engine::GameObject& screen);

}  // namespace content
