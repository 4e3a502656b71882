/*
 * Switches the game between modes by storing the mode, recycling pooled objects and handing a
 * scene load to SceneTransition. The hunting modes need two scenes, so their second load is packed
 * into the completion callback of the first. The caller's own callback travels the same way and
 * runs between the two loads.
 */
#include "game/app/GameManager.h"

#include <string>
#include <string_view>
#include <utility>

#include "engine/core/SceneManager.h"
#include "framework/pool/PrefabManager.h"
#include "game/app/SceneInfo.h"
#include "game/app/SceneTransition.h"
#include "game/hunt/EnemySpawner.h"

namespace {

// The scene a hunting mode adds on top of the hunting field; empty for the other modes.
std::string_view ModeScene(GameMode mode) {
    // The views point at static constants, so they stay valid after the return. ChangeGameMode
    // asks only for the three hunting modes, so it never gets the empty view.
    switch (mode) {
        case GameMode::PRACTICE:
            return SceneInfo::PRACTICE;
        case GameMode::TIME_ATTACK:
            return SceneInfo::TIME_ATTACK;
        case GameMode::SURVIVE:
            return SceneInfo::SURVIVE;
        default:
            return {};
    }
}

}  // namespace

void GameManager::ChangeGameMode(GameMode gameMode, std::function<void()> OnChanged) {
    currentMode = gameMode;
    Vorn::Prefab::Manager::PrefabManager::Instance().RecycleAll();
    SceneTransition& transition = SceneTransition::Instance();
    switch (gameMode) {
        case GameMode::TUTORIAL:
            engine::StartTask(
                transition.Transition(std::string(SceneInfo::ENVIRONMENT), std::move(OnChanged)),
                &transition);
            break;
        case GameMode::SIMULATION: {
            engine::StartTask(
                transition.Transition(std::string(SceneInfo::SIMULATION), std::move(OnChanged)),
                &transition);
            EnemySpawner& spawner = EnemySpawner::Instance();
            spawner.StopSpawnOnPracticeMode();
            spawner.StopSpawnTimeAttackMode();
            break;
        }
        case GameMode::PRACTICE:
        case GameMode::TIME_ATTACK:
        case GameMode::SURVIVE: {
            // This runs from the transition's task, possibly frames after ChangeGameMode has
            // returned, so it owns its scene name and callback. For SURVIVE, "EnvironmentScene"
            // loads first and "SurviveScene" is then added to it.
            auto addModeScene = [modeScene = std::string(ModeScene(gameMode)),
                                 onChanged = std::move(OnChanged)] {
                // OnChanged defaults to nullptr, and calling an empty std::function throws.
                if (onChanged) {
                    onChanged();
                }
                // Nothing follows the additive load, so its operation is not waited for.
                engine::SceneManager::Get().LoadSceneAsync(modeScene,
                                                           engine::LoadSceneMode::Additive);
            };
            engine::StartTask(
                transition.Transition(std::string(SceneInfo::ENVIRONMENT), std::move(addModeScene)),
                &transition);
            break;
        }
        // Such a value is still stored and the pool still recycled, but no scene loads.
        default:
            break;
    }
}
