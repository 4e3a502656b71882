#include "kit/weapon_systems/switch/Loader.h"

#include "engine/core/Instantiate.h"
#include "engine/core/TraceBus.h"
#include "kit/general/ObjectNamer.h"
#include "kit/general/error_checking/ObjectChecker.h"

namespace Torvane::Utilities::WeaponSystems::Switch {

namespace {

engine::Transform* FindTransform(const std::string& path) {
    engine::GameObject* found = engine::GameObject::Find(path);
    return found != nullptr ? found->GetTransform() : nullptr;
}

}  // namespace

Loader::Loader(engine::Transform* weaponSpaceOffsetTransform,
               engine::Transform* weaponSpaceTransform)
    : WeaponSpaceOffsetTransform(weaponSpaceOffsetTransform),
      WeaponSpaceTransform(weaponSpaceTransform) {
    if (weaponSpaceOffsetTransform != nullptr) {
        OriginalWeaponSpaceOffsetPosition = weaponSpaceOffsetTransform->GetLocalPosition();
    }
}

void Loader::LoadWeapon(const Scripts::Weapon& weapon, int& burstShotCount,
                        engine::Ref<engine::Animator>& weaponSpaceAnimator,
                        engine::Ref<engine::GameObject>& weaponInstance,
                        engine::Ref<engine::Transform>& barrelFlashSpawn,
                        engine::Ref<engine::Transform>& projectileSpawn,
                        engine::Ref<engine::Transform>& ejectedCartridgeSpawn,
                        engine::Ref<engine::AudioSource>& barrelFlashAudioSource) {
    DestroyLastWeapon(weaponInstance);
    InstantiateWeapon(weapon, weaponInstance);
    FindWeaponSpawnPoints(weapon, barrelFlashSpawn, projectileSpawn, ejectedCartridgeSpawn);

    // The fire step plays this source's clip at every shot.
    barrelFlashAudioSource = barrelFlashSpawn->GetGameObject()->GetComponent<engine::AudioSource>();
    barrelFlashAudioSource->SetClip(weapon.FireAudio);

    burstShotCount = weapon.ShotsPerBurst;

    // Clearing first makes the animator start afresh even when the next gun shares the
    // controller of the one before.
    weaponSpaceAnimator->SetController(nullptr);
    weaponSpaceAnimator->SetController(weapon.WeaponAnimatorController);

    WeaponSpaceOffsetTransform->SetLocalPosition(
        OriginalWeaponSpaceOffsetPosition +
        (weapon.IsPositionOffset ? weapon.PositionOffset : glm::vec3(0.0f)));

    engine::TraceBus::Emit("weapon_loaded", {{"id", weapon.ID}, {"name", weapon.GetName()}});
}

void Loader::DestroyLastWeapon(engine::Ref<engine::GameObject>& weaponInstance) {
    if (engine::GameObject* last = weaponInstance.Get()) {
        // The destruction waits for the end of the frame, and the spawn lookups that follow
        // find active objects only: switched off now, the old model cannot answer for the new
        // one when both come from the same template. Its OnDisable may destroy it at once;
        // Destroy then has nothing left to do.
        last->SetActive(false);
        engine::Object::Destroy(last);
    }
}

void Loader::InstantiateWeapon(const Scripts::Weapon& weapon,
                               engine::Ref<engine::GameObject>& weaponInstance) {
    const engine::Template* model = weapon.WeaponPrefab.Get();
    if (model == nullptr) {
        return;
    }
    engine::GameObject* instance = engine::Instantiate(*model, WeaponSpaceTransform.Get());
    weaponInstance = instance;
    // Its creation callbacks have run and may have destroyed it already.
    if (weaponInstance) {
        General::ObjectNamer::ShortenName(*instance, CharactersToShortenInstanceNameBy);
    }
}

void Loader::FindWeaponSpawnPoints(const Scripts::Weapon& weapon,
                                   engine::Ref<engine::Transform>& barrelFlashSpawn,
                                   engine::Ref<engine::Transform>& projectileSpawn,
                                   engine::Ref<engine::Transform>& ejectedCartridgeSpawn) {
    using General::ErrorChecking::ObjectChecker;
    // All three are written before any is checked: a failed load leaves what the lookups found.
    barrelFlashSpawn = FindTransform(weapon.BarrelFlashSpawnDirectory);
    projectileSpawn = FindTransform(weapon.ProjectileSpawnDirectory);
    ejectedCartridgeSpawn = FindTransform(weapon.CartridgeSpawnDirectory);
    ObjectChecker::ThrowIfNull(barrelFlashSpawn.Get(),
                               "Ensure Barrel Flash Spawn Name field matches GameObject's name.");
    ObjectChecker::ThrowIfNull(projectileSpawn.Get(),
                               "Ensure Projectile Spawn Name field matches GameObject's name.");
    ObjectChecker::ThrowIfNull(
        ejectedCartridgeSpawn.Get(),
        "Ensure Ejected Cartridge Spawn Name field matches GameObject's name.");
}

}  // namespace Torvane::Utilities::WeaponSystems::Switch
