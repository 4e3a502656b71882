/*
 * Rebuilds the display from live state once per frame: OnUpdate writes the health number, then
 * runs the weapon part and the two overlays. Health, weapon hub and the menus' static flags are
 * read afresh each time. The opacity of the damage flash is the one value carried between frames:
 * PlayDamageEffects sets it and UpdateDamageOverlay wears it down. An early return in UpdateHUD
 * does not stop the overlays.
 */
#include "kit/scripts/player/PlayerHUD.h"

#include <algorithm>
#include <string>

#include "engine/core/Time.h"
#include "framework/util/ClampCast.h"
#include "kit/scripts/ui/DeathMenu.h"
#include "kit/scripts/ui/EndGameMenu.h"
#include "kit/scripts/ui/MenuPanel.h"

namespace Torvane::Scripts::Player {

void PlayerHUD::PlayDamageEffects() {
    // A hit during a fade restarts it from the maximum instead of adding to it, so quick hits do
    // not build up.
    CurrentDamageOverlayOpacity_ = _MaxDamageOverlayOpacity;
}

void PlayerHUD::OnUpdate() {
    _HealthText->SetText(std::to_string(ClampCast<int>(_CharacterHealth->HealthCount())));
    UpdateHUD();
    UpdateLowHealthOverlay();
    UpdateDamageOverlay();
}

void PlayerHUD::UpdateHUD() {
    if (UI::EndGameMenu::HasGameEnded()) {
        UI::MenuPanel::SetShown(*_HUDGameObject.Require(), false);
        return;
    }
    const auto& hub = _CharacterWeaponSystems->WeaponSpaceManager;
    // With no weapon selected, the crosshair and ammo parts keep what they last showed.
    if (hub == nullptr || hub->SelectedWeapon() == nullptr) {
        return;
    }
    const Weapon& weapon = *hub->SelectedWeapon();
    engine::Image& crosshair = *_CrosshairSpace.Require();
    if (UI::DeathMenu::IsDeathMenuShown()) {
        UI::MenuPanel::SetShown(*crosshair.GetGameObject(), false);
    } else {
        UI::MenuPanel::SetShown(*crosshair.GetGameObject(), true);
        crosshair.sprite = weapon.CrosshairSprite;
        glm::vec4 colour = weapon.CrosshairColour;
        // The crosshair goes as soon as aiming begins.
        if (hub->AimManager().CurrentAimingInterpolation() > 0.0f) {
            colour.a = 0.0f;
        }
        crosshair.SetColor(colour);
    }
    const std::string ammoName =
        weapon.AmmoProperty != nullptr ? weapon.AmmoProperty->GetName() : std::string();
    if (weapon.AmmoProperty != nullptr) {
        _AmmoIconSpace->sprite = weapon.AmmoProperty->AmmoIcon;
    }
    const auto& handlers = *hub->WeaponRuntimeHandlers();
    const auto index = static_cast<std::size_t>(hub->SelectedWeaponIndex());
    // Out of range leaves the old number standing; a negative index becomes a huge value in the
    // cast and fails here too.
    if (index < handlers.size()) {
        _WeaponAmmoCountSpace->SetText(std::to_string(handlers[index].WeaponAmmoCount));
    }
    const auto& reserves = hub->AmmoManager().TotalAmmoCounts;
    const auto reserve = reserves.find(ammoName);
    // Looked up with find, so ammunition without an entry shows 0 and adds none to the table.
    _TotalAmmoCountSpace->SetText(std::to_string(reserve != reserves.end() ? reserve->second : 0));
}

void PlayerHUD::UpdateLowHealthOverlay() {
    const Health& health = *_CharacterHealth.Require();
    const float maximum = health.MaximumHealth();
    // A quarter of the health left (25 of 100) gives 0.75. A maximum of 0 counts as all health
    // missing, which avoids the division; health above the maximum goes negative and is clamped to
    // 0.
    const float missing = maximum > 0.0f ? (maximum - health.HealthCount()) / maximum : 1.0f;
    _LowHealthOverlay->SetAlpha(std::clamp(missing, 0.0f, 1.0f));
}

void PlayerHUD::UpdateDamageOverlay() {
    // With the default 0.3 and 0.5 s, a frame of 0.1 s takes off 0.2, so a flash lasts about 0.15
    // s.
    if (CurrentDamageOverlayOpacity_ > 0.0f) {
        // No fade time means no flash, rather than a 0/0 opacity in a frozen frame.
        CurrentDamageOverlayOpacity_ =
            _DamageOverlayFadeDuration > 0.0f
                ? CurrentDamageOverlayOpacity_ -
                      engine::Time::DeltaTime() / _DamageOverlayFadeDuration
                : 0.0f;
    }
    // The negated test catches NaN as well as a step that overshot below 0.
    if (!(CurrentDamageOverlayOpacity_ >= 0.0f)) {
        CurrentDamageOverlayOpacity_ = 0.0f;
    }
    _DamageOverlay->SetAlpha(CurrentDamageOverlayOpacity_);
}

}  // namespace Torvane::Scripts::Player
