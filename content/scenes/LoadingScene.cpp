/*
 * Creates a single object whose LoadingController does the work once the scene runs.
 */
#include "content/scenes/LoadingScene.h"

#include "engine/core/GameObject.h"
#include "game/app/LoadingController.h"

namespace content {

void BuildLoadingScene(engine::Scene&) {
    engine::GameObject::Create("LoadingController")->AddComponent<LoadingController>();
}

}  // namespace content
