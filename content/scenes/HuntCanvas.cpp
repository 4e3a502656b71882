#include "content/scenes/HuntCanvas.h"

#include <string>

#include <glm/glm.hpp>

#include "content/scenes/HuntPanels.h"
#include "content/scenes/MenuWidgets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/hud/Crosshair.h"
#include "game/hud/IngameUIManger.h"
#include "game/hunt/UIScreenEndGame.h"
#include "kit/scripts/WeaponSystems.h"

namespace content {

using engine::GameObject;

namespace {

constexpr glm::vec4 kScopeColour{0.0f, 0.0f, 0.0f, 0.55f};
constexpr glm::vec4 kCrosshairColour{1.0f, 1.0f, 1.0f, 0.9f};
constexpr glm::vec4 kWeaponButtonColour{1.0f, 1.0f, 1.0f, 0.35f};
// A banner is as tall as its slide, so at its hidden y it lies wholly above the canvas.
constexpr float kBannerHeight = IngameUIManger::kBannerHiddenY;

// A square weapon button of `size` canvas units whose pivot sits at `corner` of the canvas,
// `offset` away from it. A plain button: the weapon wants its press and release, not a click
// with the menus' sound.
engine::Button& AddWeaponButton(GameObject& canvas, std::string name, glm::vec2 corner,
                                glm::vec2 offset, float size) {
    engine::Image& picture =
        AddImage(canvas, std::move(name), {corner, offset, {size, size}}, kWeaponButtonColour);
    return *picture.GetGameObject()->AddComponent<engine::Button>();
}

// One arm of the crosshair, `offset` from its middle.
engine::Transform* AddArm(GameObject& crosshair, std::string name, glm::vec2 offset,
                          glm::vec2 size) {
    engine::Image& arm =
        AddImage(crosshair, std::move(name), {{0.5f, 0.5f}, offset, size}, kCrosshairColour);
    arm.raycastTarget = false;
    return arm.GetTransform();
}

Crosshair& BuildCrosshair(GameObject& canvas) {
    GameObject& object = AddChild(canvas, "Crosshair");
    PlaceAt(object, {{0.5f, 0.5f}, {0.0f, 0.0f}, {200.0f, 200.0f}});
    auto* crosshair = object.AddComponent<Crosshair>();
    const glm::vec2 upright{8.0f, 50.0f};
    const glm::vec2 across{50.0f, 8.0f};
    crosshair->top = AddArm(object, "Top", {0.0f, 45.0f}, upright);
    crosshair->down = AddArm(object, "Down", {0.0f, -45.0f}, upright);
    crosshair->left = AddArm(object, "Left", {-45.0f, 0.0f}, across);
    crosshair->right = AddArm(object, "Right", {45.0f, 0.0f}, across);
    return *crosshair;
}

// An effect's banner holder, hidden, across a third of the top strip (`column` -1, 0 or 1), with
// its banner inside out of sight above the canvas (anchored y 150).
engine::RectTransform* AddBanner(GameObject& canvas, std::string name, std::string caption,
                                 float column, glm::vec4 colour) {
    const glm::vec2 size{340.0f, kBannerHeight};
    GameObject& holder = AddChild(canvas, std::move(name));
    PlaceAt(holder, {{0.5f, 1.0f}, {column * 360.0f, 0.0f}, size});
    engine::Image& banner = AddImage(holder, "Banner", {{0.5f, 1.0f}, {0.0f, 0.0f}, size}, colour);
    banner.raycastTarget = false;
    engine::RectTransform& rect = engine::RectTransform::Of(*banner.GetGameObject());
    rect.SetAnchoredPosition({0.0f, IngameUIManger::kBannerHiddenY});
    StretchToParent(
        *AddLabel(*banner.GetGameObject(), "Text", std::move(caption), {}, 56.0f).GetGameObject());
    holder.SetActive(false);
    return &rect;
}

}  // namespace

void BuildHuntCanvas(Torvane::Scripts::WeaponSystems& weapons) {
    GameObject* canvas = GameObject::Create("HuntCanvas");
    canvas->AddComponent<engine::Canvas>();
    auto* hud = canvas->AddComponent<IngameUIManger>();

    // Children are drawn, and hit, in order: the overlays first, under every control.
    engine::Image& scope = AddImage(*canvas, "Scope", {}, kScopeColour);
    scope.raycastTarget = false;
    StretchToParent(*scope.GetGameObject());
    scope.GetGameObject()->SetActive(false);
    hud->scope = scope.GetGameObject();

    BuildCrosshair(*canvas);

    hud->freeze = AddBanner(*canvas, "Freeze", "FREEZE!", -1.0f, {0.35f, 0.70f, 0.95f, 1.0f});
    hud->bonus = AddBanner(*canvas, "Bonus", "BONUS!", 0.0f, {0.95f, 0.75f, 0.15f, 1.0f});
    hud->frenzy = AddBanner(*canvas, "Frenzy", "FRENZY!", 1.0f, {0.90f, 0.30f, 0.25f, 1.0f});

    hud->timeAttackModeGroup = &BuildTimeAttackGroup(*canvas);
    hud->surviveModeGroup = &BuildSurviveGroup(*canvas);

    hud->tmpMoney =
        &AddLabel(*canvas, "Money", "0", {{0.0f, 1.0f}, {40.0f, kHuntTopRowY}, {400.0f, 100.0f}},
                  64.0f, engine::TextAlignment::MiddleLeft);
    hud->tmpAmmo =
        &AddLabel(*canvas, "Ammo", "0/0", {{0.5f, 0.0f}, {0.0f, 340.0f}, {360.0f, 100.0f}}, 64.0f);

    const engine::Ref<Torvane::Scripts::WeaponSystems> rig(&weapons);
    engine::Button& fire = AddWeaponButton(*canvas, "Fire", {1.0f, 0.0f}, {-60.0f, 320.0f}, 280.0f);
    fire.onPointerDown.AddListener([rig] { rig->Fire(); });
    fire.onPointerUp.AddListener([rig] { rig->StopFire(); });

    engine::Button& aim = AddWeaponButton(*canvas, "Aim", {1.0f, 0.0f}, {-100.0f, 660.0f}, 200.0f);
    aim.onClick.AddListener([rig] { rig->SetAim(); });

    engine::Button& reload =
        AddWeaponButton(*canvas, "Reload", {0.0f, 0.0f}, {60.0f, 320.0f}, 200.0f);
    reload.onPointerDown.AddListener([rig] { rig->Reload(); });
    reload.onPointerUp.AddListener([rig] { rig->EndReload(); });

    BindClick(
        AddButton(*canvas, "Pause", "II", {{1.0f, 1.0f}, {-40.0f, kHuntTopRowY}, {140.0f, 140.0f}}),
        *hud, &IngameUIManger::OnClick_BtnPause);

    // The panels last, over everything: the end board, then the pause panel over it, then the
    // settings panel that the pause panel opens.
    hud->screenEndGame = &BuildEndGamePanel(*canvas);
    hud->pause = &BuildPausePanel(*canvas, *hud);
    hud->settingIngame = &BuildIngameSettingsPanel(*canvas);
}

}  // namespace content
