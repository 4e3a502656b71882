#pragma once
// Base of the widgets that act on pointer input (buttons, sliders, toggles): an interactable flag
// and the graphic that shows the widget. A widget acts only while IsInteractable(): its own flag,
// the canvas groups above, and being active and enabled. A widget that does not act still takes
// its events, so they do not pass on to the objects above it.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Selectable : public Component {
public:
    ENGINE_TYPE_NAME("Engine.Selectable")

    bool interactable = true;
    // The graphic that shows this widget (effects such as a punch on press animate it).
    Ref<Graphic> targetGraphic;

    bool IsInteractable() const;
};

}  // namespace engine
