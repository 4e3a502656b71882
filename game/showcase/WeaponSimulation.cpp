/*
 * Simulates firing and reloading the gun on show. SetWeapon loads its animator, clip lengths and
 * magazine; afterwards OnUpdate turns keys and pointer holds into Idle, Fire and Reload. Fire and
 * Reload share `ammo`, and each uses a flag, cleared by a delayed call after the clip's length, to
 * ignore repeats while it runs. The home screen's counter is told separately, so a change to ammo
 * needs its matching counter call.
 */
#include "game/showcase/WeaponSimulation.h"

#include <algorithm>
#include <functional>
#include <string>

#include "engine/animation/AnimationClip.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/tween/Tweens.h"
#include "framework/data/DataManager.h"
#include "framework/ui/UIManager.h"
#include "framework/util/ClampCast.h"
#include "framework/util/FrameworkUtility.h"
#include "framework/util/Layers.h"
#include "game/app/AdRequests.h"
#include "game/screens/UIScreenHome.h"

namespace {

// A missing clip has already been logged by the lookup; its action then takes no time.
float ClipLength(const engine::Animator* animator, std::string_view name) {
    if (animator == nullptr) {
        return 0.0f;
    }
    const auto clip = FrameworkUtility::FindAnimation(animator, name);
    return clip != nullptr ? clip->GetLength() : 0.0f;
}

// Pointer 0: the first touch, or the mouse while no touch is present.
const engine::Pointer& PrimaryPointer() {
    return engine::Input::Pointers()[0];
}

}  // namespace

void WeaponSimulation::SetWeapon(engine::Animator* animator, std::int32_t weaponID) {
    engine::Log::Error("SetWeapon: " + std::to_string(weaponID));
    if (animator == nullptr) {
        engine::Log::Error("SetWeapon: gun " + std::to_string(weaponID) +
                           " has no animator; it fires and reloads without animation");
    }
    anim = animator;
    id = weaponID;
    reloadingTime = ClipLength(animator, "Reload");
    firingTime = ClipLength(animator, "Fire");
    RefillCounter();
    ammo = MagazineOf(id);
    selectCount = 0;
    const auto& adsList1 = DataManager::Instance().GetAdsList_1();
    // Guns in this list request an ad on every part tap, others on every second one, while
    // canShowAds holds.
    adsCap = std::find(adsList1.begin(), adsList1.end(), id) != adsList1.end() ? 1 : 2;
    canShowAds = true;
}

void WeaponSimulation::OnUpdate() {
    if (engine::Input::GetKeyDown(engine::KeyCode::I)) {
        Idle();
    }
    if (engine::Input::GetKeyDown(engine::KeyCode::F)) {
        Fire();
    }
    if (engine::Input::GetKeyDown(engine::KeyCode::R)) {
        Reload();
    }
    // Unlike the keys, which act once per press, a held pointer asks again each frame.
    PartTap();
}

void WeaponSimulation::PartTap() {
    const engine::Pointer& pointer = PrimaryPointer();
    if (pointer.pressed && !FrameworkUtility::IsPointerOverGameObject()) {
        // Cleared first so that without a camera the press counts as a miss and fires.
        hit.reset();
        if (cam) {
            const engine::Ray ray = cam->ScreenPointToRay(pointer.position);
            hit = engine::Physics::Get().Raycast(ray.origin, ray.direction, kTapDistance,
                                                 Layers::WeaponSimulation.GetMask());
        }
        isHitPart = hit.has_value();
        if (isHitPart) {
            ++selectCount;
            // With adsCap 2 the first tap counts 1, the second reaches 2 and asks for the ad, and
            // the modulo returns the count to 0. Once the callback has run, no further request is
            // made here until SetWeapon.
            if (selectCount == adsCap && canShowAds) {
                engine::Ref<WeaponSimulation> self(this);
                AdRequests::Interstitial("impact_weapon", [self] {
                    if (self) {
                        self->canShowAds = false;
                    }
                });
            }
            selectCount %= adsCap;
        }
    }
    // The press chose between reload and fire; the hold repeats that choice even if the pointer
    // drifts off the part.
    if (pointer.held && !FrameworkUtility::IsPointerOverGameObject()) {
        if (isHitPart) {
            Reload();
        } else {
            Fire();
        }
    }
    if (pointer.released && !FrameworkUtility::IsPointerOverGameObject()) {
        isHitPart = false;
    }
}

void WeaponSimulation::Fire() {
    // A gun without a record has a magazine of 0, so it comes here on each call and does not
    // shoot.
    if (ammo <= 0) {
        Reload();
        return;
    }
    if (isFiring) {
        return;
    }
    isFiring = true;
    Play(FIRE);
    --ammo;
    CountDown();
    // Real time keeps the wait independent of time scale. firingTime spaces the shots of a held
    // press, and the shot that empties the magazine starts the reload itself.
    engine::Tweens::DelayedCall(
        firingTime,
        [this] {
            isFiring = false;
            if (ammo == 0) {
                Reload();
            }
        },
        this)
        .SetRealTime();
}

void WeaponSimulation::Reload() {
    // Checked before the ad request, so holding on a part asks once per reload and not once per
    // frame.
    if (isReloading) {
        return;
    }
    isReloading = true;
    // The reload does not wait for the ad.
    AdRequests::Interstitial("reload_weapon", [] {});
    Play(RELOAD);
    engine::Tweens::DelayedCall(
        reloadingTime,
        [this] {
            isReloading = false;
            RefillCounter();
            // Uses the id current when the wait ends, so the magazine matches the gun then set.
            ammo = MagazineOf(id);
        },
        this)
        .SetRealTime();
}

void WeaponSimulation::Idle() {
    Play(IDLE);
}

void WeaponSimulation::Play(std::string_view animKey) {
    // Before the first gun is shown there is no animator to drive.
    if (anim) {
        anim->SetTrigger(animKey);
    }
}

int WeaponSimulation::MagazineOf(std::int32_t weaponID) const {
    const WeaponSO* config = DataManager::Instance().GetWeaponConfig(weaponID);
    return config != nullptr ? ClampCast<int>(config->stats.magazine) : 0;
}

void WeaponSimulation::RefillCounter() const {
    // The home screen may be absent; ammo is still tracked here without it.
    if (auto* home = UIManager::Instance().GetScreen<UIScreenHome>()) {
        home->UpdateAmmo();
    }
}

void WeaponSimulation::CountDown() const {
    if (auto* home = UIManager::Instance().GetScreen<UIScreenHome>()) {
        home->MinusAmmo();
    }
}
