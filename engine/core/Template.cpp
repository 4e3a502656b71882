/*
 * Keeps the builder for later; constructing a template runs none of it.
 */
#include "engine/core/Template.h"

namespace engine {

Template::Template(std::string name, Builder builder) : builder_(std::move(builder)) {
    SetName(std::move(name));
}

}  // namespace engine
