#include "content/scenes/HuntCanvas.h"

#include <string>

#include <glm/glm.hpp>

#include "content/scenes/SceneBuilding.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "kit/scripts/WeaponSystems.h"

namespace content {

namespace {

// A square button of `size` canvas units whose pivot sits at `corner` of the canvas, `offset`
// away from it.
engine::Button& AddButton(engine::GameObject& canvas, std::string name, glm::vec2 corner,
                          glm::vec2 offset, float size) {
    engine::GameObject& object = AddChild(canvas, std::move(name));
    engine::RectTransform& rect = engine::RectTransform::Of(object);
    rect.SetAnchors(corner, corner);
    rect.SetPivot(corner);
    rect.SetSizeDelta({size, size});
    rect.SetAnchoredPosition(offset);
    object.AddComponent<engine::Image>();
    return *object.AddComponent<engine::Button>();
}

}  // namespace

void BuildHuntCanvas(Torvane::Scripts::WeaponSystems& weapons) {
    engine::GameObject* canvas = engine::GameObject::Create("HuntCanvas");
    canvas->AddComponent<engine::Canvas>();
    const engine::Ref<Torvane::Scripts::WeaponSystems> rig(&weapons);

    engine::Button& fire = AddButton(*canvas, "Fire", {1.0f, 0.0f}, {-60.0f, 320.0f}, 280.0f);
    fire.onPointerDown.AddListener([rig] { rig->Fire(); });
    fire.onPointerUp.AddListener([rig] { rig->StopFire(); });

    engine::Button& aim = AddButton(*canvas, "Aim", {1.0f, 0.0f}, {-100.0f, 660.0f}, 200.0f);
    aim.onClick.AddListener([rig] { rig->SetAim(); });

    engine::Button& reload = AddButton(*canvas, "Reload", {0.0f, 0.0f}, {60.0f, 320.0f}, 200.0f);
    reload.onPointerDown.AddListener([rig] { rig->Reload(); });
    reload.onPointerUp.AddListener([rig] { rig->EndReload(); });
}

}  // namespace content
