#pragma once
// Drawn shapes for the hunting field's scenery: render-only primitives in a flat colour, with no
// collider, so nothing but the floor and the ducks stands in the way of a shot.

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "content/scenes/SceneBuilding.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace content {

// A material drawing in one RGBA colour ("_Color").
inline std::shared_ptr<engine::Material> FlatColour(std::string name, const glm::vec4& colour) {
    auto material = std::make_shared<engine::Material>(std::move(name));
    material->SetColor("_Color", colour);
    return material;
}

// A shape of `size` metres at `position` in `parent`'s space.
inline engine::GameObject& AddShape(engine::GameObject& parent, std::string name,
                                    engine::PrimitiveMesh mesh, const glm::vec3& position,
                                    const glm::vec3& size,
                                    std::shared_ptr<engine::Material> material) {
    engine::GameObject& shape = AddChild(parent, std::move(name));
    shape.GetTransform()->SetLocalPosition(position);
    shape.GetTransform()->SetLocalScale(size);
    shape.AddComponent<engine::MeshRenderer>(mesh, std::move(material));
    return shape;
}

}  // namespace content
