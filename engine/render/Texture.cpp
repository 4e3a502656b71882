/*
 * Refuses a texture without area, and moves the name into the object only after the check, because
 * the error message still reads it.
 */
#include "engine/render/Texture.h"

#include "engine/core/Errors.h"

namespace engine {

Texture::Texture(std::string name, int width, int height) : width_(width), height_(height) {
    if (width < 1 || height < 1) {
        throw ArgumentError("texture '" + name + "' needs a size of at least 1 by 1, not " +
                            std::to_string(width) + " by " + std::to_string(height));
    }
    SetName(std::move(name));
}

}  // namespace engine
