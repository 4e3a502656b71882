#pragma once
// Base of the components that draw something, as data a renderer may draw: material slots, the
// per-renderer property overrides and the world-space box it covers, which visibility tests read.
//
// Materials are shared assets. GetSharedMaterials gives the slots as assigned; GetMaterials gives
// this renderer's own copies, made on first use of each slot, so a change through them reaches no
// other renderer. The property block overrides single properties without copying anything.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"

namespace engine {

class Renderer : public Component {
public:
    ENGINE_TYPE_NAME("Engine.Renderer")

    // One material per slot, shared with whatever else uses it; a null slot draws with the
    // renderer's fallback. Setting them forgets any copies GetMaterials made.
    const std::vector<std::shared_ptr<Material>>& GetSharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    // The slots as this renderer's own materials: each slot still holding a shared material is
    // replaced by a copy of it first, named "<name> (Instance)". Null slots stay null.
    const std::vector<std::shared_ptr<Material>>& GetMaterials();
    // Takes the materials as this renderer's own, as they are: no copies are made of them.
    void SetMaterials(std::vector<std::shared_ptr<Material>> materials);
    int GetMaterialCount() const { return static_cast<int>(materials_.size()); }

    // Copies this renderer's overrides into `block` (replacing what it held); an empty block when
    // none were set.
    void GetPropertyBlock(MaterialPropertyBlock& block) const { block = block_; }
    // Copies the block in: its overrides replace all the earlier ones.
    void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
    bool HasPropertyBlock() const { return !block_.IsEmpty(); }

    // The world-space box the renderer covers, from its local box and its transform.
    virtual Bounds GetBounds() const;

protected:
    // The box the renderer draws in, in its object's local space; a point at the pivot here.
    virtual Bounds GetLocalBounds() const { return {}; }

    std::vector<std::shared_ptr<Material>> materials_;
    // Per slot: whether materials_[i] is this renderer's own (a copy it made, or SetMaterials).
    std::vector<bool> ownMaterials_;

private:
    MaterialPropertyBlock block_;
};

}  // namespace engine
