#pragma once
// MenuController: the play button of a menu scene (bound in scene data; no code calls it).

#include "engine/core/Component.h"

class MenuController : public engine::Component {
public:
    ENGINE_TYPE_NAME("MenuController")

    // The scene the play button opens: the hunting field.
    static constexpr int kPlayBuildIndex = 2;

    // Asks for an interstitial with the placement "tap_to_play" and a continuation that does
    // nothing, then at once, without waiting for the ad, loads build index 2 in single mode with
    // the synchronous load.
    void Play_OnClick();
};
