#pragma once
// The first-person weapon rig's component: it sits on the weapon-space offset object, names
// everything the guns need in its fields, owns the weapon hub and runs it every frame unless the
// kit's pause or end flag is set. Its commands are bound to the on-screen buttons in scene data.
// Set the fields before the component's creation (object inactive, or inside a build): the hub is
// built from them in OnCreate.

#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/LayerSettings.h"
#include "kit/scripts/WeaponCollection.h"
#include "kit/weapon_systems/Manager.h"

namespace Torvane::Scripts {

class WeaponSystems : public engine::Component {
public:
    ENGINE_TYPE_NAME("Torvane.Scripts.WeaponSystems")

    engine::Ref<engine::CharacterController> _CharacterController;
    // Its position and forward axis cast the fire rays.
    engine::Ref<engine::Transform> _CameraRaySpawn;
    // The child that carries the weapon-space animator and audio source; the held gun's model is
    // instantiated under it.
    engine::Ref<engine::GameObject> _WeaponSpaceGameObject;
    std::shared_ptr<WeaponCollection> _WeaponCollection;
    // Played where a ray hits a damageable object.
    engine::Ref<engine::Template> _BloodSplatterImpact;
    // Input names; the switch, run and selection buttons and the movement axis are read every
    // frame and must exist in the input table.
    std::string _FireButtonName;
    std::string _AutoFireButtonName;
    std::string _ReloadButtonName;
    std::string _SwitchButtonName;
    std::string _AimButtonName;
    std::string _RunButtonName;
    // Element i selects the gun at index i of the collection.
    std::vector<std::string> _SelectionSwitchButtonNames;
    std::string _MovementYAxisName;
    std::string _MouseXInfluenceAxisName;
    std::string _MouseYInfluenceAxisName;
    // Layers that fire rays pass through.
    engine::LayerMask _FireRaycastIgnorableLayers = 0;

    // The hub; replaced by Initialise. Shared so that a frame in progress keeps its hub alive
    // when a callback inside it rebuilds the rig.
    std::shared_ptr<Utilities::WeaponSystems::Manager> WeaponSpaceManager;

    // Fire button pressed: both fire flags set; a sniper held while aiming leaves the aim. Before
    // the hub's first frame there is no held gun: the flags change, then it throws.
    void Fire();
    // Fire button released.
    void StopFire();
    // Toggles aiming: the "[Flash]" point straightened, the aim flag, the crosshair hidden while
    // aiming, and for a sniper the scope.
    void SetAim();
    // Reload button pressed and released.
    void Reload();
    void EndReload();
    // Builds a new hub as at creation, replacing the old one, and starts it. The aim state, the
    // flash point and its rotation are kept.
    void Initialise();

    bool IsAiming() const { return isAiming; }
    const engine::Ref<engine::GameObject>& Flash() const { return flash; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    std::shared_ptr<Utilities::WeaponSystems::Manager> BuildManager();
    Utilities::WeaponSystems::Manager& Hub() const;
    const Weapon& HeldWeapon() const;

    bool isAiming = false;
    engine::Ref<engine::GameObject> flash;
    glm::quat cacheRot{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace Torvane::Scripts
