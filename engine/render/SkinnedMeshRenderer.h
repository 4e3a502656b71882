#pragma once
// Draws a mesh asset deformed by its object's animation, as data a renderer may draw with.

#include <memory>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class SkinnedMeshRenderer : public Renderer {
public:
    ENGINE_TYPE_NAME("Engine.SkinnedMeshRenderer")

    SkinnedMeshRenderer() = default;
    explicit SkinnedMeshRenderer(std::shared_ptr<Mesh> mesh,
                                 std::shared_ptr<Material> material = nullptr)
        : mesh_(std::move(mesh)) {
        SetSharedMaterials({std::move(material)});
    }

    // Shared with whatever else draws it; nullptr draws nothing.
    const std::shared_ptr<Mesh>& GetSharedMesh() const { return mesh_; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }

protected:
    // The mesh's box; a point at the pivot without a mesh.
    Bounds GetLocalBounds() const override { return mesh_ ? mesh_->GetBounds() : Bounds{}; }

private:
    std::shared_ptr<Mesh> mesh_;
};

}  // namespace engine
