/*
 * Updates a running frame time in OnUpdate and formats it in OnGui, which only reads it.
 */
#include "framework/debug/FPSDisplay.h"

#include <algorithm>
#include <string>

#include "engine/render/Screen.h"
#include "framework/debug/FrameTime.h"
#include "framework/util/Format.h"

void FPSDisplay::OnUpdate() {
    deltaTime = SmoothFrameTime(deltaTime);
}

void FPSDisplay::OnGui() {
    const int w = engine::Screen::Width();
    const int h = engine::Screen::Height();
    engine::GuiStyle style;
    style.alignment = engine::TextAlignment::UpperLeft;
    // Sized from the screen height; never below one pixel on a tiny window.
    style.fontSize = std::max(1, 2 * h / 80);
    style.color = {1.0f, 1.0f, 0.0f, 1.0f};
    const std::string text = FormatFixed(deltaTime * 1000.0f, 1) + " ms (" +
                             FormatFixed(FramesPerSecond(deltaTime), 0) + " fps)";
    // At a height of 1080 the font is 2160 / 80 = 27 and the label 2160 / 100 = 21 high, as both
    // divisions are on integers.
    engine::DebugGui::Label({0.0f, 0.0f, static_cast<float>(w), static_cast<float>(2 * h / 100)},
                            text, style);
}
