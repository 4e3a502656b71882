#pragma once
// Draws one of the built-in shapes with a material, placed and sized by its object's transform.

#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine {

enum class PrimitiveMesh { Cube, Sphere, Capsule, Cylinder, Plane, Quad };

class MeshRenderer : public Component {
public:
    ENGINE_TYPE_NAME("Engine.MeshRenderer")

    explicit MeshRenderer(PrimitiveMesh mesh = PrimitiveMesh::Cube,
                          std::shared_ptr<Material> material = nullptr)
        : mesh_(mesh), material_(std::move(material)) {}

    PrimitiveMesh GetMesh() const { return mesh_; }
    void SetMesh(PrimitiveMesh mesh) { mesh_ = mesh; }
    // Shared with whatever else uses it; nullptr draws with the renderer's fallback.
    const std::shared_ptr<Material>& GetMaterial() const { return material_; }
    void SetMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }

private:
    PrimitiveMesh mesh_;
    std::shared_ptr<Material> material_;
};

}  // namespace engine
