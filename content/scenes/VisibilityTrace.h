#pragma once
// Announces on the trace bus when its object comes into view and leaves it, as the menus announce
// their screens: "screen_shown" and "screen_hidden" with `screen`. Put it on the part of a panel
// that its owner activates and deactivates (the offline cover's content), for panels whose own
// code says nothing when they show.

#include <string>

#include "engine/core/Component.h"

namespace content {

class VisibilityTrace final : public engine::Component {
public:
    ENGINE_TYPE_NAME("Content.VisibilityTrace")

    // The name the trace gives the panel (its class name, as for the menu screens).
    std::string screen;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace content
