/*
 * Gives access to the first material slot and the unscaled box of each built-in shape.
 */
#include "engine/render/MeshRenderer.h"

namespace engine {

const std::shared_ptr<Material>& MeshRenderer::GetMaterial() const {
    // The method returns a reference, so an empty list needs a lasting null to refer to.
    static const std::shared_ptr<Material> kNone;
    return materials_.empty() ? kNone : materials_.front();
}

void MeshRenderer::SetMaterial(std::shared_ptr<Material> material) {
    if (materials_.empty()) {
        SetSharedMaterials({std::move(material)});
        return;
    }
    materials_.front() = std::move(material);
    // Slot 0's flag is cleared with its material; other slots keep theirs.
    ownMaterials_.front() = false;
}

Bounds MeshRenderer::GetLocalBounds() const {
    switch (mesh_) {
        case PrimitiveMesh::Cube:
        case PrimitiveMesh::Sphere:
            return {glm::vec3(0.0f), glm::vec3(0.5f)};
        case PrimitiveMesh::Capsule:
        case PrimitiveMesh::Cylinder:
            // Half sizes: 0.5, 1, 0.5 make a box 1 by 2 by 1.
            return {glm::vec3(0.0f), glm::vec3(0.5f, 1.0f, 0.5f)};
        case PrimitiveMesh::Plane:
            return {glm::vec3(0.0f), glm::vec3(5.0f, 0.0f, 5.0f)};
        case PrimitiveMesh::Quad:
            return {glm::vec3(0.0f), glm::vec3(0.5f, 0.5f, 0.0f)};
    }
    return {};
}

}  // namespace engine
