#include "content/scenes/PlayerRig.h"

#include <cmath>
#include <string>
#include <utility>

#include <glm/glm.hpp>

#include "content/input/GameInputTable.h"
#include "content/scenes/HuntScenes.h"
#include "content/scenes/SceneBuilding.h"
#include "content/templates/FirstPersonTemplates.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "framework/util/Layers.h"
#include "kit/scripts/WeaponCollection.h"
#include "kit/scripts/WeaponSystems.h"
#include "kit/scripts/player/PlayerController.h"

namespace content {

namespace {

// Eye height above the player's feet, and the body's capsule (centred on the player's
// transform), in metres.
constexpr float kEyeHeight = 1.6f;
constexpr float kBodyHeight = 1.8f;

// How far the touch look turns from the view straight ahead, in degrees: a hunter turns far to
// either side and looks high up at the ducks, but only a little below the horizon.
constexpr float kLookSideways = 120.0f;
constexpr float kLookUp = 70.0f;
constexpr float kLookDown = 15.0f;

// The look bounds quaternion components, the sine of half the turn.
float HalfTurnSine(float degrees) {
    return std::sin(glm::radians(degrees) / 2.0f);
}

// What the shots pass through: the player's own gun and effects, the UI and what asks to be
// ignored. The ducks' damage layer ("NonPlayer", 13) and the floor stay hittable.
engine::LayerMask FireRaycastIgnorableLayers() {
    return Layers::IgnoreRaycast.GetMask() | Layers::UI.GetMask() | Layers::FirstPerson.GetMask() |
           Layers::Projectile.GetMask() | Layers::EffectFromPlayer.GetMask();
}

}  // namespace

Torvane::Scripts::WeaponSystems& BuildPlayerRig(
    std::shared_ptr<Torvane::Scripts::WeaponCollection> collection) {
    engine::GameObject* player = engine::GameObject::Create("Player");
    // The eyes are inside the body's capsule, and a ray leaving a capsule from within can hit its
    // wall: the player's own shots must pass through it.
    player->SetLayer(Layers::IgnoreRaycast.GetLayer());
    auto* controller = player->AddComponent<engine::CharacterController>();
    controller->SetHeight(kBodyHeight);
    controller->SetRadius(0.4f);
    // The capsule stands on the floor at the player's feet, facing +z (yaw 0).
    player->GetTransform()->SetLocalPosition(kPlayerFeet +
                                             glm::vec3(0.0f, kBodyHeight / 2.0f, 0.0f));

    engine::GameObject& camera = AddChild(*player, "Main Camera");
    camera.SetTag(engine::Camera::kMainCameraTag);
    camera.GetTransform()->SetLocalPosition({0.0f, kEyeHeight - kBodyHeight / 2.0f, 0.0f});
    auto* lens = camera.AddComponent<engine::Camera>();

    player->AddComponent<engine::AudioSource>();
    auto* look = player->AddComponent<Torvane::Scripts::Player::PlayerController>();
    look->_CharacterEnvironmentCamera = lens;
    look->_MinY = -HalfTurnSine(kLookSideways);
    look->_MaxY = HalfTurnSine(kLookSideways);
    // The camera pitches up about -x, so looking up gives a negative x component.
    look->_MinX = -HalfTurnSine(kLookUp);
    look->_MaxX = HalfTurnSine(kLookDown);

    engine::GameObject& offset = AddChild(camera, "WeaponSpaceOffset");
    offset.SetLayer(Layers::FirstPerson.GetLayer());
    engine::GameObject& space = AddChild(offset, "WeaponSpace");
    space.SetLayer(Layers::FirstPerson.GetLayer());
    space.AddComponent<engine::Animator>(FindAnimatorController(kWeaponSpaceController));
    space.AddComponent<engine::AudioSource>();

    auto* weapons = offset.AddComponent<Torvane::Scripts::WeaponSystems>();
    weapons->_CharacterController = controller;
    weapons->_CameraRaySpawn = camera.GetTransform();
    weapons->_WeaponSpaceGameObject = &space;
    weapons->_WeaponCollection = std::move(collection);
    weapons->_BloodSplatterImpact = engine::Resources::Load(kBloodSplatterTemplate);
    weapons->_FireButtonName = "Fire1";
    weapons->_AutoFireButtonName = "Fire1";
    weapons->_ReloadButtonName = "Reload";
    weapons->_SwitchButtonName = kSwitchWeaponButton;
    weapons->_AimButtonName = "Fire2";
    weapons->_RunButtonName = "Run";
    for (int i = 1; i <= kSelectWeaponButtons; ++i) {
        weapons->_SelectionSwitchButtonNames.push_back("Select Weapon " + std::to_string(i));
    }
    weapons->_MovementYAxisName = "Vertical";
    weapons->_MouseXInfluenceAxisName = "Mouse X";
    weapons->_MouseYInfluenceAxisName = "Mouse Y";
    weapons->_FireRaycastIgnorableLayers = FireRaycastIgnorableLayers();
    return *weapons;
}

}  // namespace content
