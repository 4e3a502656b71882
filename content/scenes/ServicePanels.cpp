/*
 * Builds three pieces of service UI in code: a rating prompt, the checker that offers it, and a
 * native ad box. Each builder adds a child object, puts the service component on it and stores
 * pointers to the new widgets in the component's fields. AddRatingChecker takes the panel that
 * BuildRatingPanel returns, so the prompt is built first. No click handler is bound here; the
 * components work from the references they are given.
 */
#include "content/scenes/ServicePanels.h"

#include <string>

#include "content/scenes/MenuWidgets.h"
#include "content/templates/ServicesTemplate.h"
#include "services/ads/NativeAdsUI.h"
#include "services/popups/PanelRating.h"
#include "services/popups/RatingChecker.h"

namespace content {

using engine::GameObject;

PanelRating& BuildRatingPanel(GameObject& canvas) {
    GameObject& object = AddChild(canvas, "Rating");
    StretchToParent(object);
    // Inactive until CheckShow offers it; the panel binds its buttons when it first shows.
    object.SetActive(false);
    // The fields below must be filled before the panel first shows, since that is when it binds
    // its buttons.
    auto* panel = object.AddComponent<PanelRating>();
    // The empty spot is only a placeholder: StretchToParent replaces the anchors and size, so the
    // dimming covers the whole canvas.
    StretchToParent(*AddImage(object, "Dim", {}, kDimColour).GetGameObject());
    AddImage(object, "Board", {{0.5f, 0.5f}, {0.0f, 0.0f}, {960.0f, 900.0f}}, kBoardColour);
    AddLabel(object, "Title", "ENJOYING THE HUNT?",
             {{0.5f, 0.5f}, {0.0f, 320.0f}, {880.0f, 120.0f}}, 72.0f);
    AddLabel(object, "Message", "Tap a star to rate us.",
             {{0.5f, 0.5f}, {0.0f, 200.0f}, {880.0f, 90.0f}}, 48.0f);

    GameObject& stars = AddChild(object, "Stars");
    PlaceAt(stars, {{0.5f, 0.5f}, {0.0f, 40.0f}, {900.0f, 160.0f}});
    panel->_goldStar = kGoldStarSprite;
    panel->_emptyStar = kEmptyStarSprite;
    constexpr float kStarStep = 170.0f;
    // Centres the row on the third star: x runs -340, -170, 0, 170, 340. Stars 150 wide on a step
    // of 170 leave gaps of 20.
    for (int i = 0; i < 5; ++i) {
        engine::Image& star = AddImage(
            stars, "Star" + std::to_string(i + 1),
            {{0.5f, 0.5f}, {(static_cast<float>(i) - 2.0f) * kStarStep, 0.0f}, {150.0f, 150.0f}},
            kAccentColour);
        star.sprite = kGoldStarSprite;
        auto* button = star.GetGameObject()->AddComponent<MyButton>();
        button->targetGraphic = &star;
        // Filled left to right, so index 0 is Star1 and index 4 is Star5; the array order carries
        // the star's number.
        panel->_btnArray.emplace_back(button);
    }
    const glm::vec2 size{260.0f, 120.0f};
    panel->_btnRate = &AddButton(object, "Rate", "RATE",
                                 {{0.5f, 0.5f}, {0.0f, -170.0f}, {400.0f, 130.0f}}, kAccentColour);
    panel->_btnLater =
        &AddButton(object, "Later", "LATER", {{0.5f, 0.5f}, {-150.0f, -340.0f}, size});
    panel->_btnNever =
        &AddButton(object, "Never", "NEVER", {{0.5f, 0.5f}, {150.0f, -340.0f}, size});
    return *panel;
}

// Returns null, and adds no object, when there are no device services, so a caller must test the
// result before using it.
RatingChecker* AddRatingChecker(GameObject& canvas, PanelRating& panel) {
    if (!DeviceServicesInstalled()) {
        return nullptr;
    }
    auto* checker = AddChild(canvas, "RatingChecker").AddComponent<RatingChecker>();
    checker->_panelRating = &panel;
    return checker;
}

NativeAdsUI& BuildNativeAdPanel(GameObject& screen) {
    GameObject& object = AddChild(screen, "NativeAd");
    PlaceAt(object, {{0.5f, 0.0f}, {0.0f, 60.0f}, {960.0f, 260.0f}});
    auto* panel = object.AddComponent<NativeAdsUI>();
    // The component sits on the outer object and the visible parts on this child, so hiding the
    // content leaves the component itself active.
    GameObject& content = AddChild(object, "Content");
    StretchToParent(content);
    AddImage(content, "Background", {{0.5f, 0.5f}, {0.0f, 0.0f}, {960.0f, 260.0f}}, kBoardColour);
    panel->_content = &content;
    panel->_icon =
        &AddImage(content, "Icon", {{0.0f, 0.5f}, {30.0f, 0.0f}, {180.0f, 180.0f}}, kTextColour);
    panel->_adChoices = &AddImage(content, "AdChoices",
                                  {{1.0f, 1.0f}, {-10.0f, -10.0f}, {60.0f, 60.0f}}, kTextColour);
    // The icon ends at x = 30 + 180 = 210, so both texts start at 240. They stay empty until an ad
    // supplies them.
    panel->_adHeadline =
        &AddLabel(content, "Headline", "", {{0.0f, 1.0f}, {240.0f, -30.0f}, {600.0f, 80.0f}}, 44.0f,
                  engine::TextAlignment::MiddleLeft);
    panel->_adAdvertiser =
        &AddLabel(content, "Advertiser", "", {{0.0f, 0.0f}, {240.0f, 30.0f}, {420.0f, 70.0f}},
                  36.0f, engine::TextAlignment::MiddleLeft);
    GameObject& action = *AddImage(content, "CallToAction",
                                   {{1.0f, 0.0f}, {-30.0f, 30.0f}, {260.0f, 100.0f}}, kAccentColour)
                              .GetGameObject();
    panel->_adCallToAction = &AddLabel(action, "Text", "", {}, 40.0f);
    StretchToParent(*panel->_adCallToAction->GetGameObject());
    return *panel;
}

}  // namespace content
