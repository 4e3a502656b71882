/*
 * Builds the weapon sub-managers around one shared array of runtime records, then steps them in a
 * fixed order each frame. Start must run before Update, since it loads the start gun and sets the
 * selected index. The fire manager keeps the burst shot count between steps; the hub lends it as a
 * local to the fire, reload and switch steps and stores it back after each, so a change made by
 * one step reaches the next. Conflict flags are gathered just before the step they hold back, so a
 * later step sees what an earlier one began in the same frame.
 */
#include "kit/weapon_systems/Manager.h"

#include <array>
#include <utility>

#include "kit/general/array/Converter.h"
#include "kit/general/console/Logger.h"
#include "kit/general/error_checking/ObjectChecker.h"

namespace Torvane::Utilities::WeaponSystems {

using General::Console::Logger;

Manager::Manager(engine::CharacterController* characterController,
                 std::shared_ptr<Scripts::WeaponCollection> weaponCollection,
                 engine::Animator* weaponSpaceAnimator, engine::AudioSource* weaponSpaceAudioSource,
                 engine::Transform* weaponSpaceOffsetTransform,
                 engine::Transform* weaponSpaceTransform, engine::Transform* cameraRaySpawn,
                 std::string mouseXInfluenceAxisName, std::string mouseYInfluenceAxisName,
                 std::string fireButtonName, std::string autoFireButtonName,
                 std::string reloadButtonName, std::string switchButtonName,
                 std::string aimButtonName, std::string runButtonName,
                 std::vector<std::string> selectionSwitchButtonNames, std::string movementYAxisName,
                 engine::Ref<engine::Template> bloodSplatterImpact,
                 engine::LayerMask fireRaycastIgnorableLayers, const SubManagerFactory& factory) {
    // Every check comes first, so a bad configuration leaves the scene as it was.
    CheckConfiguration(weaponCollection.get(), weaponSpaceTransform, selectionSwitchButtonNames);

    CharacterControllerProperty = characterController;
    // The parameter is empty after this move, so the code below reads the collection through the
    // member.
    WeaponCollectionProperty = std::move(weaponCollection);
    _WeaponSpaceAnimator = weaponSpaceAnimator;
    WeaponSpaceOffsetTransform = weaponSpaceOffsetTransform;
    WeaponSpaceTransform = weaponSpaceTransform;
    CameraRaySpawn = cameraRaySpawn;
    MouseXInfluenceAxisName = std::move(mouseXInfluenceAxisName);
    MouseYInfluenceAxisName = std::move(mouseYInfluenceAxisName);

    const auto& details = WeaponCollectionProperty->WeaponDetailsList;
    // One gun per collection entry, in the same order, so a single index addresses the details,
    // Weapons_ and the runtime records alike.
    Weapons_ =
        General::Array::Converter::ApplyMembersToArray<std::shared_ptr<Scripts::Weapon>>(details);
    // The records are reset before the ammunition, enable and switch managers receive this same
    // array through the shared pointer.
    _WeaponRuntimeHandlers = std::make_shared<WeaponRuntimeHandler::Array>(Weapons_.size());
    WeaponRuntimeHandler::InitialiseArray(*_WeaponRuntimeHandlers);

    AmmoManager_ = factory.MakeAmmoManager(details, _WeaponRuntimeHandlers);
    // The first gun of each ammunition name decides its reserve's start amount.
    for (const auto& weapon : Weapons_) {
        // try_emplace leaves an existing key alone: two guns that share an ammunition name, with
        // start amounts 30 and then 90, give one reserve of 30, not 90 or 120.
        AmmoManager_->TotalAmmoCounts.try_emplace(weapon->AmmoProperty->GetName(),
                                                  weapon->AmmoProperty->StartAmount);
    }

    // Must exist before the fire, reload, switch, aim and movement managers, which are all given a
    // reference to it.
    InputManager_ = factory.MakeInputManager(
        std::move(fireButtonName), std::move(autoFireButtonName), std::move(reloadButtonName),
        std::move(switchButtonName), std::move(aimButtonName), std::move(runButtonName),
        std::move(selectionSwitchButtonNames), std::move(movementYAxisName));
    FireManager_ =
        factory.MakeFireManager(weaponSpaceAnimator, *InputManager_, std::move(bloodSplatterImpact),
                                fireRaycastIgnorableLayers);
    ReloadManager_ =
        factory.MakeReloadManager(*InputManager_, weaponSpaceAnimator, weaponSpaceAudioSource);
    EnableManager_ = factory.MakeEnableManager(WeaponCollectionProperty, _WeaponRuntimeHandlers);
    SwitchManager_ = factory.MakeSwitchManager(
        Weapons_, _WeaponRuntimeHandlers, weaponSpaceAnimator, weaponSpaceAudioSource,
        *InputManager_, weaponSpaceOffsetTransform, weaponSpaceTransform);
    AimManager_ = factory.MakeAimManager(weaponSpaceAnimator, *InputManager_);
    MovementManager_ =
        factory.MakeMovementManager(characterController, weaponSpaceAnimator, *InputManager_);

    // Comes last, so an exception from a factory call above is raised before any child is
    // destroyed here.
    ClearWeaponSpace();
}

// The order of the tests matters: the collection is checked before its list is read, and each gun
// before its AmmoProperty. The code after a failed test would use the very pointer that failed, so
// it relies on ThrowIfNull and ThrowException not returning. An empty list of selection buttons
// passes; only an empty name within it is refused.
void Manager::CheckConfiguration(const Scripts::WeaponCollection* weaponCollection,
                                 const engine::Transform* weaponSpaceTransform,
                                 const std::vector<std::string>& selectionSwitchButtonNames) {
    General::ErrorChecking::ObjectChecker::ThrowIfNull(
        "WeaponCollection", weaponCollection,
        "Assign the WeaponCollection of the character to its WeaponSystems.");
    General::ErrorChecking::ObjectChecker::ThrowIfNull(
        "WeaponSpace", weaponSpaceTransform,
        "Assign the weapon-space child object to its WeaponSystems.");
    const auto& details = weaponCollection->WeaponDetailsList;
    if (details.empty()) {
        Logger::ThrowException(
            "The WeaponCollection named '" + weaponCollection->GetName() + "' holds no weapon.",
            "Add at least one weapon to the WeaponCollection.", weaponCollection);
    }
    for (std::size_t i = 0; i < details.size(); ++i) {
        const Scripts::Weapon* weapon = details[i].WeaponScriptableObject.get();
        if (!engine::IsAlive(weapon)) {
            // The reported position counts from 0, so the second gun of the collection is named as
            // entry 1.
            Logger::ThrowException(
                "Entry " + std::to_string(i) + " of the WeaponCollection named '" +
                    weaponCollection->GetName() + "' has no weapon.",
                "Assign a weapon to every entry of the WeaponCollection.", weaponCollection);
        }
        if (!engine::IsAlive(weapon->AmmoProperty.get())) {
            Logger::ThrowException("The Weapon named '" + weapon->GetName() + "' has no Ammo.",
                                   "Assign an Ammo to the AmmoProperty of every weapon.", weapon);
        }
    }
    for (std::size_t i = 0; i < selectionSwitchButtonNames.size(); ++i) {
        if (selectionSwitchButtonNames[i].empty()) {
            Logger::ThrowException(
                "Selection switch button name " + std::to_string(i) + " is missing.",
                "Name an input button for every entry of the selection switch button names.");
        }
    }
}

void Manager::ClearWeaponSpace() {
    // A child's OnDisable or OnDestroy may destroy, add or move objects, so walk a snapshot and
    // destroy only what is still a live child of the weapon space.
    std::vector<engine::Ref<engine::GameObject>> children;
    for (const auto& child : WeaponSpaceTransform->GetGameObject()->GetChildren()) {
        children.emplace_back(child.get());
    }
    for (const auto& child : children) {
        // Both references are resolved again for each child, because destroying an earlier one may
        // have removed this child or the weapon space itself; in the latter case the rest are
        // skipped.
        engine::GameObject* object = child.Get();
        engine::Transform* space = WeaponSpaceTransform.Get();
        if (object != nullptr && space != nullptr &&
            object->GetParent() == space->GetGameObject()) {
            engine::Object::DestroyImmediate(object);
        }
    }
}

void Manager::Start() {
    EnableManager_->EnableWeaponsOnStart();
    AmmoManager_->ApplyWeaponsAmmoCountOnStart();
    int burstShotCount = FireManager_->BurstShotCount();
    // The model instance, spawn points, flash audio source and animator are passed as members for
    // the switch manager to fill; Update later hands the spawn points and audio source to the fire
    // step.
    SwitchManager_->Start(Weapons_, burstShotCount, _InstantiatedWeaponObject, _BarrelFlashSpawn,
                          _ProjectileSpawn, _EjectedCartridgeSpawn, _BarrelFlashAudioSource,
                          _WeaponSpaceAnimator);
    FireManager_->SetBurstShotCount(burstShotCount);
    // The start gun is selected from the first frame on: leaving the index at 0 until the first
    // switch step would let that frame's fire and reload steps work on the collection's first gun.
    _SelectedWeaponIndex = SwitchManager_->GetSelector().CurrentIndex();
}

void Manager::Update() {
    // The index is not range-checked here; CheckConfiguration refuses an empty collection, so the
    // initial 0 is valid. The gun is fixed for the whole frame: if the switch step changes the
    // index from 0 to 1, the aim step still gets gun 0, and gun 1 is taken up on the next frame.
    SelectedWeapon_ = Weapons_[static_cast<std::size_t>(_SelectedWeaponIndex)];
    const Scripts::Weapon& weapon = *SelectedWeapon_;

    InputManager_->Update();

    const Movement::CharacterBasedInfluencer& movement =
        MovementManager_->CharacterBasedInfluencerProperty();
    int burstShotCount = FireManager_->BurstShotCount();
    // Reload and switch are stepped after fire, so their two flags still reflect the previous
    // frame's steps.
    const std::array<bool, 3> fireConflicts{ReloadManager_->IsReloading(),
                                            SwitchManager_->IsSwitching(), movement.IsRunning};
    const std::array<float, 2> fireCountDowns{
        movement.RunningRecoveryCountDown,
        ReloadManager_->IncrementalReloadInterruptionCountDown()};
    FireManager_->Update(weapon, _SelectedWeaponIndex, *_WeaponRuntimeHandlers, burstShotCount,
                         fireConflicts, fireCountDowns, AimManager_->CurrentAimingInterpolation(),
                         movement.IsWalking, CameraRaySpawn, _BarrelFlashSpawn, _ProjectileSpawn,
                         _EjectedCartridgeSpawn, _BarrelFlashAudioSource,
                         WeaponSpaceTransform->Forward(),
                         CharacterControllerProperty->GetVelocity());
    FireManager_->SetBurstShotCount(burstShotCount);

    burstShotCount = FireManager_->BurstShotCount();
    const std::array<bool, 2> reloadConflicts{SwitchManager_->IsSwitching(), movement.IsRunning};
    // The magazine count is the selected gun's alone, while the reserves are keyed by ammunition
    // name, so guns with the same ammunition draw on one reserve.
    ReloadManager_->Update(
        weapon,
        (*_WeaponRuntimeHandlers)[static_cast<std::size_t>(_SelectedWeaponIndex)].WeaponAmmoCount,
        burstShotCount, InputManager_->IsReloadDetected, AmmoManager_->TotalAmmoCounts,
        reloadConflicts);
    FireManager_->SetBurstShotCount(burstShotCount);

    burstShotCount = FireManager_->BurstShotCount();
    SwitchManager_->Update(Weapons_, _WeaponRuntimeHandlers, burstShotCount, _SelectedWeaponIndex,
                           _InstantiatedWeaponObject, _BarrelFlashSpawn, _ProjectileSpawn,
                           _EjectedCartridgeSpawn, _BarrelFlashAudioSource, _WeaponSpaceAnimator);
    FireManager_->SetBurstShotCount(burstShotCount);

    // Gathered afresh instead of reusing fireConflicts, because the reload and switch steps have
    // run since then: a reload begun in this frame already counts against aiming in it.
    const std::array<bool, 3> aimConflicts{ReloadManager_->IsReloading(),
                                           SwitchManager_->IsSwitching(), movement.IsRunning};
    AimManager_->Update(weapon, aimConflicts);

    // The hand-overs come after the gun steps, so the records already carry this frame's changes
    // when the shared pointer is passed on.
    EnableManager_->Update(_WeaponRuntimeHandlers);
    AmmoManager_->Update(_WeaponRuntimeHandlers);
}

}  // namespace Torvane::Utilities::WeaponSystems
