#pragma once
// Debug overlay: the smoothed frame time and frame rate, then the render and memory counters
// that its switches select, one line each, drawn in red at the upper left. Scenes carry it and
// set the switches; no code calls it.

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/DebugGui.h"

class RenderStatsScript final : public engine::Component, public engine::GuiHandler {
public:
    ENGINE_TYPE_NAME("RenderStatsScript")

    // Which counters to show. A counter is recorded from the moment the overlay is enabled, so
    // a switch turned on later shows from the next enabling on.
    bool setPassCall = false;
    bool drawCall = false;
    bool vertices = false;
    bool triangles = false;
    bool memory = false;
    bool gc = false;

    // Smoothed real frame time, seconds (see FrameTime.h).
    float deltaTime = 0.0f;
    // The text drawn, rebuilt every frame, each line ended by '\n': "Frame Time: 16.7 ms",
    // "FPS: 60", then "SetPass Calls: n", "Draw Calls: n", "Vertices: n K", "Triangles: n K"
    // (thousands, with group separators), "System Memory: n MB", "GC Memory: n MB" for the
    // counters shown. The profiler counts neither SetPass calls nor a garbage-collected heap, so
    // those two lines never appear.
    std::string statsText;

    void OnGui() override;

    // The counters in the order of their lines.
    static constexpr int kCounterCount = 6;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    // Per counter: whether it is being recorded (its switch was on at the last enabling).
    std::array<bool, kCounterCount> recording_{};
};
