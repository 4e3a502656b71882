/*
 * Builds the overlay's text in OnUpdate and draws it unchanged in OnGui. A fixed table ties each
 * switch to a way of reading its counter and wording its line. OnEnable copies the switches into
 * recording_, and OnUpdate shows a counter only when both the copy and the switch are on.
 */
#include "framework/debug/RenderStatsScript.h"

#include <algorithm>
#include <cstdint>

#include "engine/render/Profiler.h"
#include "engine/render/Screen.h"
#include "framework/debug/FrameTime.h"
#include "framework/util/Format.h"

namespace {

constexpr std::int64_t kBytesPerMegabyte = 1048576;

struct Counter {
    // A pointer to member, so that one table serves every overlay instance.
    bool RenderStatsScript::*shown;
    // The counter's latest value; null when the profiler does not count it.
    std::int64_t (*read)();
    // The line's text without its line break.
    std::string (*line)(std::int64_t value);
};

// Row order is line order, and recording_ uses the same positions. With fewer rows than
// kCounterCount the last entries would hold a null `shown`, which OnEnable reads through.
const std::array<Counter, RenderStatsScript::kCounterCount> kCounters{{
    {&RenderStatsScript::setPassCall,
     [] { return engine::Profiler::GetRenderStats().setPassCalls; },
     [](std::int64_t v) { return "SetPass Calls: " + std::to_string(v); }},
    {&RenderStatsScript::drawCall, [] { return engine::Profiler::GetRenderStats().drawCalls; },
     [](std::int64_t v) { return "Draw Calls: " + std::to_string(v); }},
    {&RenderStatsScript::vertices, [] { return engine::Profiler::GetRenderStats().vertices; },
     [](std::int64_t v) { return "Vertices: " + FormatGrouped(v / 1000) + " K"; }},
    {&RenderStatsScript::triangles, [] { return engine::Profiler::GetRenderStats().triangles; },
     [](std::int64_t v) { return "Triangles: " + FormatGrouped(v / 1000) + " K"; }},
    {&RenderStatsScript::memory, &engine::Profiler::SystemUsedMemory,
     [](std::int64_t v) {
         // Whole megabytes, remainder dropped: 1572864 bytes show as 1 MB.
         return "System Memory: " + std::to_string(v / kBytesPerMegabyte) + " MB";
     }},
    {&RenderStatsScript::gc, nullptr,
     [](std::int64_t v) { return "GC Memory: " + std::to_string(v / kBytesPerMegabyte) + " MB"; }},
}};

}  // namespace

void RenderStatsScript::OnEnable() {
    for (int i = 0; i < kCounterCount; ++i) {
        recording_[i] = this->*kCounters[i].shown;
    }
}

void RenderStatsScript::OnDisable() {
    // Nothing counts as recorded until OnEnable reads the switches again.
    recording_.fill(false);
}

void RenderStatsScript::OnUpdate() {
    deltaTime = SmoothFrameTime(deltaTime);
    std::string text = "Frame Time: " + FormatFixed(deltaTime * 1000.0f, 1) + " ms\n";
    text += "FPS: " + FormatFixed(FramesPerSecond(deltaTime), 0) + "\n";
    for (int i = 0; i < kCounterCount; ++i) {
        const Counter& counter = kCounters[i];
        // Switching a counter off hides its line at once; switching it on waits for the next
        // OnEnable. A null reader drops the line whatever the switches say.
        if (this->*counter.shown && recording_[i] && counter.read != nullptr) {
            text += counter.line(counter.read()) + "\n";
        }
    }
    statsText = std::move(text);
}

void RenderStatsScript::OnGui() {
    engine::GuiStyle style;
    style.alignment = engine::TextAlignment::UpperLeft;
    // Sized from the screen height; never below one pixel on a tiny window.
    style.fontSize = std::max(1, 2 * engine::Screen::Height() / 120);
    style.color = {1.0f, 0.0f, 0.0f, 1.0f};
    engine::DebugGui::Label({10.0f, 10.0f, 300.0f, 360.0f}, statsText, style);
}
