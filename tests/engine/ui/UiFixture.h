#pragma once
// Shared fixture for the UI tests: a fresh runtime stepped at 60 Hz, a screen-space canvas on the
// default 1080 x 1920 screen (scale 1, so canvas units are screen pixels and the canvas centre is
// at (540, 960)), helpers that build widgets and drive a finger or the mouse through the input
// queue, and a component that records every pointer event it gets.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"

namespace uitest {

using Journal = std::vector<std::string>;

inline std::string Vec(glm::vec2 v) {
    return "(" + std::to_string(static_cast<int>(v.x)) + "," +
           std::to_string(static_cast<int>(v.y)) + ")";
}

// Writes "<label>:<event>" for every pointer event; drag events add position, press position and
// delta as whole pixels.
class PointerRecorder : public engine::Component,
                        public engine::PointerDownHandler,
                        public engine::PointerUpHandler,
                        public engine::PointerClickHandler,
                        public engine::BeginDragHandler,
                        public engine::DragHandler,
                        public engine::EndDragHandler {
public:
    ENGINE_TYPE_NAME("Test.PointerRecorder")

    PointerRecorder(Journal* journal, std::string label)
        : journal_(journal), label_(std::move(label)) {}

    void OnPointerDown(const engine::PointerEventData&) override { Note("down"); }
    void OnPointerUp(const engine::PointerEventData&) override { Note("up"); }
    void OnPointerClick(const engine::PointerEventData&) override { Note("click"); }
    void OnBeginDrag(const engine::PointerEventData& d) override { Note("begin", &d); }
    void OnDrag(const engine::PointerEventData& d) override { Note("drag", &d); }
    void OnEndDrag(const engine::PointerEventData& d) override { Note("end", &d); }

private:
    void Note(const std::string& what, const engine::PointerEventData* d = nullptr) {
        std::string entry = label_ + ":" + what;
        if (d != nullptr) {
            entry += " at " + Vec(d->position) + " from " + Vec(d->pressPosition) + " by " +
                     Vec(d->delta);
        }
        journal_->push_back(entry);
    }

    Journal* journal_;
    std::string label_;
};

// A fresh canvas ("Canvas") holding one 200 x 200 image ("Canvas/Button") at its centre, for
// tests that need a widget under the middle of the default 1080 x 1920 screen; returns the image.
inline engine::GameObject& MakeCentredWidget() {
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* button = engine::GameObject::Create("Button");
    button->GetTransform()->SetParent(canvas->GetTransform(), false);
    engine::RectTransform& rect = engine::RectTransform::Of(*button);
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetSizeDelta({200.0f, 200.0f});
    rect.SetAnchoredPosition({0.0f, 0.0f});
    button->AddComponent<engine::Image>();
    return *button;
}

class UiTest : public ::testing::Test {
public:
    static constexpr double kFrame = 1.0 / 60.0;
    static constexpr glm::vec2 kCentre{540.0f, 960.0f};

    UiTest() {
        engine::Log::SetStderrEnabled(false);
        canvasObject = engine::GameObject::Create("Canvas");
        canvas = canvasObject->AddComponent<engine::Canvas>();
    }
    ~UiTest() override { engine::Log::SetStderrEnabled(true); }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            runtime.Step(kFrame);
        }
    }

    // A child of `parent` (the canvas when null) placed `offset` canvas units from the parent's
    // centre, with a raycast-target image.
    engine::GameObject* Widget(const std::string& name, glm::vec2 offset, glm::vec2 size,
                               engine::GameObject* parent = nullptr) {
        engine::GameObject* go = Child(name, parent);
        engine::RectTransform& rect = engine::RectTransform::Of(*go);
        rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(offset);
        go->AddComponent<engine::Image>();
        return go;
    }
    // A container that fills its parent (the canvas when null).
    engine::GameObject* Child(const std::string& name, engine::GameObject* parent = nullptr) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->GetTransform()->SetParent((parent != nullptr ? parent : canvasObject)->GetTransform(),
                                      false);
        engine::RectTransform& rect = engine::RectTransform::Of(*go);
        rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        rect.SetSizeDelta({0.0f, 0.0f});
        rect.SetAnchoredPosition({0.0f, 0.0f});
        return go;
    }
    engine::EventSystem& Events() { return engine::EventSystem::Get(); }
    PointerRecorder* Record(engine::GameObject* go, const std::string& label) {
        return go->AddComponent<PointerRecorder>(&journal, label);
    }

    // One finger (id 0), in screen pixels; each call is one frame.
    void Press(glm::vec2 at) { Touch(engine::TouchPhase::Began, at); }
    void MoveTo(glm::vec2 at) { Touch(engine::TouchPhase::Moved, at); }
    void Release(glm::vec2 at) { Touch(engine::TouchPhase::Ended, at); }
    void Tap(glm::vec2 at) {
        Press(at);
        Release(at);
    }
    void Touch(engine::TouchPhase phase, glm::vec2 at) {
        engine::Input::Get().QueueTouch(0, phase, at.x, at.y);
        Step();
    }

    engine::LogCapture log;
    Journal journal;
    engine::Runtime runtime;
    engine::GameObject* canvasObject = nullptr;
    engine::Canvas* canvas = nullptr;
};

}  // namespace uitest
