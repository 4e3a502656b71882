/*
 * Pairs each scene name with the function that builds it, in build index order. Most builders need
 * only the scene, so they are listed directly; the two that place an armed player are wrapped in
 * lambdas that pass the guns along.
 */
#include "content/scenes/BuildList.h"

#include <string>
#include <utility>

#include "content/scenes/HuntScenes.h"
#include "content/scenes/LoadingScene.h"
#include "content/scenes/PracticeScene.h"
#include "content/scenes/SampleLevel.h"
#include "content/scenes/SimulationScene.h"
#include "content/scenes/SurviveScene.h"
#include "content/scenes/TimeAttackScene.h"
#include "game/app/SceneInfo.h"

namespace content {

std::vector<engine::SceneBuildEntry> GameBuildList(
    std::shared_ptr<Torvane::Scripts::WeaponCollection> playerWeapons) {
    // Inserting or moving an entry shifts the indexes after it. Both lambdas hold their own
    // shared_ptr to one collection, which keeps it alive as long as the list.
    return {
        {std::string(SceneInfo::LOADING), BuildLoadingScene},
        {std::string(SceneInfo::SIMULATION), BuildSimulationScene},
        {std::string(SceneInfo::ENVIRONMENT),
         [playerWeapons](engine::Scene& scene) { BuildEnvironmentScene(scene, playerWeapons); }},
        {std::string(SceneInfo::PRACTICE), BuildPracticeScene},
        {std::string(SceneInfo::TIME_ATTACK), BuildTimeAttackScene},
        {std::string(SceneInfo::SURVIVE), BuildSurviveScene},
        {std::string(kSampleMenuScene), BuildSampleMenuScene},
        {std::string(kSampleLevelScene),
         [playerWeapons](engine::Scene& scene) { BuildSampleLevelScene(scene, playerWeapons); }},
    };
}

}  // namespace content
