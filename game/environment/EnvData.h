#pragma once
// EnvData: one look of the hunting field, authored in the scene. EnvironmentManager applies one of
// them when the field loads.

#include <memory>

#include <glm/vec4.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

struct EnvData {
    // The preset's weather or similar effect, switched on with the preset; none for a clear field.
    engine::Ref<engine::GameObject> effect;
    // The sky drawn with this preset; it must hold the float "_Rotation".
    std::shared_ptr<engine::Material> skyboxMat;
    // RGBA colour of the field's directional light.
    glm::vec4 lightColor{1.0f};
    // Index into EnvironmentManager::seasons of the one season object shown.
    int seasonId = 0;
};
