/*
 * Keeps one ownership flag beside each material slot, so a shared material is copied at most once
 * per assignment and later GetMaterials calls return the same copies.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Transform.h"

namespace engine {

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    // Resized together with the slots because GetMaterials indexes both by the same i; false makes
    // each slot due for copying again.
    ownMaterials_.assign(materials_.size(), false);
}

const std::vector<std::shared_ptr<Material>>& Renderer::GetMaterials() {
    for (std::size_t i = 0; i < materials_.size(); ++i) {
        if (!ownMaterials_[i] && materials_[i] != nullptr) {
            auto copy = std::make_shared<Material>(*materials_[i]);
            copy->SetName(materials_[i]->GetName() + " (Instance)");
            materials_[i] = std::move(copy);
        }
        // Null slots are marked too; either setter rewrites all the flags.
        ownMaterials_[i] = true;
    }
    return materials_;
}

void Renderer::SetMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    ownMaterials_.assign(materials_.size(), true);
}

Bounds Renderer::GetBounds() const {
    return GetLocalBounds().Transformed(GetTransform()->LocalToWorldMatrix());
}

}  // namespace engine
