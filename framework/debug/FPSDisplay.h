#pragma once
// Debug overlay: the smoothed frame time and the frame rate it makes, drawn in yellow across the
// top of the screen ("16.7 ms (60 fps)"). Scenes carry it; no code calls it.

#include "engine/core/Component.h"
#include "engine/ui/DebugGui.h"

class FPSDisplay final : public engine::Component, public engine::GuiHandler {
public:
    ENGINE_TYPE_NAME("FPSDisplay")

    // Smoothed real frame time, seconds (see FrameTime.h).
    float deltaTime = 0.0f;

    void OnGui() override;

protected:
    void OnUpdate() override;
};
