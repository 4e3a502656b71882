/*
 * Adds the practice manager and the ducks' zone, relying on the hunting field for player and
 * spawner.
 */
#include "content/scenes/PracticeScene.h"

#include <glm/glm.hpp>

#include "content/scenes/HuntScenes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/hunt/PracticeModeManager.h"

namespace content {

void BuildPracticeScene(engine::Scene&) {
    engine::GameObject* manager = engine::GameObject::Create("PracticeModeManager");
    // Gives (0, 0, -6): the feet's z of -14 plus 8 along the view.
    manager->GetTransform()->SetPosition(kPlayerFeet + glm::vec3(0.0f, 0.0f, 8.0f));
    manager->AddComponent<PracticeModeManager>();
    AddDuckSpawnZone();
}

}  // namespace content
