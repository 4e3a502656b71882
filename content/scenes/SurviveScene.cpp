/*
 * Puts a single object carrying the SurviveMode component into the scene, and nothing else.
 */
#include "content/scenes/SurviveScene.h"

#include "engine/core/GameObject.h"
#include "game/hunt/SurviveMode.h"

namespace content {

void BuildSurviveScene(engine::Scene&) {
    engine::GameObject::Create("SurviveMode")->AddComponent<SurviveMode>();
}

}  // namespace content
