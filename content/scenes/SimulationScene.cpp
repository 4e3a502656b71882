/*
 * Fills the home scene in order of dependency: a light, the two 3D stages, then the canvas, which
 * is given both stages.
 */
#include "content/scenes/SimulationScene.h"

#include "content/scenes/HomeCanvas.h"
#include "content/scenes/ShopStage.h"
#include "content/scenes/ShowcaseStage.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "game/app/WeaponSceneManager.h"

namespace content {

void BuildSimulationScene(engine::Scene&) {
    engine::GameObject* light = engine::GameObject::Create("Directional Light");
    light->GetTransform()->SetLocalEulerAngles({50.0f, -30.0f, 0.0f});
    light->AddComponent<engine::Light>();

    const ShowcaseStage showcase = BuildShowcaseStage();
    const ShopStage shop = BuildShopStage();
    BuildHomeCanvas(showcase, shop);
    // Comes last, so that the canvas and its screens already exist when the manager initialises
    // the menus.
    engine::GameObject::Create("WeaponSceneManager")->AddComponent<WeaponSceneManager>();
}

}  // namespace content
