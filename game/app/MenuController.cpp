/*
 * Requests an ad and opens the hunting field, neither step depending on the other's result.
 */
#include "game/app/MenuController.h"

#include "engine/core/SceneManager.h"
#include "services/ads/AdsManager.h"

void MenuController::Play_OnClick() {
    AdsManager::instance->ShowAdUnit([] {}, "tap_to_play", false);
    engine::SceneManager::Get().LoadScene(kPlayBuildIndex, engine::LoadSceneMode::Single);
}
