/*
 * Adds the timed round to a hunting field that is already loaded: a mode object linked to the
 * field's kill label, and a duck zone. The label is looked up once, during the build, so the field
 * has to be loaded first.
 */
#include "content/scenes/TimeAttackScene.h"

#include <string>
#include <string_view>

#include "content/scenes/HuntCanvas.h"
#include "content/scenes/HuntScenes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/ui/Label.h"
#include "game/hunt/TimeAttackMode.h"

namespace content {

namespace {

// The label at a slash path from a root object of the loaded scenes. Unlike GameObject::Find this
// also sees hidden objects: the time-attack group is hidden until the round shows it.
engine::Label* FindLabel(std::string_view path) {
    // A path "A/B/C" splits into root "A" and remainder "B/C". Without a slash, find gives npos,
    // substr(0, npos) keeps the whole path, and the root itself is tried.
    const std::size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (const auto& scene : engine::SceneManager::Get().GetLoadedScenes()) {
        for (engine::GameObject* root : scene->GetRootGameObjects()) {
            if (root->GetName() != rootName) {
                continue;
            }
            engine::Transform* found = slash == std::string_view::npos
                                           ? root->GetTransform()
                                           : root->GetTransform()->Find(path.substr(slash + 1));
            // A miss does not end the search, since another root or scene may use the same name;
            // the first match with a Label wins.
            if (found != nullptr) {
                if (auto* label = found->GetGameObject()->GetComponent<engine::Label>()) {
                    return label;
                }
            }
        }
    }
    return nullptr;
}

}  // namespace

void BuildTimeAttackScene(engine::Scene&) {
    engine::GameObject* object = engine::GameObject::Create("TimeAttackMode");
    auto* mode = object->AddComponent<TimeAttackMode>();
    mode->gameDuration = kTimeAttackSeconds;
    mode->tmpKill = FindLabel(kHuntKillLabelPath);
    if (!mode->tmpKill) {
        engine::Log::Error("TimeAttackScene: no kill label at '" + std::string(kHuntKillLabelPath) +
                           "' in the loaded hunting field; the round's kills are not shown");
    }
    // Runs even when the label is missing, so the round still gets its ducks.
    AddDuckSpawnZone();
}

}  // namespace content
