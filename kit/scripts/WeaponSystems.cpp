/*
 * Turns button commands into flags on the weapon hub's input manager and drives the hub's frame
 * step. The hub is built from the component's fields at creation, started in OnStart and stepped
 * in OnUpdate; Initialise repeats the build and the start on a running rig. The button commands
 * reach the hub through Hub(), which throws when there is none, so a press without a hub is
 * reported rather than dropped. The aim state is kept here and copied into the hub's input on each
 * toggle.
 */
#include "kit/scripts/WeaponSystems.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Errors.h"
#include "framework/data/DataManager.h"
#include "kit/general/error_checking/ObjectChecker.h"
#include "kit/hooks/CrosshairHook.h"
#include "kit/hooks/GameHook.h"
#include "kit/hooks/IngameUIHook.h"
#include "kit/scripts/ui/EndGameMenu.h"
#include "kit/scripts/ui/PauseMenu.h"

namespace Torvane::Scripts {

std::shared_ptr<Utilities::WeaponSystems::Manager> WeaponSystems::BuildManager() {
    // Checked first because it is dereferenced just below. The other fields are handed to the hub
    // as they stand, null or empty included.
    Utilities::General::ErrorChecking::ObjectChecker::ThrowIfNull(
        "_WeaponSpaceGameObject", _WeaponSpaceGameObject.Get(),
        "Assign the weapon-space child object to the WeaponSystems.", GetGameObject(), this);
    engine::GameObject& weaponSpace = *_WeaponSpaceGameObject;
    return std::make_shared<Utilities::WeaponSystems::Manager>(
        _CharacterController.Get(), _WeaponCollection, weaponSpace.GetComponent<engine::Animator>(),
        weaponSpace.GetComponent<engine::AudioSource>(), GetTransform(), weaponSpace.GetTransform(),
        _CameraRaySpawn.Get(), _MouseXInfluenceAxisName, _MouseYInfluenceAxisName, _FireButtonName,
        _AutoFireButtonName, _ReloadButtonName, _SwitchButtonName, _AimButtonName, _RunButtonName,
        _SelectionSwitchButtonNames, _MovementYAxisName, _BloodSplatterImpact,
        _FireRaycastIgnorableLayers);
}

void WeaponSystems::OnCreate() {
    WeaponSpaceManager = BuildManager();
}

void WeaponSystems::OnStart() {
    // Without a hub its creation has already logged why; the start has nothing to add.
    if (!WeaponSpaceManager) {
        return;
    }
    WeaponSpaceManager->Start();
    // Looked up by name once. When no such object exists, flash stays unset and cacheRot stays at
    // no rotation, and SetAim skips the turning.
    flash = engine::GameObject::Find("[Flash]");
    if (flash) {
        cacheRot = flash->GetTransform()->GetLocalRotation();
    }
}

void WeaponSystems::OnUpdate() {
    // Only the hub's step is held back. The commands do not look at these flags, so a button
    // pressed meanwhile still changes the hub's input.
    if (UI::PauseMenu::IsGamePaused() || UI::EndGameMenu::HasGameEnded()) {
        return;
    }
    // A copy: a callback inside the frame may replace the hub through Initialise.
    if (const std::shared_ptr<Utilities::WeaponSystems::Manager> hub = WeaponSpaceManager) {
        hub->Update();
    }
}

void WeaponSystems::Fire() {
    Utilities::WeaponSystems::Input::Manager& input = Hub().InputManager();
    input.IsFireDetected = true;
    input.IsAutoFireDetected = true;
    // SetAim is a toggle, so the isAiming test is what makes this call leave the aim and never
    // enter it. HeldWeapon is evaluated first, so without a held gun this throws even when not
    // aiming.
    if (DataManager::Instance().IsWeaponType(HeldWeapon().ID, WeaponType::Sniper) && isAiming) {
        SetAim();
    }
}

void WeaponSystems::StopFire() {
    Utilities::WeaponSystems::Input::Manager& input = Hub().InputManager();
    input.IsFireDetected = false;
    input.IsAutoFireDetected = false;
}

void WeaponSystems::SetAim() {
    isAiming = !isAiming;
    if (engine::GameObject* point = flash.Get()) {
        // The quaternion takes w first, so 1, 0, 0, 0 is no rotation: while aiming the point lines
        // up with its parent, and afterwards it returns to the rotation cached in OnStart.
        point->GetTransform()->SetLocalRotation(isAiming ? glm::quat(1.0f, 0.0f, 0.0f, 0.0f)
                                                         : cacheRot);
    }
    Hub().InputManager().IsAimDetected = isAiming;
    if (CrosshairHook* crosshair = FindGameHook<CrosshairHook>()) {
        crosshair->SetActive(!isAiming);
    }
    // The gun held at this moment decides, so other weapon types leave the scope display
    // untouched.
    if (DataManager::Instance().IsWeaponType(HeldWeapon().ID, WeaponType::Sniper)) {
        if (IngameUIHook* ui = FindGameHook<IngameUIHook>()) {
            ui->SetScope(isAiming);
        }
    }
}

void WeaponSystems::Reload() {
    Hub().InputManager().IsReloadDetected = true;
}

void WeaponSystems::EndReload() {
    Hub().InputManager().IsReloadDetected = false;
}

void WeaponSystems::Initialise() {
    // Built before it replaces the old hub, so a bad configuration keeps the rig that works.
    WeaponSpaceManager = BuildManager();
    // OnStart starts only the hub that exists when it runs, so one built later has to be started
    // here.
    WeaponSpaceManager->Start();
}

Utilities::WeaponSystems::Manager& WeaponSystems::Hub() const {
    if (!WeaponSpaceManager) {
        throw engine::NullReferenceError("WeaponSystems: the weapon hub was not built");
    }
    return *WeaponSpaceManager;
}

const Weapon& WeaponSystems::HeldWeapon() const {
    const std::shared_ptr<Weapon>& weapon = Hub().SelectedWeapon();
    if (!weapon) {
        throw engine::NullReferenceError(
            "WeaponSystems: no weapon is held before the weapon hub's first frame");
    }
    // The reference does not keep the weapon alive; use it at once, as the callers here do, rather
    // than storing it.
    return *weapon;
}

}  // namespace Torvane::Scripts
