#pragma once
// Shared fixture for the touch look: a runtime at 60 Hz with a player body (a character
// controller) and its camera child, touches queued through engine::Input, and the body's yaw and
// the camera's pitch read back in degrees. The screen is the default 1080 x 1920.

#include <cmath>
#include <initializer_list>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/core/RuntimeFixture.h"
#include "tests/engine/ui/UiFixture.h"

namespace kittest {

// One event of a finger, queued before a frame.
struct TouchEvent {
    engine::TouchPhase phase;
    glm::vec2 at;
    int finger = 0;
};

class TouchLookTest : public enginetest::RuntimeTest {
protected:
    // A 200 x 200 image in the middle of the screen catches pointers there.
    static constexpr glm::vec2 kOnWidget{540.0f, 960.0f};

    TouchLookTest() {
        engine::GameObject* player = engine::GameObject::Create("Player");
        controller = player->AddComponent<engine::CharacterController>();
        engine::GameObject* eye = engine::GameObject::Create("Main Camera");
        eye->GetTransform()->SetParent(player->GetTransform(), false);
        camera = eye->AddComponent<engine::Camera>();
    }

    engine::Transform& Body() const { return *controller->GetTransform(); }
    engine::Transform& Eye() const { return *camera->GetTransform(); }

    // Degrees about +y, positive toward +x, read from a pure yaw.
    float Yaw() const {
        const glm::quat q = Body().GetLocalRotation();
        return glm::degrees(2.0f * std::atan2(q.y, q.w));
    }
    // Degrees about -x, positive up, read from a pure pitch.
    float Pitch() const {
        const glm::quat q = Eye().GetLocalRotation();
        return glm::degrees(-2.0f * std::atan2(q.x, q.w));
    }
    static glm::quat YawOf(float degrees) {
        return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f));
    }
    static glm::quat PitchOf(float degrees) {
        return glm::angleAxis(glm::radians(degrees), glm::vec3(-1.0f, 0.0f, 0.0f));
    }

    // Queues the events for the next frame.
    static void Queue(std::initializer_list<TouchEvent> events) {
        for (const TouchEvent& e : events) {
            engine::Input::Get().QueueTouch(e.finger, e.phase, e.at.x, e.at.y);
        }
    }

    void MakeUi() { uitest::MakeCentredWidget(); }

    engine::CharacterController* controller = nullptr;
    engine::Camera* camera = nullptr;
};

}  // namespace kittest
