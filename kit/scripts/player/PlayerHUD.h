#pragma once
// The player's heads-up display, refreshed every frame: crosshair, ammo icon and counts, health
// number, and the low-health and damage overlays. Hidden for good once the kit's game has ended;
// the crosshair hides while the death menu shows.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "kit/scripts/Health.h"
#include "kit/scripts/WeaponSystems.h"

namespace Torvane::Scripts::Player {

class PlayerHUD : public engine::Component {
public:
    ENGINE_TYPE_NAME("Torvane.Scripts.Player.PlayerHUD")

    engine::Ref<engine::GameObject> _HUDGameObject;
    engine::Ref<engine::Image> _CrosshairSpace;
    engine::Ref<engine::Image> _AmmoIconSpace;
    // Rounds in the held gun's magazine, and in the reserve of its ammunition.
    engine::Ref<engine::Label> _WeaponAmmoCountSpace;
    engine::Ref<engine::Label> _TotalAmmoCountSpace;
    engine::Ref<engine::Label> _HealthText;
    // Opaque as health falls to 0.
    engine::Ref<engine::Image> _LowHealthOverlay;
    // Flashes on damage.
    engine::Ref<engine::Image> _DamageOverlay;
    // Opacity (0..1) of the damage overlay right after a hit.
    float _MaxDamageOverlayOpacity = 0.3f;
    // Seconds (scaled) in which the damage overlay's opacity falls by 1.
    float _DamageOverlayFadeDuration = 0.5f;
    engine::Ref<WeaponSystems> _CharacterWeaponSystems;
    engine::Ref<Health> _CharacterHealth;

    float CurrentDamageOverlayOpacity() const { return CurrentDamageOverlayOpacity_; }

    // Bound to the Health's damage event: the damage overlay flashes.
    void PlayDamageEffects();

protected:
    void OnUpdate() override;

private:
    void UpdateHUD();
    void UpdateLowHealthOverlay();
    void UpdateDamageOverlay();

    float CurrentDamageOverlayOpacity_ = 0.0f;
};

}  // namespace Torvane::Scripts::Player
