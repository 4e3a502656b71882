/*
 * Turns a template name into an object that outlives scene loads, in three steps: look up,
 * instantiate, keep.
 */
#include "game/app/Bootstrapper.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"

void Bootstrapper::Execute() {
    // The result is ignored, so a missing template does not stop the start.
    InstantiatePersistent(kTemplateName);
}

engine::GameObject* Bootstrapper::InstantiatePersistent(std::string_view templateName) {
    const engine::Template* original = engine::Resources::Load(templateName);
    // Must come before the copy, since the pointer is dereferenced there.
    if (original == nullptr) {
        engine::Log::Error("No template named '" + std::string(templateName) +
                           "' in the resources; the game starts without it");
        return nullptr;
    }
    engine::GameObject* copy = engine::Instantiate(*original);
    engine::SceneManager::Get().KeepAcrossLoads(copy);
    return copy;
}
