#pragma once
// The showcase gun's firing and reload simulation. A held press on the gun fires one shot per
// "Fire" clip length until the magazine is empty, then reloads; a press that begins on one of the
// gun's parts (trigger colliders on the "WeaponSimulation" layer) reloads instead. Keys I, F and R
// do the same by hand. The home screen's ammo counter follows, and part taps and reloads place
// their ad requests. The shot and reload timers run in real time.

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/animation/Animator.h"
#include "engine/core/Ref.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "framework/singletons/MonoSingleton.h"

class WeaponSimulation : public MonoSingleton<WeaponSimulation> {
public:
    ENGINE_TYPE_NAME("WeaponSimulation")

    // Animator triggers of the showcase gun models.
    static constexpr std::string_view IDLE = "IDLE";
    static constexpr std::string_view FIRE = "FIRE";
    static constexpr std::string_view RELOAD = "RELOAD";
    // How far (world units) a part tap reaches from the camera.
    static constexpr float kTapDistance = 100.0f;

    // The shown gun's animator; replaced at every gun change.
    engine::Ref<engine::Animator> anim;
    // Editor data: the camera through which part taps are cast.
    engine::Ref<engine::Camera> cam;

    // Takes the gun just shown: reads its clip lengths (0 for a missing clip, which is logged),
    // fills the magazine and the home counter, and allows one new part-tap ad request.
    void SetWeapon(engine::Animator* animator, std::int32_t id);
    // One shot, unless one is running; an empty magazine reloads instead.
    void Fire();
    // Starts a reload, unless one is running; the magazine refills reloadingTime later.
    void Reload();
    void Idle();

    // Read-outs of the simulation.
    int GetAmmo() const { return ammo; }
    bool IsFiring() const { return isFiring; }
    bool IsReloading() const { return isReloading; }
    // Seconds, the lengths of the shown gun's "Fire" and "Reload" clips.
    float GetFiringTime() const { return firingTime; }
    float GetReloadingTime() const { return reloadingTime; }

protected:
    void OnUpdate() override;

private:
    void Play(std::string_view animKey);
    void PartTap();
    // The magazine stat of `id`, in whole rounds; 0 without a record.
    int MagazineOf(std::int32_t weaponID) const;
    // Calls the home screen's counter, when the menus have one registered.
    void RefillCounter() const;
    void CountDown() const;

    int selectCount = 0;
    bool isFiring = false;
    bool isReloading = false;
    float firingTime = 0.0f;
    float reloadingTime = 0.0f;
    int ammo = 0;
    std::int32_t id = 0;
    bool isHitPart = false;
    std::optional<engine::RaycastHit> hit;
    int adsCap = 2;
    bool canShowAds = true;
};
