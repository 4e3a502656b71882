// The turntable and the drag spinner: the saved sensitivity is clamped to 1..2 at each press, a
// drag turns the table about the vertical, only a drag to the left or downwards enables the
// reset button, Reset brings table, camera and button back; the spinner coasts to a stop.

#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEventData.h"
#include "game/showcase/MouseDragRotate.h"
#include "game/showcase/RotateByDrag.h"
#include "tests/game/showcase/ShowcaseFixture.h"

namespace showcasetest {
namespace {

class TurntableTest : public ShowcaseTest {
protected:
    TurntableTest() {
        UseCatalogue(2);
        table = engine::GameObject::Create("Turntable")->AddComponent<MouseDragRotate>();
        table->mainCamera = camera;
        button = engine::GameObject::Create("ResetView")->AddComponent<engine::Button>();
        table->btnResetView = button;
        // The start's own reset runs to its end.
        Step();
        Run(MouseDragRotate::kResetSeconds + 2 * kFrame);
    }

    // Presses at the middle of the screen and moves `dx`, `dy` pixels while held; returns the
    // "Mouse X" axis of that frame.
    float Drag(float dx, float dy) {
        const glm::vec2 at = OnPart();
        // Move first, so that the press frame itself turns nothing.
        engine::Input::Get().QueueMouseMove(at.x, at.y);
        Step();
        Press(at);
        engine::Input::Get().QueueMouseMove(at.x + dx, at.y + dy);
        Step();
        const float axis = engine::Input::GetAxis("Mouse X");
        Release();
        return axis;
    }
    float Yaw() const { return table->GetGameObject()->GetTransform()->GetEulerAngles().y; }

    MouseDragRotate* table = nullptr;
    engine::Button* button = nullptr;
};

TEST_F(TurntableTest, SavedSensitivityIsClampedAtEachPress) {
    DataManager& data = DataManager::Instance();
    for (const auto& [saved, used] : {std::pair{0.5f, 1.0f}, {3.0f, 2.0f}, {1.5f, 1.5f}}) {
        data.SetSensitivity(saved);
        const float before = Yaw();
        const float axis = Drag(10.0f, 0.0f);
        EXPECT_FLOAT_EQ(table->GetSensitivity(), used) << saved;
        // A drag to the right turns the table about the vertical by axis x speed x sensitivity.
        EXPECT_NEAR(Yaw() - before, axis * table->rotationSpeed * used, 1e-3f) << saved;
    }
}

TEST_F(TurntableTest, OnlyADragLeftOrDownEnablesResetAndResetRestoresTheView) {
    const glm::quat start = table->GetGameObject()->GetTransform()->GetRotation();
    EXPECT_FALSE(button->interactable);
    Drag(20.0f, 0.0f);  // right
    Drag(0.0f, 20.0f);  // up
    EXPECT_FALSE(button->interactable);
    Drag(-20.0f, 0.0f);  // left
    EXPECT_TRUE(button->interactable);
    button->interactable = false;
    Drag(0.0f, -20.0f);  // down: enables, though it turns nothing
    EXPECT_TRUE(button->interactable);

    camera->SetFieldOfView(80.0f);
    table->Reset();
    EXPECT_FALSE(button->interactable);
    Run(MouseDragRotate::kResetSeconds + 2 * kFrame);
    const glm::quat now = table->GetGameObject()->GetTransform()->GetRotation();
    EXPECT_NEAR(std::abs(glm::dot(now, start)), 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(camera->GetFieldOfView(), MouseDragRotate::kDefaultFieldOfView);
}

TEST_F(TurntableTest, APressOnTheTablesOwnColliderAlsoDragsItUnscaled) {
    // The table stands where the middle of the view looks.
    engine::Transform* tf = table->GetGameObject()->GetTransform();
    tf->SetPosition({0.0f, kRestY, 0.0f});
    table->GetGameObject()->AddComponent<engine::BoxCollider>();
    DataManager::Instance().SetSensitivity(2.0f);
    const float before = Yaw();
    const float axis = Drag(10.0f, 0.0f);
    // The collider's drag turns the other way, without sensitivity: half of the turn is left.
    EXPECT_NEAR(Yaw() - before, axis * table->rotationSpeed * (2.0f - 1.0f), 1e-3f);
    // Its angle is positive on a drag to the right, so the reset button comes on.
    EXPECT_TRUE(button->interactable);
}

TEST_F(TurntableTest, ZoomClampsTheFieldOfView) {
    camera->SetFieldOfView(60.0f);
    table->Zoom(-30.0f);
    EXPECT_FLOAT_EQ(camera->GetFieldOfView(), MouseDragRotate::kMinFieldOfView);
    table->Zoom(100.0f);
    EXPECT_FLOAT_EQ(camera->GetFieldOfView(), MouseDragRotate::kMaxFieldOfView);
    table->mainCamera = nullptr;
    table->Zoom(-10.0f);  // no camera: nothing happens
    EXPECT_FLOAT_EQ(camera->GetFieldOfView(), MouseDragRotate::kMaxFieldOfView);
}

TEST_F(TurntableTest, TheSpinnerTurnsAboutItsAxisAndCoastsToAStop) {
    struct Case {
        Axis axis;
        glm::vec3 about;
    };
    for (const Case& c : {Case{Axis::X, {1, 0, 0}}, Case{Axis::Y, {0, 1, 0}},
                          Case{Axis::Z, {0, 0, -1}}, Case{static_cast<Axis>(7), {0, 1, 0}}}) {
        SCOPED_TRACE(static_cast<int>(c.axis));
        auto* spinner = engine::GameObject::Create("Spinner")->AddComponent<RotateByDrag>();
        spinner->axis = c.axis;
        spinner->rotationSpeed = 0.5f;
        spinner->rotationDamping = 60.0f;
        engine::Transform* tf = spinner->GetGameObject()->GetTransform();
        engine::PointerEventData drag;
        drag.delta = {4.0f, 0.0f};
        spinner->OnBeginDrag(drag);
        spinner->OnDrag(drag);
        // -2 degrees about the axis, in the object's own space.
        const glm::quat expected = glm::angleAxis(glm::radians(-2.0f), c.about);
        EXPECT_NEAR(std::abs(glm::dot(tf->GetLocalRotation(), expected)), 1.0f, 1e-6f);
        Step(3);  // held: no coasting
        EXPECT_FLOAT_EQ(spinner->GetRotationVelocity(), 2.0f);
        spinner->OnEndDrag(drag);
        // 60 degrees per second lost each second: 2 degrees per event are gone in two frames.
        Step(2);
        EXPECT_FLOAT_EQ(spinner->GetRotationVelocity(), 0.0f);
        // The other way it gains damping until it crosses 0, then stops.
        drag.delta = {-0.5f, 0.0f};
        spinner->OnBeginDrag(drag);
        spinner->OnDrag(drag);
        spinner->OnEndDrag(drag);
        Step();
        EXPECT_NEAR(spinner->GetRotationVelocity(), -0.25f + 1.0f, 1e-4f);
        Step();
        EXPECT_FLOAT_EQ(spinner->GetRotationVelocity(), 0.0f);
    }
}

}  // namespace
}  // namespace showcasetest
