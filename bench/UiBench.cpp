// UI pointer routing costs on a canvas of 200 widgets: one press and its release routed through
// the event system (two runtime frames, input step included), and the UI hit test alone. The
// pressed button is the first widget drawn, so the hit test tries every other widget first.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace {

constexpr int kWidgets = 200;
constexpr glm::vec2 kTarget{100.0f, 100.0f};  // screen point of the first widget

engine::GameObject* AddWidget(engine::GameObject* parent, const std::string& name, glm::vec2 at,
                              glm::vec2 size) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->GetTransform()->SetParent(parent->GetTransform(), false);
    engine::RectTransform& rect = engine::RectTransform::Of(*go);
    rect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(at);
    return go;
}

// 20 rows of panels, each a panel image with a button and a label on it (10 widgets a row);
// the first widget is a lone button in the lower left corner.
int* BuildCanvas(int& clicks) {
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* first = AddWidget(canvas, "target", kTarget, {120, 80});
    first->AddComponent<engine::Image>();
    first->AddComponent<engine::Button>()->onClick.AddListener([&clicks] { ++clicks; });
    int made = 1;
    for (int row = 0; made < kWidgets; ++row) {
        for (int col = 0; col < 3 && made < kWidgets; ++col) {
            const glm::vec2 at(300.0f + 250.0f * static_cast<float>(col),
                               200.0f + 85.0f * static_cast<float>(row));
            engine::GameObject* panel = AddWidget(canvas, "panel", at, {240, 80});
            panel->AddComponent<engine::Image>();
            ++made;
            if (made < kWidgets) {
                engine::GameObject* button = AddWidget(panel, "button", {60, 40}, {100, 60});
                button->AddComponent<engine::Image>();
                button->AddComponent<engine::Button>();
                ++made;
            }
            if (made < kWidgets) {
                AddWidget(panel, "label", {180, 40}, {100, 60})
                    ->AddComponent<engine::Label>()
                    ->SetText("<color=#FFCC00>12</color>");
                ++made;
            }
        }
    }
    return &clicks;
}

void BM_RoutePressAndRelease(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    engine::Runtime runtime;
    int clicks = 0;
    BuildCanvas(clicks);
    engine::Input& input = engine::Input::Get();
    runtime.Step(1.0 / 60.0);
    for (auto _ : state) {
        input.QueueTouch(0, engine::TouchPhase::Began, kTarget.x, kTarget.y);
        runtime.Step(1.0 / 60.0);
        input.QueueTouch(0, engine::TouchPhase::Ended, kTarget.x, kTarget.y);
        runtime.Step(1.0 / 60.0);
    }
    if (clicks != static_cast<int>(state.iterations())) {
        state.SkipWithError("a press was not routed to the button");
    }
}
BENCHMARK(BM_RoutePressAndRelease)->Unit(benchmark::kMicrosecond);

void BM_UiHitTest(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    engine::Runtime runtime;
    int clicks = 0;
    BuildCanvas(clicks);
    runtime.Step(1.0 / 60.0);
    engine::EventSystem& events = engine::EventSystem::Get();
    for (auto _ : state) {
        benchmark::DoNotOptimize(events.RaycastUi(kTarget));
    }
}
BENCHMARK(BM_UiHitTest)->Unit(benchmark::kMicrosecond);

}  // namespace
