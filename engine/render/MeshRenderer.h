#pragma once
// Draws one of the built-in shapes with a material, placed and sized by its object's transform.

#include <memory>

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace engine {

enum class PrimitiveMesh { Cube, Sphere, Capsule, Cylinder, Plane, Quad };

class MeshRenderer : public Renderer {
public:
    ENGINE_TYPE_NAME("Engine.MeshRenderer")

    explicit MeshRenderer(PrimitiveMesh mesh = PrimitiveMesh::Cube,
                          std::shared_ptr<Material> material = nullptr)
        : mesh_(mesh) {
        SetSharedMaterials({std::move(material)});
    }

    PrimitiveMesh GetMesh() const { return mesh_; }
    void SetMesh(PrimitiveMesh mesh) { mesh_ = mesh; }
    // The first slot's material, shared with whatever else uses it; nullptr draws with the
    // renderer's fallback.
    const std::shared_ptr<Material>& GetMaterial() const;
    void SetMaterial(std::shared_ptr<Material> material);

protected:
    // The shape's box at scale 1: a unit cube, sphere and quad, capsule and cylinder 2 high,
    // the plane 10 by 10.
    Bounds GetLocalBounds() const override;

private:
    PrimitiveMesh mesh_;
};

}  // namespace engine
