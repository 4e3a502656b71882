#pragma once
// The resources of the current runtime: templates by name.

#include <string>
#include <string_view>

#include "engine/core/Template.h"

namespace engine {

class Resources {
public:
    // Registers (or replaces) a template; the runtime owns it. Raises ArgumentError for an empty
    // name or an empty builder.
    static Template* Register(std::string name, Template::Builder builder);
    // The template with that name, or nullptr.
    static Template* Load(std::string_view name);
};

}  // namespace engine
