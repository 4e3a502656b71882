#pragma once
// A mesh asset as data a renderer may draw: its name, vertex count and the box it fills in its
// own space. Assets are shared: make them with std::make_shared.

#include <string>

#include "engine/core/Object.h"
#include "engine/core/TypeName.h"
#include "engine/render/Bounds.h"

namespace engine {

class Mesh final : public Object {
public:
    ENGINE_TYPE_NAME("Engine.Mesh")

    explicit Mesh(std::string name, Bounds bounds = {}, int vertexCount = 0)
        : bounds_(bounds), vertexCount_(vertexCount) {
        SetName(std::move(name));
    }

    // In the mesh's own space.
    const Bounds& GetBounds() const { return bounds_; }
    int GetVertexCount() const { return vertexCount_; }

private:
    Bounds bounds_;
    int vertexCount_;
};

}  // namespace engine
