#pragma once
// The home scene's gun showcase: the stand "Showcase" (WeaponManager) whose gun stands on the
// turntable "Showcase/Turntable" at the origin, and "WeaponSimulation" with the showcase camera.
// The camera "WeaponSimulation/CameraRig/WeaponCamera" sits on the rig's arm looking at the
// origin, so turning the rig (the home screen's views) orbits the camera round the gun while it
// keeps the gun in sight. Guns slide in and out along z, across the camera's view.

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/showcase/MouseDragRotate.h"

namespace content {

struct ShowcaseStage {
    // What the view button turns and the menus switch on and off.
    engine::GameObject* cameraRig = nullptr;
    engine::Camera* camera = nullptr;
    MouseDragRotate* turntable = nullptr;
};

// World units from the gun to the showcase camera: the gun models are scaled to a 3-unit side
// view, which then fills most of the portrait view's width.
inline constexpr float kShowcaseCameraDistance = 6.5f;

// The camera views of the home screen: the rig's local Euler angles in degrees. The first is the
// rig at rest, the gun seen from its side.
std::vector<glm::vec3> ShowcaseViews();

ShowcaseStage BuildShowcaseStage();

}  // namespace content
