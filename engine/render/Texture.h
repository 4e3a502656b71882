#pragma once
// A texture asset as data a renderer may draw with: a name and a size in texels. Assets are shared:
// make them with std::make_shared; materials and property blocks hold them by property name.

#include <string>

#include "engine/core/Object.h"
#include "engine/core/TypeName.h"

namespace engine {

class Texture final : public Object {
public:
    ENGINE_TYPE_NAME("Engine.Texture")

    // Width and height in texels; ArgumentError unless both are 1 or more.
    Texture(std::string name, int width = 1, int height = 1);

    int GetWidth() const { return width_; }
    int GetHeight() const { return height_; }

private:
    int width_;
    int height_;
};

}  // namespace engine
