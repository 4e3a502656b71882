#pragma once
// What the renderer draws behind every scene: the sky. Held by the runtime, so scene code sets it
// when it dresses the world and it stays until changed.

#include <memory>

#include "engine/core/FrameSystem.h"
#include "engine/render/Material.h"

namespace engine {

class RenderSettings final : public FrameSystem {
public:
    // The current runtime's settings, added on first use.
    static RenderSettings& Get();

    // The sky material (its float "_Rotation" turns the sky, in degrees); nullptr for none.
    const std::shared_ptr<Material>& GetSkybox() const { return skybox_; }
    void SetSkybox(std::shared_ptr<Material> skybox) { skybox_ = std::move(skybox); }

private:
    std::shared_ptr<Material> skybox_;
};

}  // namespace engine
